#pragma once
// Dialogs at the screen's scale: above 96 DPI the template's bitmap face, which has a few fixed
// sizes only, gives way to the system's scalable dialog face at the same point size, and the
// dialog is made as much wider as that face needs for every control's text to be whole.
#include <windows.h>

#include <cstdint>
#include <vector>

// The face dialogs take above 96 DPI (Tahoma, on Windows and in Wine's prefixes alike).
extern const char16_t kScalableDialogFace[];

class CScaledDialogTemplate {
public:
    CScaledDialogTemplate(HINSTANCE instance, int templateId, int dpi);
    // nullptr where the resource's own template is right (96 DPI) or cannot be rewritten.
    LPCDLGTEMPLATEA Get() const {
        return m_bytes.empty() ? nullptr : reinterpret_cast<LPCDLGTEMPLATEA>(m_bytes.data());
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Above 96 DPI, once the dialog is made: widens it and its controls alike, across, until every
// label, button and box's text is whole in its control (see tarvix::DialogStretchForTexts).
void FitDialogTextsToScale(HWND dialog, int dpi);

// What a check box or a radio button takes beside its text: the box and the gap after it.
int CheckBoxRoom(int dpi);
