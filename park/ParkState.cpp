/*
 * Changes the running game's weather, clock, rating, campaigns, entrance and ride records by
 * writing to its memory. Lone values go out at once, while groups of values are queued and sent
 * together by one Commit. A hold writes its value a single time per call, so a freeze lasts only
 * while a caller keeps repeating it. ResetDate and RenewParkData are built from the other
 * operations, so the inner steps' texts and failure reports come before their own result.
 */
#include "park/ParkState.h"

#include <array>

#include "gamelink/GameMemory.h"
#include "gamelink/MemorySnapshot.h"
#include "gamelink/PausedEdit.h"
#include "gamelink/WriteBatch.h"
#include "messages/CustomMessage.h"
#include "messages/ParkMessage.h"
#include "rides/RideRecord.h"

namespace {

const char* const kParkOpenText = "Park Now Open";
const char* const kParkClosedText = "Park Now Closed";
const char* const kParkFixedText = "Park Has Been Fixed";
const char* const kRidesResetText = "Rides Reset";
const char* const kDateResetText = "Date Reset";

// The value each weather command gives both bytes of a pair; kLeave leaves the pair alone.
constexpr int kLeave = -1;
using WeatherRow = std::array<int, kWeatherPairCount>;
constexpr WeatherRow kSunnyWeather = {0, 34, 0, 0, 0};
// The column is the pair's index. Here pair 0, at 0x4643A2 and 0x4643A3, gets 4 in both bytes,
// while pair 1, at 0x4643A4 and 0x4643A5, is not written.
constexpr WeatherRow kRainyWeather = {4, kLeave, 0, 1, 1};
constexpr WeatherRow kStormyWeather = {5, kLeave, 2, 2, kLeave};
constexpr WeatherRow kNightTime = {2, 21, kLeave, 2, 0};

// The address of a pair's first byte; the second follows directly. Pair 4 starts at 0x4643A2 + 8 =
// 0x4643AA.
constexpr std::uint32_t PairAddress(int pair) {
    return kWeatherPairsAddress + 2 * static_cast<std::uint32_t>(pair);
}

// Batches whose values come from a read hand over that snapshot as well; batches of constants pass
// none.
bool CommitOrReport(CWriteBatch& batch, CGameMemory& memory, CMemorySnapshot* pSnapshot = nullptr) {
    if (batch.Commit(memory, pSnapshot)) return true;
    memory.ReportCommandFailure(false);
    return false;
}

bool SetWeather(const WeatherRow& row) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    CWriteBatch batch;
    for (int pair = 0; pair < kWeatherPairCount; ++pair) {
        // Must come before the cast, which would turn kLeave (-1) into 255 and write it.
        if (row[pair] == kLeave) continue;
        auto value = static_cast<std::uint8_t>(row[pair]);
        // Equal bytes are also what HoldWeather produces, so a hold that follows finds these pairs
        // already as it wants them.
        batch.AddByte(PairAddress(pair), value);
        batch.AddByte(PairAddress(pair) + 1, value);
    }
    batch.AddDword(kWeatherCompanionAddress, kWeatherCompanionValue);
    return CommitOrReport(batch, memory);
}

constexpr std::uint8_t kRenewedRideReliability = 100;

// The fields of a used ride slot that Renew Park Data resets, in the game's order.
void AddRideResetWrites(CPausedEdit& edit, std::uint32_t ride) {
    // These calls only queue; the caller commits. `ride` is a record's address, not a slot number.
    // Each call is as wide as its field: a dword in place of a byte would also clear the three
    // bytes after it.
    edit.AddWord(ride + kRideBuildDateOffset, 0);
    edit.AddDword(ride + kRideStat150Offset, 0);
    edit.AddDword(ride + kRideStat154Offset, 0);
    edit.AddDword(ride + kRideStat1B4Offset, 0);
    edit.AddDword(ride + kRideStat1B0Offset, 0);
    edit.AddByte(ride + kRideStat158Offset, 0);
    edit.AddByte(ride + kRideReliabilityOffset, kRenewedRideReliability);
    edit.AddByte(ride + kRideStat124Offset, 0);
    edit.AddByte(ride + kRideStat14AOffset, 0);
    edit.AddWord(ride + kRideStat182Offset, 0);
    edit.AddByte(ride + kRideStat18AOffset, 0);
    edit.AddByte(ride + kRideStat1B8Offset, 0);
}

}  // namespace

// Pins the clock at zero rather than at the time when the freeze began; that time is lost with the
// first run.
bool HoldGameTime() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    // The dword also clears the word after the time word, as the game's clock expects.
    if (memory.WriteDword(kGameTimeAddress, 0)) return true;
    memory.ReportCommandFailure(false);
    return false;
}

// Copies the first byte of each pair over the second, so that the two no longer differ: a pair
// holding 2 and 5 becomes 2 and 2. The first byte is never written.
bool HoldWeather() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    // One read of 10 bytes covers all five pairs. The snapshot is indexed by game address, not by
    // offset from its start.
    CMemorySnapshot pairs = memory.ReadBlock(kWeatherPairsAddress, 2 * kWeatherPairCount);
    CWriteBatch batch;
    for (int pair = 0; pair < kWeatherPairCount; ++pair) {
        batch.AddByte(PairAddress(pair) + 1, pairs.Byte(PairAddress(pair)));
    }
    batch.AddDword(kWeatherCompanionAddress, kWeatherCompanionValue);
    return CommitOrReport(batch, memory, &pairs);
}

bool SetSunnyWeather() { return SetWeather(kSunnyWeather); }
bool SetRainyWeather() { return SetWeather(kRainyWeather); }
bool SetStormyWeather() { return SetWeather(kStormyWeather); }
bool SetNightTime() { return SetWeather(kNightTime); }

bool HoldParkRating() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    if (memory.WriteWord(kParkRatingAddress, kFrozenParkRating)) return true;
    memory.ReportCommandFailure(false);
    return false;
}

bool SetAdvertisements(bool renew) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    CMemorySnapshot campaigns = memory.ReadBlock(kCampaignsAddress, kCampaignCount);
    CWriteBatch batch;
    for (int i = 0; i < kCampaignCount; ++i) {
        std::uint32_t address = kCampaignsAddress + static_cast<std::uint32_t>(i);
        if (campaigns.Byte(address) == 0) continue;  // not running: left alone
        // Counts of 0, 3, 0, 1 become 0, 6, 0, 6 on renewal and all zero on cancelling. A
        // cancelled campaign then counts as not running, so a later renewal passes it over.
        batch.AddByte(address, renew ? kRenewedCampaignWeeks : 0);
    }
    return CommitOrReport(batch, memory, &campaigns);
}

bool OpenClosePark(bool toggle) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    // Without toggle the state is not even read and the park is closed. With it, any nonzero byte
    // counts as open.
    bool open = toggle && memory.ReadByte(kParkOpenAddress) == 0;
    if (!memory.WriteByte(kParkOpenAddress, open ? 1 : 0)) {
        memory.ReportCommandFailure(false);
        return false;
    }
    // The result tells of the write alone: a message that fails does not undo the change or turn
    // this into a failure.
    if (toggle) PostParkMessage(open ? kParkOpenText : kParkClosedText);
    return true;
}

bool FixPark(bool announce) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    // Writes only when the byte is nonzero; the announcement below is made in either case.
    if (memory.ReadByte(kParkFaultAddress) != 0 && !memory.WriteByte(kParkFaultAddress, 0)) {
        memory.ReportCommandFailure(false);
        return false;
    }
    if (announce) PostParkMessage(kParkFixedText);
    return true;
}

bool ResetRideRecords(bool dateOnly) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    bool ok;
    {
        // The inner block destroys the paused edit before a failure is reported or a message
        // posted, so neither happens while it is in force. `ok` is declared outside to outlive it.
        CPausedEdit rides(memory, kRideRecordsAddress, kRideRecordsLength);
        for (int slot = 0; slot < kRideSlotCount; ++slot) {
            std::uint32_t ride = RideRecordAddress(slot);
            // Resetting an unused slot would leave values such as the reliability of 100 in a
            // record without a ride.
            if (rides.Byte(ride + kRideTypeOffset) == kEmptyRideSlot) continue;
            if (dateOnly) {
                rides.AddWord(ride + kRideBuildDateOffset, 0);
            } else {
                AddRideResetWrites(rides, ride);
            }
        }
        ok = rides.Commit();
    }
    if (!ok) {
        memory.ReportCommandFailure(false);
        return false;
    }
    // ResetDate, which passes dateOnly, posts a text of its own once this has worked.
    if (!dateOnly) PostParkMessage(kRidesResetText);
    return true;
}

bool ResetDate() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    // The dword clears the date word and the word after it.
    if (!memory.WriteDword(kGameDateAddress, 0)) {
        memory.ReportCommandFailure(false);
        return false;
    }
    // Rides would otherwise keep build dates later than the new date of zero. If this step fails,
    // the game's date has already been reset and no text is posted.
    if (!ResetRideRecords(true)) return false;
    PostParkMessage(kDateResetText);
    return true;
}

bool RenewParkData() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    bool ok = ResetDate();
    // The call stands left of && so that it runs even after an earlier failure; `ok && ...` would
    // skip it. The same holds for the steps below.
    ok = ResetRideRecords(false) && ok;
    // Empties the queue of the two texts just posted as well.
    ok = ClearMessages() && ok;
    CWriteBatch batch;
    batch.AddWord(kParkRenewWordA, 0);
    batch.AddWord(kParkRenewWordB, 1);
    batch.AddWord(kParkRenewWordC, 0);
    // RenewParkDataCommand posts its text after this returns, so the emptied queue does not cost
    // it that confirmation.
    return CommitOrReport(batch, memory) && ok;
}
