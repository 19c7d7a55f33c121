/*
 * Builds and runs the main window: a frame with a menu bar, and a view made from a dialog template
 * that covers the frame's client area. CreateFrame makes one FrameState and hands its address to
 * window creation; WM_NCCREATE stores it on the frame, and WM_CREATE passes it on to the view, so
 * both window procedures reach the same objects. The message pump takes messages off the queue and
 * dispatches them to those procedures, which call back into the frame for commands and the view
 * for painting. Destroying the main window posts the quit message that ends the pump.
 */
#include "platform/win32/Win32Frame.h"

#include <string>

#include "framework/MenuUpdate.h"
#include "framework/ScreenScale.h"
#include "platform/win32/DialogScale.h"
#include "platform/win32/Win32Dpi.h"

namespace {

const char* const kFrameClassName = "TarvixTrainerFrame";
constexpr UINT kWmSysTimer = 0x0118;  // the caret's blink
constexpr UINT kWmDpiChanged = 0x02E0;

// Set by CreateFrame to the first frame that succeeds and cleared in that window's WM_DESTROY.
// Only this window's end posts the quit message.
HWND g_hMainWnd = nullptr;

// The state the frame's window procedure works on.
struct FrameState {
    HINSTANCE hInstance;
    // Borrowed, like the view below: both are addresses of CreateFrame's reference parameters, so
    // the objects must outlive the window.
    CFrameWnd* frame;
    CView* view;
    int viewTemplateId;
    HWND hView = nullptr;
};

// Works on a menu handle it does not own, for the length of one WM_INITMENUPOPUP. Items are
// addressed by position, since separators and submenus have no command id to go by.
class CWin32MenuPopup : public tarvix::IMenuPopup {
public:
    explicit CWin32MenuPopup(HMENU menu) : m_hMenu(menu) {}

    int ItemCount() override { return GetMenuItemCount(m_hMenu); }
    // A separator gives 0; an item that opens a submenu gives -1 after the cast.
    int ItemId(int index) override { return static_cast<int>(GetMenuItemID(m_hMenu, index)); }
    int SubmenuFirstItemId(int index) override {
        HMENU submenu = GetSubMenu(m_hMenu, index);
        if (submenu == nullptr) return 0;
        return static_cast<int>(GetMenuItemID(submenu, 0));
    }
    void EnableItem(int index, bool bOn) override {
        EnableMenuItem(m_hMenu, static_cast<UINT>(index),
                       MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    void CheckItem(int index, bool bOn) override {
        CheckMenuItem(m_hMenu, static_cast<UINT>(index),
                      MF_BYPOSITION | (bOn ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetItemText(int index, const std::string& text) override {
        // ModifyMenuA replaces all the flags, so the present ones are read first and put back: a
        // checked, greyed item stays both. The type bits are masked off because MF_STRING is zero
        // and could not override them.
        UINT state = GetMenuState(m_hMenu, static_cast<UINT>(index), MF_BYPOSITION) &
                     ~static_cast<UINT>(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR);
        UINT id = GetMenuItemID(m_hMenu, index);
        ModifyMenuA(m_hMenu, static_cast<UINT>(index), MF_BYPOSITION | MF_STRING | state, id,
                    text.c_str());
    }

private:
    HMENU m_hMenu;
};

// Lends the view the device context of one WM_PAINT. It is valid only until EndPaint, so the view
// must not keep it.
class CWin32ViewDC : public tarvix::IViewDC {
public:
    CWin32ViewDC(HDC hdc, HINSTANCE hInstance) : m_hdc(hdc), m_hInstance(hInstance) {}

    void StretchBitmap(int bitmapId, int srcX, int srcY, int srcWidth, int srcHeight, int dstX,
                       int dstY, int dstWidth, int dstHeight) override {
        HBITMAP bitmap = LoadBitmapA(m_hInstance, MAKEINTRESOURCEA(bitmapId));
        // A bitmap id that does not load draws nothing, and the caller is not told.
        if (bitmap == nullptr) return;
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        StretchBlt(m_hdc, dstX, dstY, dstWidth, dstHeight, memory, srcX, srcY, srcWidth, srcHeight,
                   SRCCOPY);
        // The bitmap is taken out of the context before it is deleted: DeleteObject fails on one
        // that is still selected.
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }

private:
    HDC m_hdc;
    HINSTANCE m_hInstance;
};

INT_PTR CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Messages that come before WM_INITDIALOG find a null pointer here and are left to the
        // dialog's default handling.
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        // FALSE keeps the system from setting the keyboard focus itself.
        return FALSE;
    }
    auto* state = reinterpret_cast<FrameState*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (state == nullptr) return FALSE;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(hwnd, &paint);
        CWin32ViewDC dc(hdc, state->hInstance);
        state->view->OnPaint(dc);
        // BeginPaint and EndPaint run even if the view draws nothing; without them the area stays
        // invalid and WM_PAINT keeps coming.
        EndPaint(hwnd, &paint);
        return TRUE;
    }
    return FALSE;
}

// The window grows until its caption and every row of its menu bar are inside it: where the bar
// wraps onto more rows (a menu font wider than the window, as in a Wine prefix without Wine's own
// fonts) and where the caption and the bar grow faster than the screen's scale. With the bar on
// one row at 96 DPI it keeps the 300 x 45 it was made with.
void FitMenuBar(HWND hwnd) {
    RECT window = {};
    POINT client = {0, 0};
    if (GetMenu(hwnd) == nullptr || !GetWindowRect(hwnd, &window) ||
        !ClientToScreen(hwnd, &client)) {
        return;
    }
    // The frame's edge is as thick under the view as beside it.
    const int height = window.bottom - window.top;
    // The client area's origin in screen coordinates gives both measures. A window at (100, 100)
    // with its client origin at (103, 142) has 42 pixels of caption, bar and edge above the view,
    // and an edge of 3 beside it.
    const int fitted =
        tarvix::FrameHeightForMenuBar(height, client.y - window.top, client.x - window.left,
                                      WindowDpi(hwnd));
    if (fitted == height) return;
    // Only the height changes; the two zeros are ignored under SWP_NOMOVE. The new size comes back
    // as WM_SIZE, which stretches the view to match.
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, fitted,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The creation fields are pixels at 96 DPI: at the window's own DPI the frame is scaled about its
// top right corner, and then holds its whole menu bar.
void FitScreenScale(HWND hwnd, const tarvix::CreateStruct& cs) {
    RECT window = {};
    const int dpi = WindowDpi(hwnd);
    if (dpi != tarvix::kLayoutDpi && cs.cx != tarvix::kCwUseDefault &&
        cs.cy != tarvix::kCwUseDefault && GetWindowRect(hwnd, &window)) {
        // The position is read from the window, as the system may have chosen it; the size comes
        // from the creation fields, which must both be explicit.
        const tarvix::PixelRect scaled =
            tarvix::ScaleFrameForDpi({window.left, window.top, cs.cx, cs.cy}, dpi);
        SetWindowPos(hwnd, nullptr, scaled.x, scaled.y, scaled.cx, scaled.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitMenuBar(hwnd);
}

// The state is null before WM_NCCREATE and again once CWin32FrameWindow's destructor has cleared
// it, hence the null checks in the cases that use it.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<FrameState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            // Goes on to DefWindowProcA, which sets the title and returns TRUE; returning 0 here
            // would cancel the creation.
            break;
        }
        case WM_CREATE: {
            const CScaledDialogTemplate scaled(state->hInstance, state->viewTemplateId,
                                               WindowDpi(hwnd));
            const LPARAM param = reinterpret_cast<LPARAM>(state);
            // Where there is no scaled template the resource's own is used. Either way the state
            // travels as the parameter that ViewProc stores at WM_INITDIALOG.
            state->hView =
                scaled.Get() != nullptr
                    ? CreateDialogIndirectParamA(state->hInstance, scaled.Get(), hwnd, ViewProc,
                                                 param)
                    : CreateDialogParamA(state->hInstance,
                                         MAKEINTRESOURCEA(state->viewTemplateId), hwnd, ViewProc,
                                         param);
            // Makes CreateWindowExA destroy the frame and return null. No quit message is posted,
            // because g_hMainWnd is set only after creation succeeds.
            if (state->hView == nullptr) return -1;
            ShowWindow(state->hView, SW_SHOW);
            return 0;
        }
        case WM_SIZE:
            if (state != nullptr && state->hView != nullptr) {
                // The two words of lParam are the client size: 0x002D012C is 300 wide and 45 high.
                MoveWindow(state->hView, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_COMMAND:
            // Menu commands only; the view has no controls.
            if (lParam == 0 && state != nullptr) {
                state->frame->OnMenuCommand(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_INITMENUPOPUP:
            // A nonzero high word means the window's own system menu, which is left to the default
            // handling.
            if (HIWORD(lParam) == 0 && state != nullptr) {
                CWin32MenuPopup popup(reinterpret_cast<HMENU>(wParam));
                UpdatePopupMenu(popup, *state->frame, state->frame->m_bAutoMenuEnable);
                return 0;
            }
            break;
        case kWmDpiChanged: {
            // Moved to a screen of another scale: the system's rectangle for it, then the rows
            // its bar has there.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            // Comes after the move, since the bar is measured on the window as it now stands, new
            // width included.
            FitMenuBar(hwnd);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            if (hwnd == g_hMainWnd) {
                g_hMainWnd = nullptr;
                PostQuitMessage(0);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Owns the window and the state its procedures point to.
class CWin32FrameWindow : public tarvix::IFrameWindow {
public:
    CWin32FrameWindow(std::unique_ptr<FrameState> state, HWND hwnd)
        : m_state(std::move(state)), m_hWnd(hwnd) {}
    ~CWin32FrameWindow() override {
        // The user may have closed the window already, and then there is nothing left to destroy.
        if (IsWindow(m_hWnd)) {
            // Cleared first, so that messages sent during DestroyWindow find no state in
            // FrameProc. The view keeps its own pointer, which holds because m_state is freed only
            // after this body. WM_DESTROY still posts the quit message, as it does not use the
            // state.
            SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
            DestroyWindow(m_hWnd);
        }
    }

    void Show(int showCommand) override { ShowWindow(m_hWnd, showCommand); }
    void Update() override { UpdateWindow(m_hWnd); }
    // Sent, not posted: the window is already destroyed when this returns.
    void Close() override { SendMessageA(m_hWnd, WM_CLOSE, 0, 0); }
    std::string Title() override {
        // A title longer than 255 characters is cut; if the window is gone the result is empty.
        char title[256] = {};
        GetWindowTextA(m_hWnd, title, sizeof(title));
        return title;
    }

private:
    std::unique_ptr<FrameState> m_state;
    HWND m_hWnd;
};

bool RegisterFrameClass(HINSTANCE hInstance, int resourceId) {
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof(existing);
    // The class is registered once, so later frames keep the icon of the first resource id.
    if (GetClassInfoExA(hInstance, kFrameClassName, &existing)) return true;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = FrameProc;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(resourceId));
    windowClass.hIconSm = static_cast<HICON>(LoadImageA(hInstance, MAKEINTRESOURCEA(resourceId),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour given in place of a brush needs 1 added, so that colour 0 is not taken for
    // no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFrameClassName;
    return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

HWND Win32MainWindow() { return g_hMainWnd; }

std::unique_ptr<tarvix::IFrameWindow> CWin32WindowPort::CreateFrame(CFrameWnd& frame,
                                                                    const tarvix::CreateStruct& cs,
                                                                    int resourceId, CView& view) {
    if (!RegisterFrameClass(m_hInstance, resourceId)) return nullptr;
    HMENU menu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(resourceId));
    // Made before the window, because WM_CREATE already works on it while CreateWindowExA runs. If
    // creation fails, the unique_ptr frees it.
    auto state = std::make_unique<FrameState>(
        FrameState{m_hInstance, &frame, &view, view.TemplateId(), nullptr});
    HWND hwnd = CreateWindowExA(0, kFrameClassName, cs.name.c_str(), cs.style, cs.x, cs.y, cs.cx,
                                cs.cy, nullptr, menu, m_hInstance, state.get());
    if (hwnd == nullptr) return nullptr;
    FitScreenScale(hwnd, cs);
    if (g_hMainWnd == nullptr) g_hMainWnd = hwnd;
    // Moving the unique_ptr leaves the state at its address, so the pointers stored on the windows
    // stay good.
    return std::make_unique<CWin32FrameWindow>(std::move(state), hwnd);
}

bool CWin32MessagePump::HasMessage() {
    // A local message, so that peeking leaves m_msgCur alone for IsIdleMessage.
    MSG msg;
    return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

void CWin32MessagePump::WaitForMessage(std::uint32_t timeoutMs) {
    // Messages already seen count too, so a message that came in meanwhile ends the wait at once.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

// Blocks while the queue is empty. It returns false on WM_QUIT, with that message's wParam as the
// exit code, and on an error, with -1.
bool CWin32MessagePump::PumpMessage() {
    BOOL result = GetMessageA(&m_msgCur, nullptr, 0, 0);
    if (result == 0 || result == -1) {
        m_nExitCode = result == 0 ? static_cast<int>(m_msgCur.wParam) : -1;
        return false;
    }
    TranslateMessage(&m_msgCur);
    DispatchMessageA(&m_msgCur);
    return true;
}

// Judges the message PumpMessage took last. Of two WM_MOUSEMOVE in a row at (10, 20) with the same
// keys, the first gives true and the second false.
bool CWin32MessagePump::IsIdleMessage() {
    const MSG& msg = m_msgCur;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // A mouse that did not move starts no new round of idle calls.
        bool same = msg.message == m_lastMouseMessage && msg.pt.x == m_ptLastMouse.x &&
                    msg.pt.y == m_ptLastMouse.y && msg.wParam == m_lastMouseKeys;
        m_ptLastMouse = msg.pt;
        m_lastMouseKeys = msg.wParam;
        m_lastMouseMessage = msg.message;
        return !same;
    }
    // Painting and the caret's blink do not count: idle work that causes a repaint would otherwise
    // keep starting itself again.
    return msg.message != WM_PAINT && msg.message != kWmSysTimer;
}
