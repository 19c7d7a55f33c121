// The trainer and SimPark at a screen scale, as Wine sets it from LogPixels. Where the trainer
// lays its windows out is checked against the same templates and menu laid out in this process,
// which runs at the same scale with the same fonts: Wine lets no process measure another's fonts.
#include "tests/e2e/ScreenScaleScenarios.h"

#include <string>
#include <vector>

#include "framework/ScreenScale.h"
#include "park/EntryFeeDlg.h"
#include "platform/win32/DialogScale.h"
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
    // As the trainer makes it at this scale: the same template, the same face.
    CTemplateDialog(int templateId, int dpi) {
        if (TrainerResources() == nullptr) return;
        const CScaledDialogTemplate scaled(TrainerResources(), templateId, dpi);
        m_hWnd = scaled.Get() != nullptr
                     ? CreateDialogIndirectParamA(TrainerResources(), scaled.Get(), nullptr,
                                                  QuietDialogProc, 0)
                     : CreateDialogParamA(TrainerResources(), MAKEINTRESOURCEA(templateId), nullptr,
                                          QuietDialogProc, 0);
        if (m_hWnd != nullptr) FitDialogTextsToScale(m_hWnd, dpi);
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
    // The size `text` takes wrapped at `width`, as a label draws it.
    SIZE Wrapped(const std::string& text, int width) const {
        return MeasureIn(reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0)), text,
                         width);
    }

    static SIZE MeasureIn(HFONT font, const std::string& text, int width) {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        RECT rect = {0, 0, width, 0};
        DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return {rect.right, rect.bottom};
    }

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

// Every control's text is whole: a label's, wrapped as it draws it, within its size; a check
// box's or a radio's beside its box; a button's and a group's caption within their width.
void CheckTextsWhole(CScenario& t, const CTemplateDialog& dialog, const std::string& name,
                     int dpi) {
    const int box = CheckBoxRoom(dpi);
    const int margin = tarvix::ScaleForDpi(4, dpi);
    for (HWND child = GetWindow(dialog.Window(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof(className));
        RECT client = {};
        GetClientRect(child, &client);
        const std::string text = TextOf(child);
        if (text.empty()) continue;
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        std::string plain;  // as drawn: an & marks the next letter
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 1 < text.size()) ++i;
            plain += text[i];
        }
        const std::string what = name + ": \"" + text + "\"";
        if (lstrcmpiA(className, "Static") == 0) {
            if ((style & SS_TYPEMASK) > SS_RIGHT) continue;  // a picture, not text
            const SIZE needs = dialog.Wrapped(plain, client.right);
            t.Check(needs.cx <= client.right && needs.cy <= client.bottom,
                    what + " takes " + std::to_string(needs.cx) + " x " + std::to_string(needs.cy) +
                        ", its label " + std::to_string(client.right) + " x " +
                        std::to_string(client.bottom));
        } else if (lstrcmpiA(className, "Button") == 0) {
            const LONG type = style & BS_TYPEMASK;
            const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                               type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                               type == BS_3STATE || type == BS_AUTO3STATE;
            const int room = client.right - (check ? box : 2 * margin);
            const int width = dialog.TextWidth(plain);
            t.Check(width <= room, what + " takes " + std::to_string(width) + " pixels of " +
                                       std::to_string(room));
        }
    }
}

// Every value of each list fits its view beside the list's arrows.
void CheckListValuesWhole(CScenario& t, HWND dialog, const std::vector<int>& ids,
                          const CTemplateDialog& measure) {
    for (int id : ids) {
        HWND list = GetDlgItem(dialog, id);
        RECT client = {};
        GetClientRect(list, &client);
        const int count = static_cast<int>(Send(list, LB_GETCOUNT));
        int widest = 0;
        std::string widestText;
        for (int i = 0; i < count; ++i) {
            char item[64] = {};
            if (Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i)) >=
                static_cast<LRESULT>(sizeof(item)))
                continue;
            Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            const int width = measure.TextWidth(item);
            if (width > widest) {
                widest = width;
                widestText = item;
            }
        }
        t.Check(widest + 2 <= client.right,
                "list " + std::to_string(id) + "'s widest value \"" + widestText + "\" takes " +
                    std::to_string(widest) + " pixels, its view " + std::to_string(client.right));
    }
}

// The text of an open message box, whole in its label.
void CheckBoxTextWhole(CScenario& t, HWND box, const std::string& what, int dpi) {
    HWND label = GetDlgItem(box, 0xFFFF);
    if (label == nullptr) label = GetDlgItem(box, 100);  // Wine's id for the box's text
    if (!t.Check(label != nullptr, what + ": the box has its text")) return;
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    RECT client = {}, place = {}, inside = {};
    GetClientRect(label, &client);
    GetWindowRect(label, &place);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    GetClientRect(box, &inside);
    t.Check(place.left >= 0 && place.top >= 0 && place.right <= inside.right &&
                place.bottom <= inside.bottom,
            what + ": the text's place lies inside the box");
    const SIZE needs = CTemplateDialog::MeasureIn(font, TextOf(label), client.right);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA letters = {};
    GetTextMetricsA(dc, &letters);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The bitmap face at 96 DPI draws what it measures.
    const int letter = dpi > tarvix::kLayoutDpi ? letters.tmAveCharWidth : 0;
    DeleteObject(font);
    // A letter to spare above 96 DPI: a line that just fits is drawn with its last letter cut
    // off (Wine).
    t.Check(needs.cx + letter <= client.right && needs.cy <= client.bottom,
            what + ": the text takes " + std::to_string(needs.cx) + " x " +
                std::to_string(needs.cy) + ", its place " + std::to_string(client.right) + " x " +
                std::to_string(client.bottom));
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

    const struct {
        int id;
        const char* name;
    } templates[] = {{IDD_ABOUTBOX, "about"},
                     {IDD_VERSION, "version"},
                     {IDD_GUEST_OPTIONS, "guest options"},
                     {IDD_RIDE_OPTIONS, "ride options"},
                     {IDD_PARK_OPTIONS, "park options"},
                     {IDD_ENTRY_FEE, "entry fee"},
                     {IDD_LANDSCAPING, "landscaping"},
                     {IDD_CUSTOM_MESSAGE, "custom message"}};
    for (const auto& each : templates) {
        const CTemplateDialog dialog(each.id, dpi);
        if (t.Check(dialog.Window() != nullptr, std::string(each.name) + "'s template loads")) {
            CheckTextsWhole(t, dialog, each.name, dpi);
        }
    }
    CTemplateDialog rideTemplate(IDD_RIDE_OPTIONS, dpi);
    CTemplateDialog landscapingTemplate(IDD_LANDSCAPING, dpi);
    CTemplateDialog feeTemplate(IDD_ENTRY_FEE, dpi);
    if (!t.Check(rideTemplate.Window() && landscapingTemplate.Window() && feeTemplate.Window(),
                 "the templates load")) {
        return;
    }

    t.trainer.Command(ID_RIDES_MODIFY_OPTIONS);
    HWND rides = WaitForDialogWith(t, IDC_RIDE_TRAINS);
    if (!rides) return;
    // The first ride, as a click in the drop-down picks it: its values in the lists.
    Send(GetDlgItem(rides, IDC_CURRENT_RIDE), CB_SETCURSEL, 0);
    Send(rides, WM_COMMAND, MAKEWPARAM(IDC_CURRENT_RIDE, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(GetDlgItem(rides, IDC_CURRENT_RIDE)));
    const std::vector<int> rideLists(std::begin(kRideSpinLists), std::end(kRideSpinLists));
    CheckSpinLists(t, rides, rideLists, rideTemplate.FontHeight());
    CheckListValuesWhole(t, rides, rideLists, rideTemplate);
    // The price at its largest, where its list shows it.
    HWND price = GetDlgItem(rides, IDC_RIDE_PRICE);
    Send(price, LB_SETCURSEL, static_cast<WPARAM>(Send(price, LB_GETCOUNT) - 1));
    t.Screenshot("ride-options");
    t.Click(rides, IDCANCEL);
    if (!t.Check(CScenario::WaitFor([&] { return !IsWindow(rides); }, 5000), "Cancel closes it")) {
        return;
    }

    t.trainer.Command(ID_LAND_MODIFY_OPTIONS);
    HWND landscaping = WaitForDialogWith(t, IDC_BASE_HEIGHT_LIST);
    if (!landscaping) return;
    const std::vector<int> landLists(std::begin(kLandscapingSpinLists),
                                     std::end(kLandscapingSpinLists));
    CheckSpinLists(t, landscaping, landLists, landscapingTemplate.FontHeight());
    CheckListValuesWhole(t, landscaping, landLists, landscapingTemplate);
    t.Screenshot("landscaping");
    t.Click(landscaping, IDCANCEL);
    if (!t.Check(CScenario::WaitFor([&] { return !IsWindow(landscaping); }, 5000),
                 "Cancel closes it")) {
        return;
    }

    // The fee field holds the largest fee whole; a fee below zero brings the range box, whole.
    t.trainer.Command(ID_PARK_ENTRY_FEE);
    HWND fee = WaitForDialogWith(t, IDC_ENTRY_FEE);
    if (!fee) return;
    HWND field = GetDlgItem(fee, IDC_ENTRY_FEE);
    RECT inside = {};
    Send(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    const int largest = feeTemplate.TextWidth(std::to_string(kMaxEntryFee));
    t.Check(largest <= inside.right - inside.left, "the fee field's " +
                                                       std::to_string(kMaxEntryFee) + " takes " +
                                                       std::to_string(largest) + " pixels of " +
                                                       std::to_string(inside.right - inside.left));
    SetWindowTextA(field, std::to_string(kMaxEntryFee).c_str());
    t.Screenshot("entry-fee");
    SetWindowTextA(field, "-5");
    t.Click(fee, IDOK);
    HWND box = t.WaitForDialog("Tarvix Trainer");
    if (box) {
        CheckBoxTextWhole(t, box, "the fee's range box", dpi);
        t.Screenshot("entry-fee-range");
        t.Click(box, IDOK);
        t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");
    }
    t.Click(fee, IDCANCEL);
}

}  // namespace e2e
