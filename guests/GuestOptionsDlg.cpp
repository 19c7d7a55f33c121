/*
 * Queues the chosen values for each guest on one pass over the people list, then decides from the
 * walk's result whether to keep the timer on and whether to confirm. The base class ties
 * checkboxes to the option fields, and ApplyGuestOptions reads those fields while WalkPeepList
 * feeds it the records ClassifyGuestSlot accepts. Writes are only queued during the walk and reach
 * the game together at its end.
 */
#include "guests/GuestOptionsDlg.h"

#include "guests/PeepList.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"

const char* const kGuestsModifiedText = "Guests Modified";

namespace {

constexpr std::uint16_t kHappiest = 0xFFFF;
constexpr std::uint16_t kMostEnergetic = 0xFEFE;
constexpr std::uint8_t kFed = 0xFF;
constexpr std::uint8_t kMachoFirst = 0xF0;
constexpr std::uint8_t kMachoSecond = 3;
constexpr std::uint32_t kRichCash = 10000;  // $1,000.00

// Make Patient: the two activities it acts on, and the happiness it lifts a guest to.
constexpr std::uint8_t kQueuingActivity = 6;
constexpr std::uint8_t kWaitingActivity = 8;
constexpr std::uint8_t kPatientHappiness = 0x7F;
// Both bytes hold kPatientHappiness, so a guest lifted once no longer tests below it on a later
// timed pass.
constexpr std::uint16_t kPatientHappinessWord = 0x7F7F;

}  // namespace

// The base is built before these fields get their defaults, so only their addresses may be used
// during its construction.
CGuestOptionsDlg::CGuestOptionsDlg()
    : CCheckBoxDialog(IDD_GUEST_OPTIONS, {{IDC_REDUCE_BATHROOM, &m_bReduceBathroom},
                                          {IDC_MAKE_ENERGETIC, &m_bMakeEnergetic},
                                          {IDC_GUEST_SET_ON_TIMER, &m_bSetOnTimer},
                                          {IDC_MAKE_HAPPY, &m_bMakeHappy},
                                          {IDC_REDUCE_HUNGER, &m_bReduceHunger},
                                          {IDC_MAKE_MACHO, &m_bMakeMacho},
                                          {IDC_REDUCE_NAUSEA, &m_bReduceNausea},
                                          {IDC_MAKE_PATIENT, &m_bMakePatient},
                                          {IDC_MAKE_RICH, &m_bMakeRich},
                                          {IDC_REDUCE_THIRST, &m_bReduceThirst}}) {}

// With no option chosen the walk still attaches and visits the list; it just queues nothing.
void CGuestOptionsDlg::ApplyGuestOptions() {
    PeepWalkResult result =
        WalkPeepList(ClassifyGuestSlot, [this](CPeepList& list, std::uint32_t guest) {
            if (m_bMakeHappy == 1) list.AddWord(guest + kPeepHappinessOffset, kHappiest);
            if (m_bMakeEnergetic == 1) list.AddWord(guest + kPeepEnergyOffset, kMostEnergetic);
            if (m_bReduceNausea == 1) list.AddWord(guest + kPeepNauseaOffset, 0);
            if (m_bReduceHunger == 1) list.AddByte(guest + kPeepHungerOffset, kFed);
            if (m_bReduceThirst == 1) list.AddByte(guest + kPeepThirstOffset, kFed);
            if (m_bReduceBathroom == 1) list.AddByte(guest + kPeepBathroomOffset, 0);
            if (m_bMakeMacho == 1) {
                list.AddByte(guest + kPeepMachoOffset, kMachoFirst);
                list.AddByte(guest + kPeepMachoOffset + 1, kMachoSecond);
            }
            if (m_bMakeRich == 1) list.AddDword(guest + kPeepCashOffset, kRichCash);
            if (m_bMakePatient == 1) {
                std::uint8_t activity = list.Byte(guest + kPeepActivityOffset);
                if (activity == kQueuingActivity || activity == kWaitingActivity) {
                    // Only the word's first byte is compared: 0x7E brings a write of 0x7F7F, 0x7F
                    // brings none. With Make Happy on, kHappiest is already queued and must not be
                    // replaced.
                    if (m_bMakeHappy == 0 &&
                        list.Byte(guest + kPeepHappinessOffset) < kPatientHappiness) {
                        list.AddWord(guest + kPeepHappinessOffset, kPatientHappinessWord);
                    }
                    // Activity 8 gets the happiness lift alone; its dword here stays untouched.
                    if (activity == kQueuingActivity) list.AddDword(guest + kPeepWaitingOffset, 0);
                }
            }
        });
    switch (result) {
        case PeepWalkResult::kNotAttached:
        case PeepWalkResult::kWriteFailed:
            // The user has already been told, and clearing the switch keeps a timed pass from
            // repeating the message.
            m_bSetOnTimer = 0;
            return;
        case PeepWalkResult::kGameLost:
            // The timer switch keeps its value here; a later pass that cannot attach clears it.
            return;
        case PeepWalkResult::kDone:
            break;
    }
    // Counts options chosen, not guests changed, and leaves out the timer switch.
    bool anyOption = m_bMakeHappy == 1 || m_bMakeEnergetic == 1 || m_bReduceNausea == 1 ||
                     m_bReduceHunger == 1 || m_bReduceThirst == 1 || m_bReduceBathroom == 1 ||
                     m_bMakeMacho == 1 || m_bMakeRich == 1 || m_bMakePatient == 1;
    // Timed passes are silent.
    if (anyOption && m_bSetOnTimer == 0) PostParkMessage(kGuestsModifiedText);
}
