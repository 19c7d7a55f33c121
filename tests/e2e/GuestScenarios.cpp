// The guest, staff and disaster commands against SimPark. The people's list and records are
// stated here from the game's side: relative addresses are added to the build's data base.
#include "tests/e2e/GuestScenarios.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

// These offsets are relative to the build's data base. For "uk" the base is 0xF663C8 - 16 =
// 0xF663B8, so the first record lies at 0x10E63CC.
constexpr std::uint32_t kRecords = 0x180014;
constexpr std::uint32_t kRecordSize = 256;
constexpr std::uint32_t kTableLength = kRecordSize * 10000;
// A word with the index of the list's first record. Each record links to the next by index, and
// 0xFFFF ends the list.
constexpr std::uint32_t kListHead = 0x3F1018;
constexpr std::uint32_t kGuestsInPark = 0x3F149C;
constexpr std::uint32_t kParkOpen = 0x3F103C;
constexpr std::uint32_t kWeatherPairs = 0x4643A2;

// The people of the list as the game holds them at one moment.
class CPeople {
public:
    // The table is copied in a single read of 2,560,000 bytes and the links are followed in that
    // copy, so an object keeps showing the moment it was made. To see a command's effect, build a
    // new one after its news has come.
    explicit CPeople(CScenario& t) : m_table(t.game.Bytes(t.game.Base() + kRecords, kTableLength)) {
        std::uint16_t index = t.game.RelWord(kListHead);
        // Besides 0xFFFF, an index outside the table ends the walk, so no read leaves the copy.
        // The limit on visits ends a chain that loops back on itself, which would otherwise fill
        // the vectors forever.
        for (int visits = 0; index != 0xFFFF && index < 10000 && visits < 10000; ++visits) {
            // People are named by the byte offset of their record, not by index: index 3 gives
            // 768. The accessors below expect such an offset, and it stays valid across snapshots
            // because it names a place in the table.
            const std::uint32_t r = kRecordSize * index;
            const std::uint8_t kind = m_table[r + 0x2D];
            // A first byte of 1 with kind 0, or with 16 and up except 20, is a guest. Kinds 1 to
            // 11 are staff. Kinds 12 to 15, kind 20 and records with another first byte go to
            // `others`, which the commands must leave alone.
            if (m_table[r] == 1 && (kind == 0 || (kind >= 16 && kind != 20))) {
                guests.push_back(r);
            } else if (m_table[r] == 1 && kind >= 1 && kind <= 11) {
                staff.push_back(r);
            } else {
                others.push_back(r);
            }
            // The next index is stored low byte first, and the shift binds before the OR: bytes
            // 0x34 0x12 give 0x1234.
            index = static_cast<std::uint16_t>(m_table[r + 4] | m_table[r + 5] << 8);
        }
    }
    std::uint8_t Byte(std::uint32_t r, std::uint32_t offset) const { return m_table[r + offset]; }
    // Low byte first, so one word can check two neighbouring byte fields at once: bytes 0xFF 0x00
    // read as 0x00FF.
    std::uint16_t Word(std::uint32_t r, std::uint32_t offset) const {
        return static_cast<std::uint16_t>(Byte(r, offset) | Byte(r, offset + 1) << 8);
    }
    // The high word is widened before the shift, so that a value of 0x8000 or more is not shifted
    // into the sign of an int.
    std::uint32_t Dword(std::uint32_t r, std::uint32_t offset) const {
        return Word(r, offset) | static_cast<std::uint32_t>(Word(r, offset + 2)) << 16;
    }
    // A copy of all 256 bytes, so that == between two snapshots notices a change in any field, the
    // list link included.
    std::vector<std::uint8_t> Record(std::uint32_t r) const {
        return std::vector<std::uint8_t>(m_table.begin() + r, m_table.begin() + r + kRecordSize);
    }
    std::vector<std::uint32_t> guests, staff, others;

private:
    std::vector<std::uint8_t> m_table;
};

// Every guest's field holds `value`; says which does not.
void CheckGuests(CScenario& t, const CPeople& people, const std::string& what,
                 const std::function<bool(std::uint32_t)>& holds) {
    // Failures are counted rather than reported guest by guest, so a wrong field gives one result
    // with the number of guests it hit.
    int wrong = 0;
    for (std::uint32_t r : people.guests) wrong += holds(r) ? 0 : 1;
    // With no guests the count of wrong ones would be 0 and the check below would pass without
    // having tested anything.
    t.Check(!people.guests.empty(), "SimPark has guests");
    t.CheckEqual(wrong, 0, what + ": guests that do not");
}

// Staff and the rest of the list keep their records.
void CheckOthersKept(CScenario& t, const CPeople& before, const CPeople& after) {
    // Goes by the people listed in `before`, so someone who has since left the list is still
    // compared, while someone who joined later is not.
    int changed = 0;
    for (const auto* list : {&before.staff, &before.others}) {
        for (std::uint32_t r : *list) changed += before.Record(r) == after.Record(r) ? 0 : 1;
    }
    t.CheckEqual(changed, 0, "staff and other records changed");
}

// Waits for the window to be destroyed; a dialog that is merely hidden still counts as open.
bool Closes(HWND dialog) {
    return CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000);
}

// A click flips the box, so it is sent only when the state differs. The state is then polled, as
// the dialog belongs to another process and may answer late.
void Tick(CScenario& t, HWND dialog, int id, bool ticked) {
    if (CScenario::IsChecked(dialog, id) != ticked) t.Click(dialog, id);
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, id) == ticked; }, 3000),
            "box " + std::to_string(id) + (ticked ? " is ticked" : " is clear"));
}

// The timer's box is not among these, because SetGuestOptions takes it as a separate argument.
constexpr int kOptionBoxes[] = {IDC_MAKE_HAPPY,    IDC_MAKE_ENERGETIC,  IDC_REDUCE_HUNGER,
                                IDC_REDUCE_THIRST, IDC_REDUCE_BATHROOM, IDC_REDUCE_NAUSEA,
                                IDC_MAKE_RICH,     IDC_MAKE_MACHO,      IDC_MAKE_PATIENT};

// Opens the guest options, sets the boxes as given, and presses `button`.
void SetGuestOptions(CScenario& t, const std::vector<int>& ticked, bool timer, int button,
                     const std::string& picture = "") {
    t.trainer.Command(ID_GUESTS_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_MAKE_HAPPY);
    if (!dialog) return;
    // Goes through all the boxes and not just those in `ticked`, so that ticks kept from an
    // earlier opening are cleared and the result does not depend on what ran before.
    for (int id : kOptionBoxes) {
        Tick(t, dialog, id, std::find(ticked.begin(), ticked.end(), id) != ticked.end());
    }
    Tick(t, dialog, IDC_GUEST_SET_ON_TIMER, timer);
    // The picture has to be taken before the button is pressed, since that closes the dialog.
    if (!picture.empty()) t.Screenshot(picture);
    t.Click(dialog, button);
    t.Check(Closes(dialog), "the guest options close");
}

// Slot 2, for example, is at the data base + 0x3FC550 + 2 * 0x260 = data base + 0x3FCA10.
std::uint32_t RideAt(CScenario& t, int slot) {
    return t.game.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
}

}  // namespace

// Ticks, Cancel keeping them, reopening, Modify, and every guest changed as the options say.
void GuestOptions(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // Serves twice: for the Cancel check just below, and at the end to show that Modify left staff
    // and the others alone.
    const CPeople before(t);
    SetGuestOptions(t, {IDC_MAKE_HAPPY, IDC_MAKE_RICH}, false, IDCANCEL);
    // Cancel posts no news that could be waited for, so a write made by mistake gets this time to
    // show.
    Sleep(300);
    t.Check(CPeople(t).Record(before.guests.at(0)) == before.Record(before.guests.at(0)),
            "Cancel changes no guest");

    // The dialog is opened by hand here, because SetGuestOptions would set the boxes before their
    // kept state could be read.
    t.trainer.Command(ID_GUESTS_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_MAKE_HAPPY);
    if (!dialog) return;
    for (int id : kOptionBoxes) {
        const bool kept = id == IDC_MAKE_HAPPY || id == IDC_MAKE_RICH;
        t.Check(CScenario::IsChecked(dialog, id) == kept,
                "box " + std::to_string(id) + (kept ? " kept its tick" : " stays clear"));
    }
    // With every box ticked, a single pass writes all the fields, and one snapshot is enough for
    // the checks that follow.
    for (int id : kOptionBoxes) Tick(t, dialog, id, true);
    t.Screenshot("dialog");
    t.Click(dialog, IDOK);
    t.Check(Closes(dialog), "Modify closes the dialog");
    t.WaitForNews("Guests Modified");
    const CPeople after(t);
    CheckGuests(t, after, "happiness 0xFFFF",
                [&](std::uint32_t r) { return after.Word(r, 0x3A) == 0xFFFF; });
    CheckGuests(t, after, "energy 0xFEFE",
                [&](std::uint32_t r) { return after.Word(r, 0x38) == 0xFEFE; });
    CheckGuests(t, after, "nausea 0", [&](std::uint32_t r) { return after.Word(r, 0x3C) == 0; });
    // The word covers bytes 0x3E and 0x3F, so both needs are checked in one comparison. 0xFF is
    // the satisfied end of the scale; Lunch Time sets both to 0.
    CheckGuests(t, after, "hunger and thirst 0xFF",
                [&](std::uint32_t r) { return after.Word(r, 0x3E) == 0xFFFF; });
    CheckGuests(t, after, "bathroom 0", [&](std::uint32_t r) { return after.Byte(r, 0x40) == 0; });
    CheckGuests(t, after, "macho 0xF0 3", [&](std::uint32_t r) {
        return after.Byte(r, 0x43) == 0xF0 && after.Byte(r, 0x44) == 3;
    });
    // Cash is counted in tenths of a dollar: 10000 / 10 = $1,000.00.
    CheckGuests(t, after, "cash $1,000.00",
                [&](std::uint32_t r) { return after.Dword(r, 0xA0) == 10000; });
    // The dword at 0x7A has to be 0 only for guests whose byte 0x2B is 6; all the others pass
    // whatever it holds.
    CheckGuests(t, after, "patience", [&](std::uint32_t r) {
        return after.Byte(r, 0x2B) != 6 || after.Dword(r, 0x7A) == 0;
    });
    CheckOthersKept(t, before, after);
    t.Screenshot("modified");

    // Modify Guests applies the same choices without the dialog.
    t.trainer.Command(ID_MESSAGE_CLEAR);
    // The queue must be empty first, or the news of the first pass would satisfy the wait below
    // without a second one.
    t.Check(CScenario::WaitFor([&] { return t.game.News().empty(); }, 5000), "queue cleared");
    t.trainer.Command(ID_GUESTS_MODIFY);
    t.WaitForNews("Guests Modified");
}

// In a running park needs grow; the timer feeds the guests again within 20 seconds.
void GuestOptionsTimer(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("")) return;
    // Takes a new snapshot on each call, so it can be polled. Nine tenths are enough, as the
    // running park may make some guests hungry between the pass and the read: of 50 guests, 45
    // must hold 0xFF.
    auto fed = [&] {
        const CPeople people(t);
        int count = 0;
        for (std::uint32_t r : people.guests) count += people.Byte(r, 0x3E) == 0xFF ? 1 : 0;
        return 10 * count >= 9 * static_cast<int>(people.guests.size());
    };
    SetGuestOptions(t, {IDC_REDUCE_HUNGER}, true, IDOK);
    t.Check(CScenario::WaitFor(fed, 3000), "Modify feeds the guests at once");
    // This has to be seen before the timer's check, or the guests fed by Modify itself would pass
    // for fed by the timer.
    t.Check(CScenario::WaitFor([&] { return !fed(); }, 10000), "the guests get hungry again");
    t.Check(t.game.News() != "Guests Modified", "a pass with the timer on posts nothing");
    t.Screenshot("hungry");
    t.Check(CScenario::WaitFor(fed, 22000), "the timer feeds them again within 20 s");
    t.Screenshot("fed");
    // Clears the options and the timer again. Cancel keeps the boxes as set but makes no pass over
    // the guests.
    SetGuestOptions(t, {}, false, IDCANCEL);
}

// Park maps and balloons keep the other items; nobody but the guests is touched.
void GuestItems(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const CPeople before(t);
    t.trainer.Command(ID_GUESTS_PARK_MAPS);
    t.WaitForNews("Guests Now Have a Park Map");
    const CPeople maps(t);
    // Exact equality with the old byte plus bit 0x04: 0x01 must become 0x05. A lost item fails as
    // much as an extra one.
    CheckGuests(t, maps, "a park map, the other items kept", [&](std::uint32_t r) {
        return maps.Byte(r, 0xFC) == (before.Byte(r, 0xFC) | 0x04);
    });
    t.trainer.Command(ID_GUESTS_BALLOONS);
    t.WaitForNews("Guests Now Have Balloons");
    const CPeople balloons(t);
    // Compared with the state before both commands, hence 0x04 | 0x01 = 0x05; this also shows that
    // the balloons did not take the maps away.
    CheckGuests(t, balloons, "a balloon of 0 to 32", [&](std::uint32_t r) {
        return balloons.Byte(r, 0xFC) == (before.Byte(r, 0xFC) | 0x05) &&
               balloons.Byte(r, 0xF6) <= 32;
    });
    CheckOthersKept(t, before, balloons);
    t.Screenshot("items");
}

// Epidemic, Riot and Spontaneous Combustion, then Stop Disaster clears what they set.
void GuestDisasters(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const CPeople before(t);
    // Cancel stores the ticks without changing a guest. The first two are for the epidemic to
    // switch off; Make Rich is there to show that it leaves unrelated options on.
    SetGuestOptions(t, {IDC_REDUCE_NAUSEA, IDC_REDUCE_BATHROOM, IDC_MAKE_RICH}, false, IDCANCEL);
    t.trainer.Command(ID_DISASTER_EPIDEMIC);
    t.WaitForNews("Guests Say Your Burgers Taste Funny");
    t.trainer.Command(ID_DISASTER_RIOT);
    t.WaitForNews("Guests Are Rioting");
    t.trainer.Command(ID_DISASTER_COMBUSTION);
    t.WaitForNews("\"It's Rather Hot In This Park!\"");
    // The three disasters write different fields, so one snapshot after the last of them can check
    // them all.
    const CPeople hit(t);
    CheckGuests(t, hit, "sick and in need", [&](std::uint32_t r) {
        return hit.Word(r, 0x3C) == 0xFFFF && hit.Byte(r, 0x40) == 0xFF;
    });
    CheckGuests(t, hit, "rioting",
                [&](std::uint32_t r) { return hit.Byte(r, 0xF3) == 9 && hit.Byte(r, 0xC9) == 2; });
    CheckGuests(t, hit, "burning", [&](std::uint32_t r) { return hit.Byte(r, 0xCA) == 4; });
    CheckOthersKept(t, before, hit);
    t.Screenshot("disasters");

    // The epidemic switched off the options that would cure it.
    t.trainer.Command(ID_GUESTS_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_MAKE_HAPPY);
    if (dialog) {
        t.Check(!CScenario::IsChecked(dialog, IDC_REDUCE_NAUSEA), "Reduce Nausea is off");
        t.Check(!CScenario::IsChecked(dialog, IDC_REDUCE_BATHROOM), "Reduce Bathroom is off");
        t.Check(CScenario::IsChecked(dialog, IDC_MAKE_RICH), "Make Rich stays on");
        t.Click(dialog, IDCANCEL);
        t.Check(Closes(dialog), "the guest options close");
    }

    t.trainer.Command(ID_DISASTER_STOP);
    t.WaitForNews("Disasters Stopped");
    const CPeople calm(t);
    CheckGuests(t, calm, "calm again", [&](std::uint32_t r) {
        return calm.Word(r, 0x3C) == 0 && calm.Byte(r, 0x40) == 0 && calm.Byte(r, 0xF3) == 0 &&
               calm.Byte(r, 0xC9) == 0 && calm.Byte(r, 0xCA) == 0;
    });
    t.Screenshot("stopped");
}

// Two commands with opposite targets: the first may change only guests, the second only staff.
// Each is therefore checked on its target and on the people it must not touch.
void LunchTimeAndFastStaff(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const CPeople before(t);
    t.trainer.Command(ID_LUNCH_TIME);
    t.WaitForNews("Guests Are Hungry");
    const CPeople hungry(t);
    CheckGuests(t, hungry, "hungry and thirsty",
                [&](std::uint32_t r) { return hungry.Word(r, 0x3E) == 0; });
    CheckOthersKept(t, before, hungry);

    t.trainer.Command(ID_STAFF_FAST);
    t.WaitForNews("Staff Will Now Work Faster");
    const CPeople fast(t);
    t.Check(!fast.staff.empty(), "SimPark has staff");
    int slow = 0;
    // In memory this is byte 0x38 = 0xFF and byte 0x39 = 0.
    for (std::uint32_t r : fast.staff) slow += fast.Word(r, 0x38) == 0x00FF ? 0 : 1;
    t.CheckEqual(slow, 0, "staff without energy word 0x00FF");
    int changed = 0;
    // The reference is `hungry` and not `before`, because Lunch Time has already changed the
    // guests.
    for (std::uint32_t r : fast.guests) changed += fast.Record(r) == hungry.Record(r) ? 0 : 1;
    t.CheckEqual(changed, 0, "guests changed by Fast Staff");
    t.Screenshot("fast-staff");
}

// Launch speeds of the upward and LIM launches rise; Stop Disaster leaves them so.
void PowerSurge(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    std::vector<std::uint8_t> modes, speeds;
    // Modes and speeds are noted for every slot beforehand: the mode decides which new speed is
    // expected, and the old speed is the expected value everywhere else.
    for (int slot = 0; slot < 255; ++slot) {
        modes.push_back(t.game.Byte(RideAt(t, slot) + 0x004));
        speeds.push_back(t.game.Byte(RideAt(t, slot) + 0x0D0));
    }
    t.trainer.Command(ID_DISASTER_POWER_SURGE);
    t.WaitForNews("Reports Of A Power Surge");
    // The speeds are read only after the stop, so one comparison proves both that the surge raised
    // them and that the stop did not put them back.
    t.trainer.Command(ID_DISASTER_STOP);
    t.WaitForNews("Disasters Stopped");
    int launches = 0;
    for (int slot = 0; slot < 255; ++slot) {
        // Mode 6 must end at 48 and mode 23 at 80, whatever the speed was; a slot in another mode
        // that had 30 must still have 30.
        const int expected = modes[slot] == 6 ? 48 : modes[slot] == 23 ? 80 : speeds[slot];
        launches += modes[slot] == 6 || modes[slot] == 23;
        t.CheckEqual(t.game.Byte(RideAt(t, slot) + 0x0D0), expected,
                     "launch speed of slot " + std::to_string(slot));
    }
    t.Check(launches >= 2, "SimPark has both launch modes");
    t.Screenshot("surge");
}

// The first run closes the park and sends the guests home; SimPark's player opens the park again
// after 4 s, and within 20 s the timer makes it night and closes the rides again.
void HomeTime(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still --reopen-after=4")) return;
    // Stalls with 10 guests or fewer in the park, other rides with a status of 0 or 1, and the
    // bumper cars: each is closed.
    auto closableRidesClosed = [&] {
        // Read again on each call, since the number of guests decides whether the stalls (mode 15)
        // have to be closed: with 11 guests they may be open, with 10 they may not.
        const std::uint16_t guests = t.game.RelWord(kGuestsInPark);
        for (int slot = 0; slot < 255; ++slot) {
            const std::uint32_t r = RideAt(t, slot);
            const std::uint8_t mode = t.game.Byte(r + 0x004);
            const std::uint32_t queue = t.game.Dword(r + 0x200);
            const bool closes = mode == 15 ? guests <= 10 : (queue <= 1 || mode == 13);
            // Only a ride that should be closed and is not makes this false. Rides outside the
            // rule may be open or closed.
            if (closes && t.game.Byte(r + 0x049) != 0) return false;
        }
        return true;
    };
    auto night = [&] {
        return t.game.RelByte(kWeatherPairs) == 2 && t.game.RelByte(kWeatherPairs + 6) == 2;
    };
    // Needed for the reopening check: only slots that were open at the start count as opened
    // again.
    std::vector<std::uint8_t> openBefore;
    for (int slot = 0; slot < 255; ++slot)
        openBefore.push_back(t.game.Byte(RideAt(t, slot) + 0x049));

    t.trainer.Command(ID_HOME_TIME);
    t.WaitForNews("Time To Go Home!");
    t.CheckEqual(t.game.RelByte(kParkOpen), 0, "the park-open byte");
    const CPeople leaving(t);
    CheckGuests(t, leaving, "going home",
                [&](std::uint32_t r) { return leaving.Byte(r, 0xC8) == 1; });
    t.Check(night(), "night falls");
    t.Check(closableRidesClosed(), "the rides Home Time closes are closed");
    // Also the mark to beat further down: after the reopening more rides must be open than these.
    int stillOpen = 0;
    for (int slot = 0; slot < 255; ++slot) stillOpen += t.game.Byte(RideAt(t, slot) + 0x049) != 0;
    t.Check(stillOpen > 0, "the stalls stay open while more than 10 guests are in the park");
    t.Screenshot("home-time");

    // Emptying the queue here lets the last news check mean that the timer's run posted nothing.
    t.trainer.Command(ID_MESSAGE_CLEAR);
    t.Check(CScenario::WaitFor([&] { return t.game.News().empty(); }, 5000), "queue cleared");
    // 8 s leaves room for SimPark's player, who acts after 4 s.
    t.Check(CScenario::WaitFor([&] { return t.game.RelByte(kParkOpen) == 1; }, 8000),
            "SimPark opens the park again");
    // Day must be seen first, or the wait for the timer's night could be met by the night of the
    // first run.
    t.Check(!night(), "morning comes");
    int reopened = 0;
    for (int slot = 0; slot < 255; ++slot) {
        reopened += openBefore[slot] != 0 && t.game.Byte(RideAt(t, slot) + 0x049) != 0;
    }
    // If 3 stalls stayed open, at least 4 of the rides open at the start must be open now, so the
    // stalls alone cannot pass this.
    t.Check(reopened > stillOpen, "the rides open again");
    t.Screenshot("reopened");
    t.Check(CScenario::WaitFor([&] { return night() && closableRidesClosed(); }, 22000),
            "the timer makes it night and closes the rides again");
    // Unlike the command itself, which set this byte to 0, the repetition must not touch it.
    t.CheckEqual(t.game.RelByte(kParkOpen), 1, "the timer leaves the park open");
    t.CheckText(t.game.News(), "", "the timer posts nothing");
    t.Screenshot("timer");
    // Open/Close Park ends the repetition.
    t.trainer.Command(ID_PARK_OPEN_CLOSE);
    // The park is open at this point, so the toggle closes it and this is the message to expect.
    t.WaitForNews("Park Now Closed");
}

// A full list of 10,000 people: one pass over all of them, and the trainer stays responsive.
void GuestCrowd(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still --crowd")) return;
    const CPeople before(t);
    // All the table's records but the few that hold the ride names.
    const std::size_t listed = before.guests.size() + before.staff.size() + before.others.size();
    // The upper bound also catches a looping list: its walk stops at 10,000 visits, each of which
    // adds an entry, and 10,000 fails here.
    t.Check(listed >= 9990 && listed < 10000, "people in the list: " + std::to_string(listed));
    SetGuestOptions(t, {IDC_MAKE_RICH}, false, IDOK);
    // The clock starts once the dialog has closed, so opening it and setting the boxes is not
    // counted. The unsigned difference stays right even if the tick count wraps.
    const DWORD start = GetTickCount();
    t.WaitForNews("Guests Modified");
    t.Check(GetTickCount() - start < 2000, "the pass over 10,000 people takes under 2 s");
    const CPeople after(t);
    CheckGuests(t, after, "cash $1,000.00",
                [&](std::uint32_t r) { return after.Dword(r, 0xA0) == 10000; });
    CheckOthersKept(t, before, after);
    // A second command that gets its news shows that the trainer still answers after the long
    // pass.
    t.trainer.Command(ID_STAFF_FAST);
    t.WaitForNews("Staff Will Now Work Faster");
    t.Screenshot("crowd");
}

}  // namespace e2e
