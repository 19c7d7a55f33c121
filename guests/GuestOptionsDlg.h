#pragma once
// The guest options dialog: the needs and traits written into every guest, once or on a timer,
// and the guest events that walk the same list.
#include <cstdint>

#include "framework/CheckBoxDialog.h"

extern const char* const kGuestsModifiedText;

// The items Give Guests Park Maps and Give Guests Balloons hand out.
constexpr int kGuestItemParkMap = 1;
constexpr int kGuestItemBalloon = 2;

class CGuestOptionsDlg : public CCheckBoxDialog {
public:
    CGuestOptionsDlg();

    // One pass over the guests with the options chosen. Clears the timer when the game cannot
    // be reached or a write fails.
    void ApplyGuestOptions();

    // The guest events. Each is true when the game was reached and no failure was reported.
    bool GiveGuestsItem(int kind);
    bool FastStaff();  // confirms itself
    bool MakeGuestsHungry();
    bool MakeGuestsLeave();
    bool StartEpidemic();
    bool StartRiot();
    bool StartCombustion();
    bool StopDisaster();

    // Each 0 or 1. m_bSetOnTimer is the idle scheduler's switch; the other nine are the options.
    std::int32_t m_bReduceBathroom = 0;
    std::int32_t m_bMakeEnergetic = 0;
    std::int32_t m_bSetOnTimer = 0;
    std::int32_t m_bMakeHappy = 0;
    std::int32_t m_bReduceHunger = 0;
    std::int32_t m_bMakeMacho = 0;
    std::int32_t m_bReduceNausea = 0;
    std::int32_t m_bMakePatient = 0;
    std::int32_t m_bMakeRich = 0;
    std::int32_t m_bReduceThirst = 0;

protected:
    void Apply() override { ApplyGuestOptions(); }
};
