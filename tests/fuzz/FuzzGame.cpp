#include "FuzzGame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "messages/CustomMessage.h"
#include "rides/RideFreezeTable.h"

namespace fuzz {

namespace {

// The global is destroyed and rebuilt in its own storage, so its address stays good for code that
// refers to it.
void ResetGameMemory() {
    theGameMemory.~CGameMemory();
    new (&theGameMemory) CGameMemory();
}

// The input is consumed even for an empty region, so later fields keep their place. With a region
// of 0x1000 to 0x1100, the word 0x13 gives offset 0x130, wrapped to 0x30, and the byte 0x1F gives
// length 0x20: 0x1030 to 0x1050. The end is clipped to the region.
Range RangeIn(Input& in, Range region) {
    std::uint32_t offset = in.Word() * 16u;
    std::uint32_t length = in.Byte() + 1u;
    if (region.Length() == 0) return {};
    std::uint32_t begin = region.begin + offset % region.Length();
    return {begin, std::min(region.end, begin + length)};
}

}  // namespace

// Every field is read before the flags choose among them, so flipping a flag does not shift the
// meaning of the bytes that follow.
Faults ReadFaults(Input& in, Range region) {
    Faults faults;
    std::uint8_t flags = in.Byte();
    faults.refuseHold = (flags & 1) != 0;
    faults.partialWrites = (flags & 2) != 0;
    std::uint8_t nth = in.Byte();
    std::uint16_t vanish = in.Word();
    Range unreadable = RangeIn(in, region);
    Range unwritable = RangeIn(in, region);
    // 1 to 256, since 0 stands for no failing write.
    if (flags & 4) faults.failNthWrite = 1 + nth;
    // 0 to 511; here 0 is a real count, which is why "never" is -1.
    if (flags & 8) faults.vanishAfter = vanish % 512;
    if (flags & 16) faults.unreadable = unreadable;
    if (flags & 32) faults.unwritable = unwritable;
    return faults;
}

void ApplyAddressFaults(FakeGame& game, const Faults& faults) {
    game.RefuseHold(faults.refuseHold);
    game.WritePartially(faults.partialWrites);
    if (faults.unreadable.Length() > 0)
        game.SetUnreadable(faults.unreadable.begin, faults.unreadable.end);
    if (faults.unwritable.Length() > 0)
        game.SetUnwritable(faults.unwritable.begin, faults.unwritable.end);
}

void ApplyCallFaults(FakeGame& game, const Faults& faults) {
    if (faults.failNthWrite > 0) game.FailNthWrite(faults.failNthWrite);
    if (faults.vanishAfter >= 0) game.VanishAfterCalls(faults.vanishAfter);
}

Session::Session(FakeGame& game) : m_game(game) {
    StartRun();
    tarvix::InstallShellPort(&m_shell);
    tarvix::InstallDialogHost(&m_dialogs);
    UsePort(game);
    ResetGameMemory();
    ResetAddressSignatureTable();
    ResetLandscapeState();
    ResetRideDialogState();
    g_nTextColor = kInitialTextColor;
    // The last row stays as the reset left it; the data area's base is set directly below instead.
    for (int row = 0; row < kSignatureRowCount - 1; ++row) {
        AddressSignatureTable[row].foundAddress =
            AbsoluteAddress{AddressSignatureTable[row].defaultAddress[kVersionUK]};
    }
    GameDataBase = kBase;
    // The news item, where every confirmation goes.
    game.Map(kNewsBegin, kNewsEnd - kNewsBegin);
    theGameMemory.SetInitialized(1);
    // Needs the fake process port installed and the rebuilt theGameMemory from above.
    theGameMemory.EnsureAttached(false);
    // m_callsAtFirstBox is an index into this log, so setup calls must not remain in it.
    game.ClearCalls();
}

// theGameMemory is rebuilt while the fakes are still installed, so anything its destructor calls
// reaches them. The ports are then cleared before the member fakes die. The game is only
// referenced and must outlive the session.
Session::~Session() {
    ResetGameMemory();
    tarvix::InstallProcessPort(nullptr);
    tarvix::InstallShellPort(nullptr);
    tarvix::InstallDialogHost(nullptr);
}

void Session::UsePort(FakeGame& game) { tarvix::InstallProcessPort(&game); }

FUZZ_NO_COVERAGE void Session::CheckCommand(const std::vector<Range>& allowed) const {
    FUZZ_CHECK(m_shell.messages.size() <= 1);
    FUZZ_CHECK(!m_bHeldAtABox);
    FUZZ_CHECK(!m_game.IsHeld());
    const auto& calls = m_game.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const FakeGame::Call& call = calls[i];
        if (call.kind != FakeGame::CallKind::Write || !call.succeeded) continue;
        // With five calls logged when the box appeared, writes at indexes 0 to 4 pass and one at 5
        // fails.
        FUZZ_CHECK(m_callsAtFirstBox < 0 || static_cast<int>(i) < m_callsAtFirstBox);
        // From each byte on to the furthest end of a range that holds it: a write-back of a
        // whole region is checked in a few steps.
        const std::uint64_t end = static_cast<std::uint64_t>(call.address) + call.length;
        // A write may span touching ranges: 150 to 250 over 100-200 and 200-300 moves to 200, then
        // 300, and ends. The 64-bit arithmetic keeps an end past the top of the address space from
        // wrapping to 0.
        for (std::uint64_t a = call.address; a < end;) {
            std::uint64_t reach = a;
            const Range news{kNewsBegin, kNewsEnd};
            for (const Range& range : allowed) {
                if (range.Holds(static_cast<std::uint32_t>(a)))
                    reach = std::max<std::uint64_t>(reach, range.end);
            }
            if (news.Holds(static_cast<std::uint32_t>(a)))
                reach = std::max<std::uint64_t>(reach, news.end);
            if (reach == a) std::fprintf(stderr, "write at %x\n", static_cast<std::uint32_t>(a));
            FUZZ_CHECK(reach > a);
            a = reach;
        }
    }
}

// Failed reads count too. Unlike a write, a read must have its first and last byte in the same
// range.
FUZZ_NO_COVERAGE void Session::CheckReads(const std::vector<Range>& allowed) const {
    for (const FakeGame::Call& call : m_game.Calls()) {
        if (call.kind != FakeGame::CallKind::Read || call.length == 0) continue;
        const std::uint32_t last = call.address + (call.length - 1);
        bool inside = call.address >= kNewsBegin && last < kNewsEnd;
        for (const Range& range : allowed) {
            inside = inside || (range.Holds(call.address) && range.Holds(last));
        }
        if (!inside) std::fprintf(stderr, "read at %x, %u bytes\n", call.address, call.length);
        FUZZ_CHECK(inside);
    }
}

FUZZ_NO_COVERAGE std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& bytes,
                                                    std::size_t length, std::uint8_t fill) {
    std::vector<std::uint8_t> out(length, fill);
    if (bytes.empty() || length == 0) return out;
    // The first copy, then what is laid so far, doubling: a few copies however short the input.
    std::size_t laid = std::min(bytes.size(), length);
    std::copy_n(bytes.begin(), laid, out.begin());
    while (laid < length) {
        // The bytes laid are whole copies whenever the loop runs, so copying from the front
        // continues the pattern. Three bytes into ten go 3, 6, 10.
        const std::size_t more = std::min(laid - laid % bytes.size(), length - laid);
        std::copy_n(out.begin(), more, out.begin() + static_cast<std::ptrdiff_t>(laid));
        laid += more;
    }
    return out;
}

namespace {

// Each call's bytes up to `count(call)`, outside the news item, in order.
template <class Count>
FUZZ_NO_COVERAGE std::vector<FakeGame::ByteWrite> WrittenBytes(const FakeGame& game, Count count) {
    // Straight from the log, sized first: a reference's walk writes tens of thousands of values.
    std::size_t bytes = 0;
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind == FakeGame::CallKind::Write) bytes += count(call);
    }
    std::vector<FakeGame::ByteWrite> own;
    own.reserve(bytes);
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind != FakeGame::CallKind::Write) continue;
        const std::uint32_t n = count(call);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t address = call.address + i;
            if (address >= kNewsBegin && address < kNewsEnd) continue;
            own.push_back({address, call.bytes[i]});
        }
    }
    return own;
}

}  // namespace

FUZZ_NO_COVERAGE std::vector<FakeGame::ByteWrite> OwnWrites(const FakeGame& game) {
    return WrittenBytes(
        game, [](const FakeGame::Call& call) { return call.succeeded ? call.length : 0u; });
}

FUZZ_NO_COVERAGE std::vector<FakeGame::ByteWrite> LandedWrites(const FakeGame& game) {
    return WrittenBytes(
        game, [](const FakeGame::Call& call) { return std::min(call.written, call.length); });
}

FUZZ_NO_COVERAGE void CompareWithReference(const FakeGame& trainer, const FakeGame& reference,
                                           const Faults& faults, Range region,
                                           const std::vector<std::uint8_t>& initial) {
    // The byte sequences only where they are compared: a held write-back flattened is megabytes,
    // and the reference's a byte for every value it wrote.
    if (!faults.CallCounted()) {
        if (faults.refuseHold) FUZZ_CHECK(OwnWrites(trainer) == OwnWrites(reference));
        FUZZ_CHECK(trainer.Peek(region.begin, region.Length()) ==
                   reference.Peek(region.begin, region.Length()));
        return;
    }
    // A failed write's part that the platform copied is in the game as much as a whole write is.
    // The trainer's own are left out: a call of several writes that fails goes out again one
    // write at a time, so its copied part is sent twice.
    const std::vector<FakeGame::ByteWrite> theirs = LandedWrites(reference);
    if (faults.refuseHold) {
        const std::vector<FakeGame::ByteWrite> ours = OwnWrites(trainer);
        FUZZ_CHECK(ours.size() <= theirs.size());
        FUZZ_CHECK(std::equal(ours.begin(), ours.end(), theirs.begin()));
        return;
    }
    // Each value the reference wrote inside the region, as its offset and the value, sorted.
    std::vector<std::uint64_t> written;
    written.reserve(theirs.size());
    for (const FakeGame::ByteWrite& w : theirs) {
        if (region.Holds(w.address)) {
            written.push_back(std::uint64_t{w.address - region.begin} << 8 | w.value);
        }
    }
    std::sort(written.begin(), written.end());
    const std::vector<std::uint8_t> now = trainer.Peek(region.begin, region.Length());
    // Stretches that did not change are passed over a block at a time.
    constexpr std::uint32_t kBlock = 64;
    for (std::uint32_t i = 0; i < region.Length(); ++i) {
        if (i % kBlock == 0 && i + kBlock <= region.Length() &&
            std::memcmp(&now[i], &initial[i], kBlock) == 0) {
            i += kBlock - 1;
            continue;
        }
        if (now[i] == initial[i]) continue;
        const bool wrote =
            std::binary_search(written.begin(), written.end(), std::uint64_t{i} << 8 | now[i]);
        if (!wrote) std::fprintf(stderr, "byte at %x is %02x\n", region.begin + i, now[i]);
        FUZZ_CHECK(wrote);
    }
}

}  // namespace fuzz
