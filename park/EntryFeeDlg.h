#pragma once
// Sets the park's admission price in the game's money unit, a tenth of a dollar.
#include <cstdint>

#include "framework/Dialog.h"

// Relative game address of the admission fee word.
constexpr std::uint32_t kEntryFeeAddress = 0x3F1040;
constexpr std::int32_t kMaxEntryFee = 10000;  // $1,000.00
// Shown for a fee below zero, which the digits-only field lets through in a paste.
constexpr const char* kEntryFeeRangeText =
    "Please enter a fee from 0 to 10000\n($0.00 to $1,000.00).";

class CEntryFeeDlg : public CDialog {
public:
    CEntryFeeDlg();

    std::int32_t m_nEntryFee = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
