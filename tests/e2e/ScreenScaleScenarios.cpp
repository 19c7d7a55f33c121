// The trainer and SimPark at a screen scale, as Wine sets it from LogPixels. Where the trainer
// lays its windows out is checked against the same templates and menu laid out in this process,
// which runs at the same scale with the same fonts: Wine lets no process measure another's fonts.
#include "tests/e2e/ScreenScaleScenarios.h"

#include <string>
#include <vector>

#include "framework/ScreenScale.h"
#include "res/resource.h"

namespace e2e {

namespace {

constexpr int kSimParkViewWidth = 1010;  // SimPark's view at 96 DPI
constexpr int kSimParkViewHeight = 720;

const int kRideSpinLists[] = {
    IDC_RIDE_TRAINS,    IDC_RIDE_CARS_PER_TRAIN,  IDC_RIDE_LAUNCH_SPEED, IDC_RIDE_ROTATIONS,
    IDC_RIDE_CIRCUITS,  IDC_RIDE_LIFT_HILL_SPEED, IDC_RIDE_PRICE,        IDC_RIDE_EXCITEMENT,
    IDC_RIDE_INTENSITY, IDC_RIDE_NAUSEA,          IDC_RIDE_AGE};
const int kLandscapingSpinLists[] = {IDC_BASE_HEIGHT_LIST, IDC_LAND_SIZE_LIST};

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// One of the trainer's dialog templates, made (hidden) in this process.
class CTemplateDialog {
public:
    explicit CTemplateDialog(int templateId) {
        if (TrainerResources() != nullptr) {
            m_hWnd = CreateDialogParamA(TrainerResources(), MAKEINTRESOURCEA(templateId), nullptr,
                                        QuietDialogProc, 0);
        }
    }
    ~CTemplateDialog() {
        if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
    }
    CTemplateDialog(const CTemplateDialog&) = delete;
    CTemplateDialog& operator=(const CTemplateDialog&) = delete;

    HWND Window() const { return m_hWnd; }

    // The dialog's font: its height, and the width `text` takes in it.
    int FontHeight() const { return Measure("").cy; }
    int TextWidth(const std::string& text) const { return Measure(text).cx; }

private:
    SIZE Measure(const std::string& text) const {
        SIZE size = {};
        HDC dc = GetDC(m_hWnd);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        size.cy = metrics.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(m_hWnd, dc);
        return size;
    }

    HWND m_hWnd = nullptr;
};

// Every label of one line is wide enough for its text: none wraps and loses its end.
void CheckLabelsWhole(CScenario& t, const CTemplateDialog& dialog, const std::string& name) {
    const int line = dialog.FontHeight();
    for (HWND child = GetWindow(dialog.Window(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof(className));
        RECT client = {};
        GetClientRect(child, &client);
        const std::string text = TextOf(child);
        if (lstrcmpiA(className, "Static") != 0 || text.empty() || client.bottom >= 2 * line) {
            continue;
        }
        const int width = dialog.TextWidth(text);
        t.Check(width <= client.right, name + ": \"" + text + "\" takes " + std::to_string(width) +
                                           " pixels, its label " + std::to_string(client.right));
    }
}

// Each list shows one row, and exactly one: the row as tall as the dialog's font, the list's
// view as tall as the row.
void CheckSpinLists(CScenario& t, HWND dialog, const std::vector<int>& ids, int fontHeight) {
    for (int id : ids) {
        HWND list = GetDlgItem(dialog, id);
        RECT client = {};
        GetClientRect(list, &client);
        const std::string what = "list " + std::to_string(id);
        t.CheckEqual(Send(list, LB_GETITEMHEIGHT), fontHeight, what + "'s row, the font's height");
        t.CheckEqual(client.bottom, fontHeight, what + "'s view, one row");
    }
}

void CheckMainWindow(CScenario& t, int dpi) {
    RECT frame = {};
    GetWindowRect(t.trainer.Window(), &frame);
    t.CheckEqual(frame.right - frame.left, tarvix::ScaleForDpi(300, dpi),
                 "the main window's width");
    t.Check(frame.bottom - frame.top >= tarvix::ScaleForDpi(45, dpi),
            "the main window is at least 45 pixels tall at 96 DPI, scaled: " +
                std::to_string(frame.bottom - frame.top));
    t.CheckEqual(frame.right, GetSystemMetrics(SM_CXSCREEN), "the right edge on the screen's");
    t.CheckEqual(frame.top, 0, "the top edge on the screen's");
    t.CheckText(TextOf(t.trainer.Window()), "Tarvix Trainer v1.0", "the title");
    t.CheckMenuBarInside();
}

void CheckSimPark(CScenario& t, int dpi) {
    RECT client = {};
    GetClientRect(t.game.Window(), &client);
    t.CheckEqual(client.right, tarvix::ScaleForDpi(kSimParkViewWidth, dpi), "SimPark's view width");
    t.CheckEqual(client.bottom, tarvix::ScaleForDpi(kSimParkViewHeight, dpi),
                 "SimPark's view height");
}

}  // namespace

void ScreenScale(CScenario& t, const std::string& argument) {
    const int dpi = std::stoi(argument);
    if (!t.CheckEqual(ScreenDpi(), dpi, "the prefix's LogPixels")) return;
    if (!t.StartGameAndTrainer("--hold-still")) return;
    CheckSimPark(t, dpi);
    CheckMainWindow(t, dpi);
    t.Screenshot("main-window");
    // Help, the last title: the one the unscaled window did not draw at 192 DPI.
    if (t.ClickMenuTitle(5)) {
        t.Screenshot("help-menu");
        t.Keys("Escape Escape");
        t.Check(CScenario::WaitFor([&] { return !t.MenuOpen(); }, 3000), "Escape closes the menu");
    }

    CTemplateDialog rideTemplate(IDD_RIDE_OPTIONS);
    CTemplateDialog landscapingTemplate(IDD_LANDSCAPING);
    if (!t.Check(rideTemplate.Window() && landscapingTemplate.Window(), "the templates load")) {
        return;
    }
    CheckLabelsWhole(t, rideTemplate, "ride options");
    CheckLabelsWhole(t, landscapingTemplate, "landscaping");

    t.trainer.Command(ID_RIDES_MODIFY_OPTIONS);
    HWND rides = WaitForDialogWith(t, IDC_RIDE_TRAINS);
    if (!rides) return;
    // The first ride, as a click in the drop-down picks it: its values in the lists.
    Send(GetDlgItem(rides, IDC_CURRENT_RIDE), CB_SETCURSEL, 0);
    Send(rides, WM_COMMAND, MAKEWPARAM(IDC_CURRENT_RIDE, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(GetDlgItem(rides, IDC_CURRENT_RIDE)));
    CheckSpinLists(t, rides, {std::begin(kRideSpinLists), std::end(kRideSpinLists)},
                   rideTemplate.FontHeight());
    t.Screenshot("ride-options");
    t.Click(rides, IDCANCEL);
    if (!t.Check(CScenario::WaitFor([&] { return !IsWindow(rides); }, 5000), "Cancel closes it")) {
        return;
    }

    t.trainer.Command(ID_LAND_MODIFY_OPTIONS);
    HWND landscaping = WaitForDialogWith(t, IDC_BASE_HEIGHT_LIST);
    if (!landscaping) return;
    CheckSpinLists(t, landscaping,
                   {std::begin(kLandscapingSpinLists), std::end(kLandscapingSpinLists)},
                   landscapingTemplate.FontHeight());
    t.Screenshot("landscaping");
    t.Click(landscaping, IDCANCEL);
}

}  // namespace e2e
