/*
 * Answers the trainer's process calls from memory held in the test. Most calls first let the
 * game's clock step, then ask Alive, which uses up one of the calls left before the game vanishes,
 * then check the handle and the addresses, do their work and log the result. Read and Write also
 * give suspended threads their chance to stop before the call is logged. The thread state decides
 * when the clock moves, how a write reaches memory and whether a call is logged as held. Hold and
 * Release must come in pairs, even when the hold fails.
 */
#include "fakes/FakeGame.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

static_assert(std::is_trivial_v<FakeGame::Call>, "the log grows by one block copy");

FakeGame::FakeGame() = default;

// Destroys this game and builds it again in place from the other one. The check looks at whether a
// hold was ever made, not whether one is in force, because m_hold refers to the other game's
// m_threads for as long as it exists.
FakeGame& FakeGame::operator=(FakeGame&& other) {
    if (this == &other) return *this;
    if (other.m_hold != nullptr) throw std::logic_error("a fake game moved after its first hold");
    this->~FakeGame();
    new (this) FakeGame(std::move(other));
    return *this;
}

// The count is kept in m_ticks and written out little-endian, never read back from memory. An
// older value put there by a write-back therefore lasts only until the next step, so a test has to
// compare before then. An address of 0 means no clock.
void FakeGame::StepClock() {
    if (m_clockAddress == 0 || !m_bRunning) return;
    ++m_ticks;
    const std::uint8_t clock[4] = {
        static_cast<std::uint8_t>(m_ticks), static_cast<std::uint8_t>(m_ticks >> 8),
        static_cast<std::uint8_t>(m_ticks >> 16), static_cast<std::uint8_t>(m_ticks >> 24)};
    m_memory.Overwrite(m_clockAddress, clock, 4);
}

// Each call asks the cheap questions first: a reference walk, one value a call, makes tens of
// thousands.
void FakeGame::Tick() {
    if (m_clockAddress != 0 && m_threads.AnyGameThreadFree()) StepClock();
}

// A thread counts here only between its suspension and its stop, so the clock has to step before
// StopSuspended ends that state. One call can step the clock both here and in Tick.
void FakeGame::EndCall() {
    // A thread that was suspended but had not stopped yet ran on during the call.
    if (m_clockAddress != 0 && m_threads.AnyGameThreadStopping()) StepClock();
    m_threads.StopSuspended();
}

// Counts held calls only: with 2, the first held read or write passes and the second throws, after
// which the count rests at 0. It runs before Alive and Log, so a call that throws is not logged
// and uses up none of the calls before vanishing.
void FakeGame::MaybeThrow() {
    if (m_nThrowIn == 0 || !TrainerHolds()) return;
    if (--m_nThrowIn == 0) throw std::runtime_error("the fake game throws while held");
}

void FakeGame::Map(std::uint32_t begin, std::uint32_t length, std::uint8_t fill) {
    m_memory.Map(begin, length, fill);
}

void FakeGame::SetUnreadable(std::uint32_t begin, std::uint32_t end) {
    m_memory.AddFlag(begin, end, FakeMemory::kUnreadable);
}

void FakeGame::SetUnwritable(std::uint32_t begin, std::uint32_t end) {
    m_memory.AddFlag(begin, end, FakeMemory::kUnwritable);
}

void FakeGame::Poke(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    m_memory.Poke(address, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void FakeGame::PokeDword(std::uint32_t address, std::uint32_t value) {
    Poke(address, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

std::uint8_t FakeGame::Peek(std::uint32_t address) const { return m_memory.Peek(address); }

std::vector<std::uint8_t> FakeGame::Peek(std::uint32_t address, std::uint32_t length) const {
    std::vector<std::uint8_t> bytes(length);
    m_memory.CopyOut(address, bytes.data(), length);
    return bytes;
}

std::uint32_t FakeGame::PeekDword(std::uint32_t address) const {
    std::uint8_t b[4];
    m_memory.CopyOut(address, b, 4);
    // The top byte is widened to unsigned first, since a byte of 0x80 or more shifted by 24 does
    // not fit a signed int.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

int FakeGame::CountCalls(CallKind kind) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [kind](const Call& c) { return c.kind == kind; }));
}

// Failed writes are left out even when a partial copy reached memory; Call::written tells of
// those. The neighbouring bytes that WriteWholeWords puts back are not listed either.
std::vector<FakeGame::ByteWrite> FakeGame::ByteWrites() const {
    std::size_t bytes = 0;
    for (const Call& call : m_calls) {
        if (call.kind == CallKind::Write && call.succeeded) bytes += call.bytes.size();
    }
    std::vector<ByteWrite> writes;
    writes.reserve(bytes);
    for (const Call& call : m_calls) {
        if (call.kind != CallKind::Write || !call.succeeded) continue;
        for (std::size_t i = 0; i < call.bytes.size(); ++i) {
            writes.push_back({call.address + static_cast<std::uint32_t>(i), call.bytes[i]});
        }
    }
    return writes;
}

// Changes state, so a port call must ask it once and ask it first, before any test that could cut
// the expression short. With 2 calls left, two calls find the game and the third finds it gone; -1
// never runs out.
bool FakeGame::Alive() {
    if (m_nVanishAfter == 0) m_bRunning = false;
    if (m_nVanishAfter > 0) --m_nVanishAfter;
    return m_bRunning;
}

void FakeGame::Log(CallKind kind, std::uint32_t address, std::uint32_t length, bool ok, Bytes bytes,
                   std::uint32_t written) {
    const bool held = TrainerHolds() && !m_threads.AnyGameThreadRunning();
    m_calls.push_back({kind, address, length, bytes, ok, held, written});
}

// Hands out pieces of the last block. A write that does not fit starts a new block and abandons
// the rest of the old one; 70000 bytes get a block of exactly that size. Growing m_logBlocks moves
// the pointers but not the arrays, so logged bytes stay where they are.
FakeGame::Bytes FakeGame::KeepBytes(const void* data, std::uint32_t length) {
    constexpr std::uint32_t kBlock = 64 * 1024;
    if (length == 0) return {nullptr, 0};
    if (length > m_logFree) {
        const std::uint32_t size = std::max(length, kBlock);
        m_logBlocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size));
        m_logNext = m_logBlocks.back().get();
        m_logFree = size;
    }
    std::uint8_t* kept = m_logNext;
    FakeMemory::Copy(kept, static_cast<const std::uint8_t*>(data), length);
    m_logNext += length;
    m_logFree -= length;
    return {kept, length};
}

bool FakeGame::ValidHandle(tarvix::ProcessHandle process) const {
    if (process < m_firstLiveHandle) return false;
    // The handle opened last is the one nearly every call comes with.
    return (!m_handles.empty() && m_handles.back() == process) ||
           std::find(m_handles.begin(), m_handles.end(), process) != m_handles.end();
}

void FakeGame::Restart() {
    m_bRunning = true;
    // Handles are numbered upwards, so raising the floor ends all earlier ones at once: after
    // 0x100 and 0x101, the first live handle is 0x102. The old ones still count as open until they
    // are closed.
    m_firstLiveHandle = m_nextHandle;
    ++m_processId;
}

bool FakeGame::AllMapped(std::uint32_t address, std::uint32_t length, bool forWrite) const {
    return m_memory.AllMapped(address, length,
                              forWrite ? FakeMemory::kUnwritable : FakeMemory::kUnreadable);
}

void FakeGame::CopyOut(std::uint32_t address, std::uint8_t* out, std::uint32_t length) const {
    m_memory.CopyOut(address, out, length);
}

// As Wine writes to a running process: each aligned 8-byte word around the bytes is read, the
// bytes are put in and the word is written back, so that what the game changed in the word
// meanwhile is put back.
void FakeGame::WriteWholeWords(std::uint32_t address, const std::uint8_t* data,
                               std::uint32_t length) {
    // Four bytes at 0x1006 widen to 0x1000 up to 0x1010, two words. The end is kept in 64 bits
    // because it can be 2^32.
    const std::uint32_t first = address & ~7u;
    const std::uint64_t end = (static_cast<std::uint64_t>(address) + length + 7) & ~7ull;
    const auto words = static_cast<std::uint32_t>(end - first);
    if (end > 0x100000000ull || !AllMapped(first, words, true)) {
        m_memory.Overwrite(address, data, length);
        return;
    }
    std::vector<std::uint8_t> copy(words);
    CopyOut(first, copy.data(), words);
    // If the clock lies in these words but outside the data, a copy holding 5 is written back over
    // the 6 stored here, while GameTicks stays at 6.
    StepClock();  // the game runs on between the read and the write
    std::copy_n(data, length, copy.begin() + (address - first));
    m_memory.Overwrite(first, copy.data(), words);
}

tarvix::WindowHandle FakeGame::FindTopLevelWindow(const char* title) {
    Tick();
    bool alive = Alive();
    bool found = alive && std::strcmp(title, "Rollercoaster Tycoon 2") == 0;
    Log(CallKind::FindWindow, 0, 0, found);
    return found ? kWindow : 0;
}

std::uint32_t FakeGame::WindowProcessId(tarvix::WindowHandle window) {
    bool ok = Alive() && window == kWindow;
    Log(CallKind::WindowProcessId, 0, 0, ok);
    return ok ? m_processId : 0;
}

tarvix::ProcessHandle FakeGame::OpenProcess(std::uint32_t access, std::uint32_t processId) {
    Tick();
    bool ok = Alive() && !m_bFailOpen && processId == m_processId;
    m_lastAccess = access;
    Log(CallKind::OpenProcess, access, 0, ok);
    if (!ok) return 0;
    m_handles.push_back(m_nextHandle);
    m_access[m_nextHandle] = access;
    ++m_nOpenHandles;
    return m_nextHandle++;
}

bool FakeGame::Read(tarvix::ProcessHandle process, std::uint32_t address, void* buffer,
                    std::uint32_t length) {
    Tick();
    MaybeThrow();
    bool ok = Alive() && ValidHandle(process) && AllMapped(address, length, false);
    if (ok) {
        CopyOut(address, static_cast<std::uint8_t*>(buffer), length);
    } else if (m_bScribbleReads) {
        std::memset(buffer, 0xA5, length);
    }
    EndCall();
    if (m_bLogReads) Log(CallKind::Read, address, length, ok);
    return ok;
}

bool FakeGame::Write(tarvix::ProcessHandle process, std::uint32_t address, const void* data,
                     std::uint32_t length, std::uint32_t* pWritten) {
    Tick();
    MaybeThrow();
    bool ok = Alive() && ValidHandle(process) && AllMapped(address, length, true);
    if (m_nFailWriteIn > 0 && --m_nFailWriteIn == 0) ok = false;
    const auto* in = static_cast<const std::uint8_t*>(data);
    std::uint32_t written = ok ? length : 0;
    // Reads m_bRunning because a second Alive would use up another call. If the sixth of eight
    // bytes is unwritable, five are written.
    if (!ok && m_bPartialWrites && m_bRunning && ValidHandle(process)) {
        written = m_memory.MappedRun(address, length, FakeMemory::kUnwritable);
    }
    if (ok && m_clockAddress != 0 && m_threads.AnyGameThreadFree()) {
        WriteWholeWords(address, in, length);
    } else {
        m_memory.Overwrite(address, in, written);
    }
    if (pWritten != nullptr) *pWritten = written;
    EndCall();
    Log(CallKind::Write, address, length, ok, KeepBytes(in, length), written);
    return ok;
}

std::vector<tarvix::MemoryRange> FakeGame::ReadableRanges(tarvix::ProcessHandle process,
                                                          std::uint32_t begin, std::uint32_t end) {
    Tick();
    std::vector<tarvix::MemoryRange> ranges;
    bool ok = Alive() && ValidHandle(process);
    // Unwritable bytes stand for pages of another protection: a range ends where writability
    // changes, as it does where the platform's protection does.
    if (ok) ranges = m_memory.ReadableRanges(begin, end);
    Log(CallKind::ReadableRanges, begin, end - begin, ok);
    return ranges;
}

tarvix::HoldFailure FakeGame::Hold(tarvix::ProcessHandle process) {
    Tick();
    m_threads.processIdOf = [this](tarvix::ProcessHandle p) {
        return ValidHandle(p) ? m_processId : 0;
    };
    if (m_hold == nullptr) m_hold = std::make_unique<tarvix::CThreadHold>(m_threads);
    // Holds do not nest in the port: the trainer keeps the one count.
    if (m_bInHold) throw std::logic_error("a hold of the fake game made inside another");
    // Set before the outcome is known, so a refused hold needs its Release too.
    m_bInHold = true;
    tarvix::HoldFailure failure = tarvix::HoldFailure::kRefused;
    if (!Alive() || !ValidHandle(process)) {
        failure = tarvix::HoldFailure::kNoProcess;
    } else if (!m_bRefuseHold) {
        failure = m_hold->Hold(process);
    }
    Log(CallKind::Hold, 0, 0, failure == tarvix::HoldFailure::kNone);
    return failure;
}

void FakeGame::Release(tarvix::ProcessHandle process) {
    // The game's threads run again even when it has vanished meanwhile.
    bool ok = ValidHandle(process) && TrainerHolds();
    m_bInHold = false;
    if (m_hold != nullptr) m_hold->Release();
    Log(CallKind::Release, 0, 0, ok);
}

void FakeGame::Close(tarvix::ProcessHandle process) {
    // Searches the whole list instead of asking ValidHandle, so that handles from before a Restart
    // can still be closed.
    auto it = std::find(m_handles.begin(), m_handles.end(), process);
    bool ok = it != m_handles.end();
    if (ok) {
        m_handles.erase(it);
        --m_nOpenHandles;
    }
    Log(CallKind::Close, 0, 0, ok);
}

bool FakeGame::HasExited(tarvix::ProcessHandle process) {
    Tick();
    bool exited = !Alive() || !ValidHandle(process);
    Log(CallKind::HasExited, 0, 0, !exited);
    return exited;
}
