#pragma once
// Two lines of the user's own in the game's news ticker, in a colour of their choice, and the
// clearing of the whole news queue.
#include <array>
#include <cstdint>
#include <string>

#include "framework/Dialog.h"

struct TextColor {
    const char* name;
    std::uint8_t code;  // the byte the game takes as the colour of the text after it
};

constexpr int kTextColorCount = 8;
// Alphabetical, so that the sorted combo box shows each name at its table index.
extern const TextColor TextColorTable[kTextColorCount];
// The colour last chosen; it outlives the dialog and a Cancel.
extern std::int32_t g_nTextColor;
constexpr std::int32_t kInitialTextColor = 5;  // Purple

constexpr int kCustomMessageLineChars = 70;
constexpr std::size_t kCustomMessageAreaLength = 128;
constexpr std::uint8_t kCustomMessageLineSeparator = 0x05;

// Line 1, the separator and Line 2 when there is one, zeros after; the last byte always stays 0
// so that the game finds the text's end inside the area. Each line as ToGameText makes it, at
// most kCustomMessageLineChars long.
std::array<std::uint8_t, kCustomMessageAreaLength> ComposeCustomMessage(const std::string& line1,
                                                                        const std::string& line2);

class CCustomMessageDlg : public CDialog {
public:
    CCustomMessageDlg();

    std::string m_strLine1;
    std::string m_strLine2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelChangeColor();
    void OnEditChangeColor();
};

// Zeroes every dword of the game's news queue; false when the game could not be reached or a
// write failed.
bool ClearMessages();
