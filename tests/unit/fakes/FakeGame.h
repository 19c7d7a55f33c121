#pragma once
// An in-memory game for the tests: mapped ranges, a window that is there or not, failures on
// demand, and a log of every call the trainer makes. Its threads (FakeThreads) behave as the
// platforms do at their worst, and a write to it while a thread runs rewrites the whole aligned
// 8-byte words around its bytes, as Wine's does.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "fakes/FakeMemory.h"
#include "fakes/FakeThreads.h"
#include "framework/ProcessPort.h"
#include "framework/ThreadHold.h"

class FakeGame : public tarvix::IProcessPort {
public:
    enum class CallKind {
        FindWindow,
        WindowProcessId,
        OpenProcess,
        Read,
        Write,
        ReadableRanges,
        Hold,
        Release,
        Close,
        HasExited
    };

    // What a write carried, kept by the game.
    struct Bytes {
        const std::uint8_t* first;
        std::uint32_t count;
        std::size_t size() const { return count; }
        std::uint8_t operator[](std::size_t i) const { return first[i]; }
        const std::uint8_t* begin() const { return first; }
        const std::uint8_t* end() const { return first + count; }
    };

    // Trivial, so that the log grows by one block copy: a reference walk, one value a call, makes
    // tens of thousands of calls.
    struct Call {
        CallKind kind;
        std::uint32_t address;
        std::uint32_t length;
        Bytes bytes;
        bool succeeded;
        bool held;  // the game was held still when the call came
        // The bytes of a write that reached memory, by the platform's count: all of one that
        // succeeded, and of one that failed the part a partial copy made.
        std::uint32_t written;
    };

    // A flattened write: one byte at one address, in the order they reached the game.
    struct ByteWrite {
        std::uint32_t address;
        std::uint8_t value;
        bool operator==(const ByteWrite&) const = default;
    };

    FakeGame();
    // The hold goes first: it closes its thread handles on the threads it was made over.
    ~FakeGame() override { m_hold.reset(); }
    // A game is moved only before its first hold: the hold is made over its own threads.
    FakeGame(FakeGame&&) = default;
    FakeGame& operator=(FakeGame&& other);

    // The address space.
    void Map(std::uint32_t begin, std::uint32_t length, std::uint8_t fill = 0);
    void SetUnreadable(std::uint32_t begin, std::uint32_t end);
    void SetUnwritable(std::uint32_t begin, std::uint32_t end);
    void Poke(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    void PokeDword(std::uint32_t address, std::uint32_t value);
    std::uint8_t Peek(std::uint32_t address) const;
    std::vector<std::uint8_t> Peek(std::uint32_t address, std::uint32_t length) const;
    std::uint32_t PeekDword(std::uint32_t address) const;
    // Where the next page of memory starts, at or after `address`'s page; 2^32 when none does.
    std::uint64_t NextPage(std::uint32_t address) const { return m_memory.NextPage(address); }

    // The window and process.
    void SetRunning(bool running) { m_bRunning = running; }
    void FailOpenProcess(bool fail) { m_bFailOpen = fail; }
    // After this many further calls the game's window and process are gone.
    void VanishAfterCalls(int calls) { m_nVanishAfter = calls; }
    // The nth write from now (1 = the next) fails.
    void FailNthWrite(int n) { m_nFailWriteIn = n; }
    // A write that meets an unwritable byte first writes the bytes before it, as a partial copy
    // of the platform may.
    void WritePartially(bool partial) { m_bPartialWrites = partial; }
    // A read that fails leaves junk in the buffer, as the platform's partial copy may.
    void ScribbleOnFailedReads(bool scribble) { m_bScribbleReads = scribble; }
    void RefuseHold(bool refuse) { m_bRefuseHold = refuse; }
    // Held as the trainer asked, or any of the game's threads still suspended.
    bool IsHeld() const { return TrainerHolds() || !m_threads.AllLetGo(); }
    FakeThreads& Threads() { return m_threads; }

    // A game that runs: while any of its threads runs, each call finds the dword at `address`
    // one higher, as the game's clock would leave it. GameTicks is the clock as the game keeps
    // it; a write-back that put an older value there has undone the game's change.
    void RunClock(std::uint32_t address) { m_clockAddress = address; }
    std::uint32_t GameTicks() const { return m_ticks; }
    // The nth read or write (1 = the next) made while the game is held throws.
    void ThrowOnHeldCall(int n) { m_nThrowIn = n; }
    // The game is closed and started again: a new process, with the same memory, under the same
    // window title; handles opened before refer to the ended one.
    void Restart();

    // What happened.
    const std::vector<Call>& Calls() const { return m_calls; }
    // Reads are left out of the log, for a game whose reads nobody looks at (a reference walk,
    // one value a call, makes tens of thousands).
    void LogReads(bool log) { m_bLogReads = log; }
    void ClearCalls() { m_calls.clear(); }
    int CountCalls(CallKind kind) const;
    int CrossProcessCalls() const { return static_cast<int>(m_calls.size()); }
    std::vector<ByteWrite> ByteWrites() const;
    std::uint32_t LastAccess() const { return m_lastAccess; }
    int OpenHandles() const { return m_nOpenHandles; }

    // IProcessPort
    tarvix::WindowHandle FindTopLevelWindow(const char* title) override;
    std::uint32_t WindowProcessId(tarvix::WindowHandle window) override;
    tarvix::ProcessHandle OpenProcess(std::uint32_t access, std::uint32_t processId) override;
    bool Read(tarvix::ProcessHandle process, std::uint32_t address, void* buffer,
              std::uint32_t length) override;
    bool Write(tarvix::ProcessHandle process, std::uint32_t address, const void* data,
               std::uint32_t length, std::uint32_t* pWritten = nullptr) override;
    std::vector<tarvix::MemoryRange> ReadableRanges(tarvix::ProcessHandle process,
                                                    std::uint32_t begin,
                                                    std::uint32_t end) override;
    tarvix::HoldFailure Hold(tarvix::ProcessHandle process) override;
    void Release(tarvix::ProcessHandle process) override;
    void Close(tarvix::ProcessHandle process) override;
    bool HasExited(tarvix::ProcessHandle process) override;

    static constexpr tarvix::WindowHandle kWindow = 0x1234;
    static constexpr std::uint32_t kProcessId = 4242;

private:
    bool Alive();
    // The game's own step before each call, and the throw asked for.
    void Tick();
    void EndCall();
    void StepClock();
    void MaybeThrow();
    bool TrainerHolds() const { return m_hold != nullptr && m_hold->IsHeld(); }
    void Log(CallKind kind, std::uint32_t address, std::uint32_t length, bool ok, Bytes bytes = {},
             std::uint32_t written = 0);
    bool ValidHandle(tarvix::ProcessHandle process) const;
    bool AllMapped(std::uint32_t address, std::uint32_t length, bool forWrite) const;
    void CopyOut(std::uint32_t address, std::uint8_t* out, std::uint32_t length) const;
    void WriteWholeWords(std::uint32_t address, const std::uint8_t* data, std::uint32_t length);

    // A copy of a write's bytes for the log, in blocks that never move, so that logging a
    // write costs no allocation of its own.
    Bytes KeepBytes(const void* data, std::uint32_t length);

    FakeMemory m_memory;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_logBlocks;
    std::uint8_t* m_logNext = nullptr;  // the free end of the last block
    std::uint32_t m_logFree = 0;
    bool m_bRunning = true;
    bool m_bFailOpen = false;
    int m_nVanishAfter = -1;
    int m_nFailWriteIn = 0;
    bool m_bPartialWrites = false;
    bool m_bScribbleReads = false;
    bool m_bRefuseHold = false;
    bool m_bInHold = false;  // between a Hold and its Release, held or not
    bool m_bLogReads = true;
    std::uint32_t m_clockAddress = 0;
    std::uint32_t m_ticks = 0;
    int m_nThrowIn = 0;
    std::uint32_t m_lastAccess = 0;
    int m_nOpenHandles = 0;
    std::uintptr_t m_nextHandle = 0x100;
    std::uintptr_t m_firstLiveHandle = 0x100;  // handles below it are of ended processes
    std::uint32_t m_processId = kProcessId;
    std::vector<std::uintptr_t> m_handles;
    std::vector<Call> m_calls;
    std::map<std::uintptr_t, std::uint32_t> m_access;  // by handle
    FakeThreads m_threads;
    // Made at the first hold, over m_threads, so that a fake game can be assigned afresh.
    std::unique_ptr<tarvix::CThreadHold> m_hold;
};
