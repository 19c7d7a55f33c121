// SimPark: the stand-in game. It lays out one build's memory, runs a small park in it and draws
// what it holds, so that the trainer can be watched and tested against it.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "sim/Busy.h"
#include "sim/ChangeMarks.h"
#include "sim/FrameClock.h"
#include "sim/FullMap.h"
#include "sim/GameImage.h"
#include "sim/GameLayout.h"
#include "sim/Guests.h"
#include "sim/MapBuild.h"
#include "sim/MapView.h"
#include "sim/Options.h"
#include "sim/Park.h"
#include "sim/ParkView.h"
#include "sim/Reopening.h"

namespace {

constexpr const char* kWindowTitle = "Rollercoaster Tycoon 2";
constexpr const char* kWindowClass = "SimParkWindow";
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT_PTR kPaintTimer = 2;
constexpr UINT_PTR kReopenTimer = 3;
constexpr UINT_PTR kBuildTimer = 4;
constexpr UINT_PTR kProtectTimer = 5;

sim::CPark g_park(sim::theImage);
int g_nDpi = 96;  // the screen's; the views are laid out at 96 and scaled to it
sim::CChangeMarks g_marks;
sim::Options g_options;
sim::CReopening g_reopening(0);

std::string ProtectRegions(const std::string& regions) {
    return sim::FirstRefused(
        regions, [](const std::string& region) { return sim::theImage.Protect(region); });
}

// The image must hold every build's data area, the absolute addresses and the code site.
bool ImageCoversTheGame() {
    const std::uint32_t lowest = 0x69C6B0 - 0x200;
    const std::uint32_t highest = sim::LayoutOf(sim::Build::kDutch).dataBase + sim::kBusyEnd;
    return sim::CGameImage::Begin() <= lowest && sim::CGameImage::End() >= highest;
}

// A player's build; with --busy its items carry counters too.
void Build() {
    const std::uint32_t first = sim::FirstFreeSlot(sim::theImage);
    if (sim::BuildItems(sim::theImage) && g_options.busy) {
        sim::BusyAddBuilt(first, sim::kBuiltElements);
    }
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // Drawn off screen first, so that the frequent repaints do not flicker.
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(buffer, bitmap);
    g_marks.Look(GetTickCount());
    // The views draw in pixels at 96 DPI, fonts included; the mapping scales all of it
    // to the screen's DPI alike, so that no text runs into the next.
    SetMapMode(buffer, MM_ANISOTROPIC);
    SetWindowExtEx(buffer, 96, 96, nullptr);
    SetViewportExtEx(buffer, g_nDpi, g_nDpi, nullptr);
    const RECT view = {0, 0, MulDiv(client.right, 96, g_nDpi), MulDiv(client.bottom, 96, g_nDpi)};
    if (g_options.mapView) {
        sim::DrawMapView(buffer, view, sim::theImage, g_marks, g_options.holdStill);
    } else {
        sim::DrawPark(buffer, view, sim::theImage, g_marks,
                      {g_options.holdStill, g_options.details, g_options.busy});
    }
    SetMapMode(buffer, MM_TEXT);
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, old);
    DeleteObject(bitmap);
    DeleteDC(buffer);
    EndPaint(window, &ps);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTickTimer) {
                g_park.Tick();
            } else if (wParam == kReopenTimer) {
                g_reopening.Second(sim::theImage);
            } else if (wParam == kPaintTimer) {
                InvalidateRect(window, nullptr, FALSE);
            } else if (wParam == kBuildTimer) {
                KillTimer(window, kBuildTimer);
                Build();
            } else if (wParam == kProtectTimer) {
                KillTimer(window, kProtectTimer);
                ProtectRegions(g_options.failWrites);
            }
            return 0;
        case WM_CHAR:
            // B builds a few items at the end of the map store; M switches park and map.
            if (wParam == 'b' || wParam == 'B') {
                Build();
            } else if (wParam == 'm' || wParam == 'M') {
                g_options.mapView = !g_options.mapView;
            }
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The options read, and nothing in the way of running: 0, or the exit status.
int CheckStart(HANDLE& single) {
    std::string problem;
    if (!sim::ParseOptions(__argc, __argv, g_options, problem)) return sim::Usage(problem);
    if (!ImageCoversTheGame()) {
        std::fprintf(stderr,
                     "SimPark: the game memory lies at 0x%08X..0x%08X, which does not "
                     "cover the game's addresses\n",
                     sim::CGameImage::Begin(), sim::CGameImage::End());
        return 3;
    }
    // The game memory is a shared section: a second SimPark in the same prefix would share it.
    single = CreateMutexA(nullptr, TRUE, "SimPark.SingleInstance");
    if (single == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "SimPark: another SimPark is running\n");
        return 4;
    }
    return 0;
}

// The opening park, watched for changes from here on; 0, or the exit status.
int OpenPark() {
    sim::theImage.Lay(g_options.build);
    g_park.Open(g_options.baseSignature);
    if (g_options.crowd) sim::FillCrowd(sim::theImage);
    if (g_options.fullMap) sim::FillMapStore(sim::theImage, g_park.MapElements());
    // From here on a change that SimPark did not make is the trainer's.
    g_marks.Watch(reinterpret_cast<const std::uint8_t*>(sim::CGameImage::Begin()),
                  sim::CGameImage::Begin(), sim::CGameImage::End() - sim::CGameImage::Begin());
    sim::theImage.TellOwnWrites(&g_marks);
    if (g_options.busy) {
        g_marks.Ignore(
            [](std::uint32_t address) { return sim::IsBusyByte(sim::theImage, address); });
    }
    // With --fail-writes-after the regions are protected later, by the timer.
    if (g_options.failWritesAfter <= 0) {
        const std::string refused = ProtectRegions(g_options.failWrites);
        if (!refused.empty()) return sim::Usage("cannot protect " + refused);
    }
    return 0;
}

// Drawn at the screen's scale rather than stretched by the system (Wine does not stretch,
// and its fonts alone grow with LogPixels).
int MeasureDpi() {
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    const int dpi = std::max(GetDeviceCaps(screen, LOGPIXELSY), 1);
    ReleaseDC(nullptr, screen);
    return dpi;
}

HWND CreateMainWindow(HINSTANCE instance) {
    auto scaled = [](int pixels) { return MulDiv(pixels, g_nDpi, 96); };
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    RECT frame = {0, 0, scaled(sim::kViewWidth), scaled(sim::kViewHeight)};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowA(kWindowClass, kWindowTitle, style, scaled(10), scaled(60),
                         frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                         instance, nullptr);
}

// The park's timers and threads; 0, or the exit status.
int StartRunning(HWND window) {
    if (!g_options.holdStill) SetTimer(window, kTickTimer, sim::kTickMs, nullptr);
    SetTimer(window, kPaintTimer, 250, nullptr);
    if (g_options.reopenAfter > 0) {
        g_reopening = sim::CReopening(g_options.reopenAfter);
        SetTimer(window, kReopenTimer, 1000, nullptr);
    }
    if (g_options.frameGaps && !sim::StartFrameClock(sim::theImage)) return 6;
    if (g_options.busy &&
        !sim::StartBusyThreads(sim::theImage, sim::FirstFreeSlot(sim::theImage))) {
        return 7;
    }
    if (g_options.failWritesAfter > 0) {
        SetTimer(window, kProtectTimer, static_cast<UINT>(g_options.failWritesAfter) * 1000,
                 nullptr);
    }
    if (g_options.buildAfter >= 0) {
        SetTimer(window, kBuildTimer, static_cast<UINT>(g_options.buildAfter) * 1000, nullptr);
    }
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    if (sim::AsksForHelp(__argc, __argv)) {
        sim::PrintUsage(stdout);
        return 0;
    }
    HANDLE single = nullptr;
    if (const int status = CheckStart(single)) return status;
    if (const int status = OpenPark()) return status;
    g_nDpi = MeasureDpi();
    HWND window = CreateMainWindow(instance);
    if (window == nullptr) return 5;
    if (const int status = StartRunning(window)) return status;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    CloseHandle(single);
    return 0;
}
