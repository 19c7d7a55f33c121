#include "fakes/FakeGame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
constexpr std::uint32_t kProcessSuspendResume = 0x0800;
constexpr std::uint8_t kMapped = 1;
constexpr std::uint8_t kUnreadable = 2;
constexpr std::uint8_t kUnwritable = 4;
}  // namespace

FakeGame::FakeGame() = default;

void FakeGame::StepClock() {
    if (m_clockAddress == 0 || !m_bRunning) return;
    ++m_ticks;
    for (std::uint32_t i = 0; i < 4; ++i) {
        if (Chunk* chunk = FindChunk(m_clockAddress + i)) {
            chunk->bytes[(m_clockAddress + i) % kChunk] =
                static_cast<std::uint8_t>(m_ticks >> (8 * i));
        }
    }
}

void FakeGame::Tick() {
    if (m_threads.AnyGameThreadFree()) StepClock();
}

void FakeGame::EndCall() {
    // A thread that was suspended but had not stopped yet ran on during the call.
    if (m_threads.AnyGameThreadStopping()) StepClock();
    m_threads.StopSuspended();
}

void FakeGame::MaybeThrow() {
    if (!TrainerHolds() || m_nThrowIn == 0) return;
    if (--m_nThrowIn == 0) throw std::runtime_error("the fake game throws while held");
}

FakeGame::Chunk* FakeGame::FindChunk(std::uint32_t address) {
    auto it = m_chunks.find(address / kChunk);
    return it == m_chunks.end() ? nullptr : &it->second;
}

const FakeGame::Chunk* FakeGame::FindChunk(std::uint32_t address) const {
    auto it = m_chunks.find(address / kChunk);
    return it == m_chunks.end() ? nullptr : &it->second;
}

FakeGame::Chunk& FakeGame::MakeChunk(std::uint32_t address) { return m_chunks[address / kChunk]; }

void FakeGame::Map(std::uint32_t begin, std::uint32_t length, std::uint8_t fill) {
    std::uint64_t end = static_cast<std::uint64_t>(begin) + length;
    for (std::uint64_t a = begin; a < end;) {
        Chunk& chunk = MakeChunk(static_cast<std::uint32_t>(a));
        std::uint64_t stop = std::min<std::uint64_t>(end, (a / kChunk + 1) * kChunk);
        std::fill(chunk.bytes.begin() + a % kChunk, chunk.bytes.begin() + (stop - 1) % kChunk + 1,
                  fill);
        std::fill(chunk.flags.begin() + a % kChunk, chunk.flags.begin() + (stop - 1) % kChunk + 1,
                  kMapped);
        a = stop;
    }
}

void FakeGame::SetUnreadable(std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t a = begin; a < end; ++a) {
        if (Chunk* chunk = FindChunk(a)) chunk->flags[a % kChunk] |= kUnreadable;
    }
}

void FakeGame::SetUnwritable(std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t a = begin; a < end; ++a) {
        if (Chunk* chunk = FindChunk(a)) chunk->flags[a % kChunk] |= kUnwritable;
    }
}

void FakeGame::Poke(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::uint32_t a = address + static_cast<std::uint32_t>(i);
        Chunk& chunk = MakeChunk(a);
        chunk.bytes[a % kChunk] = bytes[i];
        chunk.flags[a % kChunk] |= kMapped;
    }
}

void FakeGame::PokeDword(std::uint32_t address, std::uint32_t value) {
    Poke(address, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

std::uint8_t FakeGame::Peek(std::uint32_t address) const {
    const Chunk* chunk = FindChunk(address);
    return chunk == nullptr ? 0 : chunk->bytes[address % kChunk];
}

std::vector<std::uint8_t> FakeGame::Peek(std::uint32_t address, std::uint32_t length) const {
    std::vector<std::uint8_t> bytes(length);
    for (std::uint32_t i = 0; i < length; ++i) bytes[i] = Peek(address + i);
    return bytes;
}

std::uint32_t FakeGame::PeekDword(std::uint32_t address) const {
    std::vector<std::uint8_t> b = Peek(address, 4);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

int FakeGame::CountCalls(CallKind kind) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [kind](const Call& c) { return c.kind == kind; }));
}

std::vector<FakeGame::ByteWrite> FakeGame::ByteWrites() const {
    std::vector<ByteWrite> writes;
    for (const Call& call : m_calls) {
        if (call.kind != CallKind::Write || !call.succeeded) continue;
        for (std::size_t i = 0; i < call.bytes.size(); ++i) {
            writes.push_back({call.address + static_cast<std::uint32_t>(i), call.bytes[i]});
        }
    }
    return writes;
}

bool FakeGame::Alive() {
    if (m_nVanishAfter == 0) m_bRunning = false;
    if (m_nVanishAfter > 0) --m_nVanishAfter;
    return m_bRunning;
}

void FakeGame::Log(Call call) {
    call.held = TrainerHolds() && !m_threads.AnyGameThreadRunning();
    m_calls.push_back(std::move(call));
}

bool FakeGame::ValidHandle(tarvix::ProcessHandle process) const {
    return process >= m_firstLiveHandle &&
           std::find(m_handles.begin(), m_handles.end(), process) != m_handles.end();
}

void FakeGame::Restart() {
    m_bRunning = true;
    m_firstLiveHandle = m_nextHandle;
    ++m_processId;
}

bool FakeGame::AllMapped(std::uint32_t address, std::uint32_t length, bool forWrite) const {
    std::uint8_t refused = forWrite ? kUnwritable : kUnreadable;
    std::uint64_t end = static_cast<std::uint64_t>(address) + length;
    for (std::uint64_t a = address; a < end;) {
        const Chunk* chunk = FindChunk(static_cast<std::uint32_t>(a));
        if (chunk == nullptr) return false;
        std::uint64_t stop = std::min<std::uint64_t>(end, (a / kChunk + 1) * kChunk);
        for (std::uint64_t i = a; i < stop; ++i) {
            std::uint8_t flags = chunk->flags[i % kChunk];
            if (!(flags & kMapped) || (flags & refused)) return false;
        }
        a = stop;
    }
    return true;
}

void FakeGame::CopyOut(std::uint32_t address, std::uint8_t* out, std::uint32_t length) const {
    std::uint64_t end = static_cast<std::uint64_t>(address) + length;
    for (std::uint64_t a = address; a < end;) {
        const Chunk* chunk = FindChunk(static_cast<std::uint32_t>(a));
        std::uint64_t stop = std::min<std::uint64_t>(end, (a / kChunk + 1) * kChunk);
        for (std::uint64_t i = a; i < stop; ++i) {
            *out++ = chunk == nullptr ? 0 : chunk->bytes[i % kChunk];
        }
        a = stop;
    }
}

tarvix::WindowHandle FakeGame::FindTopLevelWindow(const char* title) {
    Tick();
    bool alive = Alive();
    bool found = alive && std::strcmp(title, "Rollercoaster Tycoon 2") == 0;
    Log({CallKind::FindWindow, 0, 0, {}, found});
    return found ? kWindow : 0;
}

std::uint32_t FakeGame::WindowProcessId(tarvix::WindowHandle window) {
    bool ok = Alive() && window == kWindow;
    Log({CallKind::WindowProcessId, 0, 0, {}, ok});
    return ok ? m_processId : 0;
}

tarvix::ProcessHandle FakeGame::OpenProcess(std::uint32_t access, std::uint32_t processId) {
    Tick();
    bool ok = Alive() && !m_bFailOpen && processId == m_processId;
    if (m_bRefuseSuspendRight && (access & kProcessSuspendResume) != 0) ok = false;
    m_lastAccess = access;
    Log({CallKind::OpenProcess, access, 0, {}, ok});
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
    }
    EndCall();
    Log({CallKind::Read, address, length, {}, ok});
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
    if (!ok && m_bPartialWrites && m_bRunning && ValidHandle(process)) {
        while (written < length && AllMapped(address + written, 1, true)) ++written;
    }
    for (std::uint32_t i = 0; i < written; ++i) {
        Chunk& chunk = MakeChunk(address + i);
        chunk.bytes[(address + i) % kChunk] = in[i];
    }
    if (pWritten != nullptr) *pWritten = written;
    EndCall();
    Log({CallKind::Write, address, length, std::vector<std::uint8_t>(in, in + length), ok});
    return ok;
}

std::vector<tarvix::MemoryRange> FakeGame::ReadableRanges(tarvix::ProcessHandle process,
                                                          std::uint32_t begin, std::uint32_t end) {
    Tick();
    std::vector<tarvix::MemoryRange> ranges;
    bool ok = Alive() && ValidHandle(process);
    if (ok) {
        // Unwritable bytes stand for pages of another protection: a range ends where
        // writability changes, as it does where the platform's protection does.
        bool inRange = false;
        bool writable = false;
        for (std::uint64_t a = begin; a < end; ++a) {
            const Chunk* chunk = FindChunk(static_cast<std::uint32_t>(a));
            if (chunk == nullptr) {
                // Skip the rest of an absent chunk at once.
                inRange = false;
                a = (a / kChunk + 1) * kChunk - 1;
                continue;
            }
            std::uint8_t flags = chunk->flags[a % kChunk];
            bool readable = (flags & kMapped) && !(flags & kUnreadable);
            bool thisWritable = !(flags & kUnwritable);
            if (readable && (!inRange || thisWritable != writable)) {
                ranges.push_back({static_cast<std::uint32_t>(a), 0});
            }
            if (readable) ranges.back().end = static_cast<std::uint32_t>(a + 1);
            inRange = readable;
            writable = thisWritable;
        }
    }
    Log({CallKind::ReadableRanges, begin, end - begin, {}, ok});
    return ranges;
}

bool FakeGame::Hold(tarvix::ProcessHandle process) {
    Tick();
    m_threads.processIdOf = [this](tarvix::ProcessHandle p) {
        return ValidHandle(p) ? m_processId : 0;
    };
    m_threads.mayProcessSuspend = [this](tarvix::ProcessHandle p) {
        auto it = m_access.find(p);
        return it != m_access.end() && (it->second & kProcessSuspendResume) != 0;
    };
    if (m_hold == nullptr) m_hold = std::make_unique<tarvix::CThreadHold>(m_threads);
    bool ok = Alive() && ValidHandle(process) && !m_bRefuseHold && m_hold->Hold(process);
    Log({CallKind::Hold, 0, 0, {}, ok});
    return ok;
}

void FakeGame::Release(tarvix::ProcessHandle process) {
    // The game's threads run again even when it has vanished meanwhile.
    bool ok = ValidHandle(process) && TrainerHolds();
    if (m_hold != nullptr) m_hold->Release();
    Log({CallKind::Release, 0, 0, {}, ok});
}

void FakeGame::Close(tarvix::ProcessHandle process) {
    auto it = std::find(m_handles.begin(), m_handles.end(), process);
    bool ok = it != m_handles.end();
    if (ok) {
        m_handles.erase(it);
        --m_nOpenHandles;
    }
    Log({CallKind::Close, 0, 0, {}, ok});
}

bool FakeGame::HasExited(tarvix::ProcessHandle process) {
    Tick();
    bool exited = !Alive() || !ValidHandle(process);
    Log({CallKind::HasExited, 0, 0, {}, !exited});
    return exited;
}
