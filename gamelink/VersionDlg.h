#pragma once
// Lets the user pick the game version when the scan cannot find the data base.
#include <cstdint>

#include "framework/Dialog.h"

class CVersionDlg : public CDialog {
public:
    // What Chosen() gives while no version has been picked in this opening.
    static constexpr std::int16_t kNoneChosen = -1;

    CVersionDlg();

    // The version last picked in this opening of the dialog, or kNoneChosen. A pick is only a
    // choice: the caller decides what the way the dialog was closed makes of it.
    std::int16_t Chosen() const { return m_nChosen; }

private:
    void OnVersionOk();

    std::int16_t m_nChosen = kNoneChosen;
};
