#include <gtest/gtest.h>

#include <memory>

#include "fakes/GameTest.h"
#include "framework/CommandBracket.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/WriteBatch.h"
#include "messages/ParkMessage.h"

using Kind = FakeGame::CallKind;

namespace {

const char* const kWarning =
    "Rollercoaster Tycoon 2 is not running or cannot be detected!\nRun RCT2 BEFORE running the "
    "trainer.";

class GameMemoryTest : public GameTest {};

TEST_F(GameMemoryTest, RelocatesAddressesBelowTheBoundaryOnly) {
    GameDataBase = 0x00F00000;
    // The last address below the boundary, so it lands at 0x00F00000 + 0x4FFFFF = 0x013FFFFF;
    // 0x500000 is the first one left alone.
    game.Map(0x00F00000 + 0x4FFFFF, 1, 0xAB);
    game.Map(0x500000, 4, 0xCD);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    game.ClearCalls();

    EXPECT_EQ(memory.ReadByte(0x4FFFFF), 0xAB);
    EXPECT_EQ(game.Calls().back().address, 0x00F00000u + 0x4FFFFF);
    EXPECT_EQ(memory.ReadDword(0x500000), 0xCDCDCDCDu);
    EXPECT_EQ(game.Calls().back().address, 0x500000u);
    EXPECT_TRUE(memory.WriteByte(0x4FFFFF, 7));
    EXPECT_EQ(game.Peek(0x00F00000 + 0x4FFFFF), 7);
}

TEST_F(GameMemoryTest, ValuesAreLittleEndianAndFailedReadsGiveZero) {
    GameDataBase = 0x01000000;
    game.Map(0x01000000, 0x100);
    game.Poke(0x01000010, {0x78, 0x56, 0x34, 0x12});
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));

    EXPECT_EQ(memory.ReadWord(0x10), 0x5678);
    EXPECT_EQ(memory.ReadDword(0x10), 0x12345678u);
    EXPECT_TRUE(memory.WriteWord(0x20, 0xBEEF));
    EXPECT_TRUE(memory.WriteDword(0x22, 0x01020304));
    // The word at 0x20 and the dword at 0x22 touch, so six bytes show both, each low byte first.
    EXPECT_EQ(game.Peek(0x01000020, 6), (std::vector<std::uint8_t>{0xEF, 0xBE, 4, 3, 2, 1}));

    // A dword that runs off the mapped range fails whole.
    EXPECT_EQ(memory.ReadDword(0xFE), 0u);
    // 0xFE + 4 is 0x102, two bytes past the 0x100 that are mapped.
    EXPECT_FALSE(memory.WriteDword(0xFE, 1));
}

TEST_F(GameMemoryTest, UnattachedInstanceMakesNoCall) {
    // Filled with 0x11, so the zeros below come from the missing attachment and not from empty
    // memory.
    game.Map(0x500000, 16, 0x11);
    CGameMemory memory;
    EXPECT_EQ(memory.ReadByte(0x500000), 0);
    EXPECT_EQ(memory.ReadWord(0x500000), 0);
    EXPECT_EQ(memory.ReadDword(0x500000), 0u);
    EXPECT_FALSE(memory.WriteByte(0x500000, 1));
    EXPECT_FALSE(memory.WriteWord(0x500000, 1));
    EXPECT_FALSE(memory.WriteDword(0x500000, 1));
    std::uint8_t data[2] = {1, 2};
    EXPECT_FALSE(memory.WriteBytes(0x500000, data, 2));
    EXPECT_EQ(memory.ReadBlock(0x500000, 16).Byte(0x500000), 0);
    EXPECT_EQ(game.CrossProcessCalls(), 0);
}

TEST_F(GameMemoryTest, AttachesOnceWithTheRightsItUsesAndClosesOnDestruction) {
    {
        CGameMemory memory;
        EXPECT_TRUE(memory.EnsureAttached(true));
        EXPECT_TRUE(memory.EnsureAttached(true));
        EXPECT_EQ(game.CountCalls(Kind::OpenProcess), 1);
        // Read, write, operation, query and synchronize: not all access rights (0x1F0FFF).
        EXPECT_EQ(game.LastAccess(), 0x100438u);
        EXPECT_EQ(game.OpenHandles(), 1);
    }
    EXPECT_EQ(game.OpenHandles(), 0);
    EXPECT_TRUE(shell.messages.empty());
}

// Each thread by its own suspend, every one waited for; holds nest, and the game is let go at
// the outermost release.
TEST_F(GameMemoryTest, HoldsEveryThreadByItsOwnSuspendAndNests) {
    game.Map(0x500000, 8);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(true));
    {
        CGameHold outer(memory);
        ASSERT_TRUE(outer.IsHeld());
        for (const FakeThreads::Thread& thread : game.Threads().Threads()) {
            EXPECT_EQ(thread.suspends, 1);
            EXPECT_TRUE(thread.stopped);
        }
        {
            CGameHold inner(memory);
            EXPECT_TRUE(inner.IsHeld());
        }
        EXPECT_TRUE(game.IsHeld());
        EXPECT_TRUE(memory.WriteByte(AbsoluteAddress{0x500000}, 7));
    }
    EXPECT_FALSE(game.IsHeld());
    EXPECT_EQ(game.CountCalls(Kind::Hold), 1);
    EXPECT_EQ(game.CountCalls(Kind::Release), 1);
    EXPECT_TRUE(game.Threads().AllLetGo());
    // Kept for the next hold: one handle a thread of the game.
    EXPECT_EQ(game.Threads().OpenThreadHandles(), game.Threads().LiveGameThreads());
    EXPECT_TRUE(shell.messages.empty());
}

// Inside a command the hold lasts from its first write to its end: a local accessor's edit and
// the confirmation posted through theGameMemory go out in one hold, which the local accessor's
// end does not end; a message box lets go first, and so does the end of a dialog's control.
TEST_F(GameMemoryTest, ACommandAndItsConfirmationGoOutInOneHold) {
    game.Map(0x500000, 0x1000);
    GameDataBase = 0;
    const struct {
        const char* name;
        bool boxBetween;
        bool innerCommand;  // the edit made by a dialog's control inside the command
        int holds;
    } cases[] = {
        {"edit, then its news", false, false, 1},
        {"a box between them", true, false, 2},
        {"the edit in a dialog's control", false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobalGameMemory();
        ASSERT_TRUE(theGameMemory.EnsureAttached(false));
        game.ClearCalls();
        {
            tarvix::CCommandBracket command;
            {
                std::unique_ptr<tarvix::CCommandBracket> control;
                if (c.innerCommand) control = std::make_unique<tarvix::CCommandBracket>();
                CGameMemory local;
                ASSERT_TRUE(local.EnsureAttached(false));
                EXPECT_TRUE(local.WriteByte(AbsoluteAddress{0x500000}, 1));
                EXPECT_TRUE(local.WriteByte(AbsoluteAddress{0x500008}, 2));
            }
            if (c.boxBetween) tarvix::ShowMessage("a box", "Warning", tarvix::MessageIcon::Exclamation);
            EXPECT_EQ(game.IsHeld(), !c.boxBetween && !c.innerCommand);
            EXPECT_TRUE(theGameMemory.WriteByte(AbsoluteAddress{0x500010}, 3));
            EXPECT_TRUE(game.IsHeld());
        }
        EXPECT_FALSE(game.IsHeld());
        EXPECT_FALSE(CGameHold::IsKept());
        EXPECT_EQ(game.CountCalls(Kind::Hold), c.holds);
        EXPECT_EQ(game.CountCalls(Kind::Release), c.holds);
        for (const FakeGame::Call& call : game.Calls()) {
            if (call.kind == Kind::Write) {
                EXPECT_TRUE(call.held);
            }
        }
    }
    shell.messages.clear();
}

// Outside a command each write holds and lets go on its own.
TEST_F(GameMemoryTest, OutsideACommandEachWriteHoldsOnItsOwn) {
    game.Map(0x500000, 0x100);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    game.ClearCalls();
    EXPECT_TRUE(memory.WriteByte(AbsoluteAddress{0x500000}, 1));
    EXPECT_TRUE(memory.WriteByte(AbsoluteAddress{0x500008}, 2));
    EXPECT_EQ(game.CountCalls(Kind::Hold), 2);
    EXPECT_FALSE(game.IsHeld());
}

TEST_F(GameMemoryTest, DestroyingAnUnattachedInstanceClosesNothing) {
    game.SetRunning(false);
    { CGameMemory memory; }
    EXPECT_EQ(game.CountCalls(Kind::Close), 0);
}

TEST_F(GameMemoryTest, SilentAttachWithoutTheGameChangesNothingAndCanSucceedLater) {
    game.SetRunning(false);
    CGameMemory memory;
    EXPECT_FALSE(memory.EnsureAttached(false));
    EXPECT_FALSE(memory.IsAttached());
    EXPECT_FALSE(memory.IsQuitting());
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(shell.quitCodes.empty());

    game.SetRunning(true);
    // The earlier failure is not remembered: the same instance attaches as soon as the game runs.
    EXPECT_TRUE(memory.EnsureAttached(false));
    EXPECT_TRUE(memory.IsAttached());
}

TEST_F(GameMemoryTest, WarnedAttachOnALocalInstanceWarnsAndQuitsWithCodeOne) {
    game.SetRunning(false);
    CGameMemory memory;
    EXPECT_FALSE(memory.EnsureAttached(true));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, kWarning);
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    EXPECT_EQ(shell.messages[0].icon, tarvix::MessageIcon::Exclamation);
    // Before discovery has run, a warned attach that fails also asks the trainer to quit; the next
    // test sets the initialized mark, and then the same failure only warns.
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
    EXPECT_TRUE(memory.IsQuitting());
}

TEST_F(GameMemoryTest, WarnedAttachAfterDiscoveryOnlyWarns) {
    game.SetRunning(false);
    theGameMemory.SetInitialized(1);
    EXPECT_FALSE(theGameMemory.EnsureAttached(true));
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.quitCodes.empty());
    EXPECT_FALSE(theGameMemory.IsQuitting());
}

TEST_F(GameMemoryTest, WindowWithoutAnOpenableProcessCountsAsNotRunning) {
    // The game's window is there but its process cannot be opened; the result is the same warning
    // and quit as with no game.
    game.FailOpenProcess(true);
    CGameMemory memory;
    EXPECT_FALSE(memory.EnsureAttached(true));
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
}

TEST_F(GameMemoryTest, OpenGameProcessLeavesTheInstanceUnattached) {
    CGameMemory memory;
    tarvix::ProcessHandle handle = memory.OpenGameProcess();
    EXPECT_NE(handle, 0u);
    EXPECT_FALSE(memory.IsAttached());
    EXPECT_EQ(game.OpenHandles(), 1);
    // The handle belongs to the caller: the instance does not keep it, so its destructor would not
    // close it.
    game.Close(handle);
    game.SetRunning(false);
    EXPECT_EQ(memory.OpenGameProcess(), 0u);
}

TEST_F(GameMemoryTest, CommandFailureShowsTheErrorBoxAndKeepsRunning) {
    CGameMemory memory;
    memory.ReportCommandFailure(false);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Cannot Execute Command\nPlease Restart RCT and the Trainer");
    EXPECT_EQ(shell.messages[0].caption, "Error");
    EXPECT_EQ(shell.messages[0].icon, tarvix::MessageIcon::Stop);
    EXPECT_TRUE(shell.quitCodes.empty());
}

TEST_F(GameMemoryTest, AVanishedGameFailsReadsAndWritesThroughTheOldHandle) {
    GameDataBase = 0x01000000;
    game.Map(0x01000000, 0x100, 0x5A);
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    // Zero calls are let through: the process is gone from the next access on, while the instance
    // still holds its handle.
    game.VanishAfterCalls(0);
    EXPECT_EQ(theGameMemory.ReadByte(0x10), 0);
    EXPECT_FALSE(theGameMemory.WriteByte(0x10, 1));
    // Not still attached to the ended process: there is no game to attach to.
    EXPECT_FALSE(theGameMemory.EnsureAttached(false));
    EXPECT_FALSE(theGameMemory.IsAttached());
    // EnsureAttached noticed the dead process and closed the stale handle, instead of reporting
    // success from it.
    EXPECT_EQ(game.OpenHandles(), 0);
}

TEST_F(GameMemoryTest, BlockReadTakesOneCallAndZeroesWhatIsUnreadable) {
    GameDataBase = 0x01000000;
    game.Map(0x01000000, 0x3000, 0x22);
    game.SetUnreadable(0x01001000, 0x01001800);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));

    game.ClearCalls();
    CMemorySnapshot whole = memory.ReadBlock(0x0, 0x1000);
    EXPECT_EQ(game.CrossProcessCalls(), 1);
    EXPECT_EQ(whole.Dword(0xFFC), 0x22222222u);

    game.ClearCalls();
    game.ScribbleOnFailedReads(true);  // what the failed read left is cleared
    CMemorySnapshot holed = memory.ReadBlock(0x0, 0x4000);
    EXPECT_LE(game.CrossProcessCalls(), 4);  // the failed read, the range list, two pieces
    EXPECT_EQ(holed.Byte(0xFFF), 0x22);
    EXPECT_EQ(holed.Byte(0x1000), 0);
    EXPECT_EQ(holed.Byte(0x1800), 0x22);
    EXPECT_EQ(holed.Byte(0x3000), 0);   // beyond the mapping
    EXPECT_EQ(holed.Dword(0xFFE), 0u);  // a dword across the hole reads as a failed read
    EXPECT_EQ(*holed.Data(0x1000), 0);  // the copy's own bytes, as the scans see them
    EXPECT_EQ(*holed.Data(0x3FFF), 0);
    EXPECT_TRUE(holed.IsReadable(0x1800, 0x800));
    EXPECT_FALSE(holed.IsReadable(0x17FF, 2));
}

TEST_F(GameMemoryTest, BlockReadAcrossTheBoundaryRelocatesEachSide) {
    GameDataBase = 0x01000000;
    game.Map(0x01000000 + 0x4FFFF0, 0x10, 0x33);
    game.Map(0x500000, 0x10, 0x44);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    // Sixteen bytes on each side: 0x4FFFF0 to 0x4FFFFF come from 0x014FFFF0 on, the rest from
    // 0x500000 itself.
    CMemorySnapshot block = memory.ReadBlock(0x4FFFF0, 0x20);
    EXPECT_EQ(block.Byte(0x4FFFFF), 0x33);
    EXPECT_EQ(block.Byte(0x500000), 0x44);
}

// What the scan finds is absolute: used as it is wherever it lies, below the boundary too. A
// plain address keeps the relocation rule.
TEST_F(GameMemoryTest, AbsoluteAddressesAreNeverRelocated) {
    GameDataBase = 0x01000000;
    for (std::uint32_t at : {0x400000u, 0x4A0000u, 0x4FFFF0u, 0x500000u, 0x9A9800u}) {
        // The same addresses exist twice, 0x11 at the address itself and 0x22 at base plus
        // address, so the value read tells which one was used.
        game.Map(at, 8, 0x11);
        game.Map(0x01000000 + at, 8, 0x22);
    }
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    const struct {
        std::uint32_t address;
        std::uint32_t relocatedTo;
    } cases[] = {
        {0x400000, 0x01400000}, {0x4A0000, 0x014A0000}, {0x4FFFF0, 0x014FFFF0},
        {0x500000, 0x500000},   {0x9A9800, 0x9A9800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const AbsoluteAddress absolute{c.address};
        EXPECT_EQ(memory.ReadDword(absolute), 0x11111111u);
        EXPECT_EQ(memory.ReadByte(absolute + 1), 0x11);
        EXPECT_EQ(memory.ReadWord(c.address), c.relocatedTo == c.address ? 0x1111 : 0x2222);
        game.ClearCalls();
        EXPECT_TRUE(memory.WriteByte(absolute, 0xA1));
        // 0xA3A2 goes in low byte first, so the three absolute writes leave A1 A2 A3 A4 A5 without
        // a gap.
        EXPECT_TRUE(memory.WriteWord(absolute + 1, 0xA3A2));
        std::uint8_t more[2] = {0xA4, 0xA5};
        EXPECT_TRUE(memory.WriteBytes(absolute + 3, more, 2));
        EXPECT_TRUE(memory.WriteByte(c.address + 7, 0xB7));
        EXPECT_EQ(game.Peek(c.address, 5),
                  (std::vector<std::uint8_t>{0xA1, 0xA2, 0xA3, 0xA4, 0xA5}));
        EXPECT_EQ(game.Peek(c.relocatedTo + 7), 0xB7);
        std::uint8_t code[5] = {};
        EXPECT_TRUE(memory.ReadBytes(absolute, code, 5));
        EXPECT_EQ(code[4], 0xA5);
    }
    std::uint8_t missing[4] = {1, 2, 3, 4};
    EXPECT_FALSE(memory.ReadBytes(AbsoluteAddress{0x4A0006}, missing, 4));  // runs off the map
    EXPECT_EQ(missing[0], 0);
}

TEST_F(GameMemoryTest, ABatchKeepsAbsoluteWritesApartFromRelativeOnes) {
    GameDataBase = 0x01000000;
    game.Map(0x4A0000, 0x10, 0x11);
    game.Map(0x014A0000, 0x10, 0x22);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    game.ClearCalls();
    CWriteBatch batch;
    batch.AddByte(AbsoluteAddress{0x4A0000}, 1);
    batch.AddByte(AbsoluteAddress{0x4A0001}, 2);
    batch.AddByte(0x4A0002, 3);  // relative: the data area's copy of that address
    ASSERT_TRUE(batch.Commit(memory));
    // The two neighbouring absolute bytes go out as one write. 0x4A0002 follows them in number but
    // lies at 0x014A0002 in the game, so it needs its own.
    EXPECT_EQ(game.CountCalls(Kind::Write), 2);
    EXPECT_EQ(game.Peek(0x4A0000, 3), (std::vector<std::uint8_t>{1, 2, 0x11}));
    EXPECT_EQ(game.Peek(0x014A0000, 3), (std::vector<std::uint8_t>{0x22, 0x22, 3}));
}

// The game closed and started again: theGameMemory finds the new process and the next post
// reaches it; the discovered base stays.
TEST_F(GameMemoryTest, ARestartedGameIsFoundAgain) {
    MapDataArea(0x01000000);
    // Marks discovery as done, so that the later failed attach warns without quitting.
    theGameMemory.SetInitialized(1);
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    game.Restart();
    EXPECT_EQ(theGameMemory.ReadByte(0x10), 0) << "the old handle is of the ended process";
    // Posting attaches again by itself; the caller does nothing after a restart.
    PostParkMessage("Park Modified");
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(game.Peek(0x01000000 + 0x4643B9, 13),
              (std::vector<std::uint8_t>{'P', 'a', 'r', 'k', ' ', 'M', 'o', 'd', 'i', 'f', 'i', 'e',
                                         'd'}));
    EXPECT_EQ(game.OpenHandles(), 1) << "the old handle was closed";
    EXPECT_EQ(GameDataBase, 0x01000000u);

    // Closed for good: the not-running warning, and no quitting after discovery.
    game.SetRunning(false);
    EXPECT_FALSE(theGameMemory.EnsureAttached(true));
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, kWarning);
    EXPECT_TRUE(shell.quitCodes.empty());
    game.Restart();
    EXPECT_TRUE(theGameMemory.EnsureAttached(true));
    EXPECT_EQ(shell.messages.size(), 1u);
}

// The two pieces of a block across the boundary lie far apart in the game: no range runs across
// the seam, and a value that starts below it reads on from its relocated start, as a single read
// of it gives.
TEST_F(GameMemoryTest, ASnapshotNeverJoinsMemoryAcrossTheBoundary) {
    GameDataBase = 0x01000000;
    // Maps 0x20 bytes, 0x10 more than lie below the seam, because a dword at 0x4FFFFE is read on
    // at 0x01500000 and not at 0x500000.
    game.Map(0x01000000 + 0x4FFFF0, 0x20, 0x33);
    game.Map(0x500000, 0x10, 0x44);
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    CMemorySnapshot block = memory.ReadBlock(0x4FFFF0, 0x20);
    EXPECT_FALSE(block.IsReadable(0x4FFFF0, 0x20));
    EXPECT_TRUE(block.IsReadable(0x4FFFF0, 0x10));
    EXPECT_TRUE(block.IsReadable(0x500000, 0x10));
    // 0x4FFFFC ends just at the seam, the next three cross it by one, two and three bytes, and
    // 0x500000 starts after it.
    for (std::uint32_t at : {0x4FFFFCu, 0x4FFFFDu, 0x4FFFFEu, 0x4FFFFFu, 0x500000u}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(block.Dword(at), memory.ReadDword(at));
        EXPECT_EQ(block.Word(at), memory.ReadWord(at));
        EXPECT_EQ(block.Byte(at), memory.ReadByte(at));
    }
    // A write that starts below the seam lands where a single write puts it.
    ASSERT_TRUE(memory.WriteDword(0x4FFFFE, 0x0A0B0C0D));
    // The same bytes as the dword, low byte first, are put into the copy. Two of them lie past the
    // seam, yet 0x500000 keeps 0x44, since they belong to the relocated side.
    block.Apply(0x4FFFFE, "\x0D\x0C\x0B\x0A", 4);
    EXPECT_EQ(block.Dword(0x4FFFFE), memory.ReadDword(0x4FFFFE));
    EXPECT_EQ(block.Byte(0x500000), 0x44);
}

TEST_F(GameMemoryTest, NoSnapshotExceedsTheSixteenMegabytesTheDataCanSpan) {
    // One byte over the limit. A debug build must die here; with NDEBUG the macro just runs the
    // statement, and the size must then be cut to 0x1000000.
    EXPECT_DEBUG_DEATH(
        {
            CMemorySnapshot huge(0x400000, 0x1000001);
            EXPECT_EQ(huge.End() - huge.Begin(), 0x1000000u);
        },
        "");
    CMemorySnapshot whole(0x400000, 0x1000000);
    EXPECT_EQ(whole.End() - whole.Begin(), 0x1000000u);
}

}  // namespace
