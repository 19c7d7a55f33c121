#include "gamelink/AddressDiscovery.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/Platform.h"
#include "gamelink/GameMemory.h"
#include "gamelink/MemorySnapshot.h"
#include "gamelink/VersionDlg.h"

namespace {

// The last block starts below kScanLimit - 8 and reads a whole block from there.
constexpr std::uint32_t kScanCopyEnd = kScanLimit + kScanBlockSize;

AbsoluteAddress RowAddress(int row, std::uint32_t blockAddress, int position) {
    AbsoluteAddress match{blockAddress + static_cast<std::uint32_t>(position)};
    // Rows 1 to 8 want what follows the eight bytes compared, the others the match itself.
    return (row == kFreezeCashRow || row == kGameDataBaseRow) ? match : match + kSignatureLength;
}

void TakeDefaults(bool overwriteFound) {
    for (AddressSignature& row : AddressSignatureTable) {
        if (overwriteFound || !row.foundAddress.IsKnown()) {
            row.foundAddress = AbsoluteAddress{row.defaultAddress[g_nGameVersion]};
        }
    }
}

std::uint32_t BaseFromTable() {
    return AddressSignatureTable[kGameDataBaseRow].foundAddress.value - 16;
}

// Moves GameDataBase back in steps of 8 until the 8 bytes below it are zero, reading the stretch
// it may cover in one go.
void WalkBaseBack() {
    constexpr std::uint32_t kSpan = 8 * (kBaseWalkMaxSteps + 1);
    std::uint32_t start = GameDataBase;
    // Below kFirstAbsoluteAddress each read is relocated by the base as it stands at that step,
    // which a copy taken once cannot follow: there the walk reads step by step.
    CMemorySnapshot below = start >= kFirstAbsoluteAddress + kSpan
                                ? theGameMemory.ReadBlock(start - kSpan, kSpan)
                                : CMemorySnapshot(0, 0);
    auto isZeroQword = [&below](std::uint32_t address) {
        if (!below.Contains(address, 8)) return IsZeroQword(address);
        return below.Dword(address) == 0 && below.Dword(address + 4) == 0;
    };
    if (isZeroQword(GameDataBase - 8)) return;
    for (int steps = 1;; ++steps) {
        GameDataBase -= 8;
        if (steps > kBaseWalkMaxSteps) return;
        if (isZeroQword(GameDataBase - 8)) return;
    }
}

// The steps from a block that was not read to the first block that starts in the next readable
// range (at least one): the blocks between cannot be read either, and the scan range may be
// mostly gaps.
std::uint32_t StepsToReadable(const CMemorySnapshot& image, std::uint32_t address) {
    const std::vector<tarvix::MemoryRange>& ranges = image.ReadableRanges();
    auto next = std::upper_bound(
        ranges.begin(), ranges.end(), address,
        [](std::uint32_t a, const tarvix::MemoryRange& range) { return a < range.begin; });
    const std::uint32_t target = next == ranges.end() ? kScanLimit : next->begin;
    if (target <= address + kScanBlockStep) return 1;
    return (target - address + kScanBlockStep - 1) / kScanBlockStep;
}

bool Matches(const std::uint8_t* at, const std::uint8_t* signature, int compareLength) {
    return at[0] == signature[0] &&
           std::memcmp(at, signature, static_cast<std::size_t>(compareLength)) == 0;
}

}  // namespace

int MatchSignatures(const std::uint8_t* first, const std::uint8_t* end, int compareLength,
                    int& row) {
    const std::ptrdiff_t size = end - first;
    for (std::ptrdiff_t position = 0; position + compareLength <= size; ++position) {
        for (int r = row; r < kSignatureRowCount; ++r) {
            AddressSignature& candidate = AddressSignatureTable[r];
            if (!Matches(first + position, candidate.signature, compareLength) &&
                !(r == kFreezeCashRow &&
                  Matches(first + position, kFrozenCashCode, compareLength))) {
                continue;
            }
            if (--candidate.occurrence == 0) {
                row = r;
                return static_cast<int>(position);
            }
        }
    }
    return -1;
}

bool DiscoverAddresses() {
    tarvix::ProcessHandle scan = theGameMemory.OpenGameProcess();

    // One copy of the scan range; each block is then read from it, and a block that a single read
    // could not have taken whole counts as unreadable, as it would in the game. Filled whole when
    // the game is open, so not cleared first.
    constexpr std::uint32_t kCopyLength = kScanCopyEnd - kScanBegin;
    static_assert(kCopyLength <= kMaxSnapshotLength);
    CMemorySnapshot image = scan != 0 ? CMemorySnapshot::ToBeFilled(kScanBegin, kCopyLength)
                                      : CMemorySnapshot(kScanBegin, kCopyLength);
    if (scan != 0) image.FillFrom(scan, kScanBegin, kCopyLength, kScanBegin);

    std::uint8_t block[kScanBlockSize] = {};
    std::uint32_t address = kScanBegin;
    int row = 0;
    do {
        int position = -1;
        const bool readable = image.IsReadable(address, kScanBlockSize);
        if (readable) {
            std::memcpy(block, image.Data(address), kScanBlockSize);
            position = MatchSignatures(block, block + kScanBlockSize, kSignatureLength, row);
        }
        if (position >= 0) {
            AddressSignatureTable[row].foundAddress = RowAddress(row, address, position);
            address += static_cast<std::uint32_t>(position);
            row += 1;
        } else {
            address += kScanBlockStep * (readable ? 1 : StepsToReadable(image, address));
        }
    } while (row < kSignatureRowCount && address + kSignatureLength < kScanLimit);

    if (!AddressSignatureTable[kGameDataBaseRow].foundAddress.IsKnown()) {
        // The scan has nothing better: a version picked counts however the dialog closes, and
        // with none picked the one held stands.
        CVersionDlg dialog;
        dialog.DoModal();
        if (dialog.Chosen() != CVersionDlg::kNoneChosen) g_nGameVersion = dialog.Chosen();
        TakeDefaults(false);
        row = kSignatureRowCount;
    }

    GameDataBase = BaseFromTable();
    WalkBaseBack();

    if (scan != 0) tarvix::ProcessPort().Close(scan);
    return row == kSignatureRowCount;
}

const char* const kNotThatVersionText =
    "The game running is not that version of Rollercoaster Tycoon 2.\nNothing has been changed.";

namespace {

// Whether the running game holds `version`'s base signature where that version keeps it; with no
// game to ask, the table changes all the same.
bool GameRunsVersion(std::int16_t version) {
    if (!theGameMemory.EnsureAttached(false)) return true;
    const AddressSignature& row = AddressSignatureTable[kGameDataBaseRow];
    std::uint8_t found[kSignatureLength] = {};
    return theGameMemory.ReadBytes(AbsoluteAddress{row.defaultAddress[version]}, found,
                                   kSignatureLength) &&
           std::memcmp(found, row.signature, kSignatureLength) == 0;
}

}  // namespace

bool ApplyVersionDefaults() {
    CVersionDlg dialog;
    // The table may hold what the scan found: only a version picked and confirmed replaces it.
    if (dialog.DoModal() != tarvix::kIdOk || dialog.Chosen() == CVersionDlg::kNoneChosen) {
        return false;
    }
    // Another build's addresses would send every later write, the confirmation's first, to
    // places that mean something else in this game.
    if (!GameRunsVersion(dialog.Chosen())) {
        tarvix::ShowMessage(kNotThatVersionText, "Warning", tarvix::MessageIcon::Exclamation);
        return false;
    }
    g_nGameVersion = dialog.Chosen();
    TakeDefaults(true);
    GameDataBase = BaseFromTable();
    return true;
}

bool IsZeroQword(std::uint32_t address) {
    return theGameMemory.ReadDword(address) == 0 && theGameMemory.ReadDword(address + 4) == 0;
}
