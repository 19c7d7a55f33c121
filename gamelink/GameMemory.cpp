/*
 * Finds the running game by its window title, keeps a handle to its process, and reads and writes
 * its memory through the process port. EnsureAttached has to succeed first: until then single
 * values read as 0 and writes return false. Plain addresses go through RelocateGameAddress and so
 * depend on GameDataBase, while AbsoluteAddress overloads use the address as given. Words and
 * dwords cross as little-endian bytes, and each write takes a CGameHold lease, so that writes made
 * under an outer lease share its hold.
 */
#include "gamelink/GameMemory.h"

#include <algorithm>
#include <cstring>

#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/LittleEndian.h"

const char* const kGameWindowTitle = "Rollercoaster Tycoon 2";
const char* const kGameNotRunningText =
    "Rollercoaster Tycoon 2 is not running or cannot be detected!\n"
    "Run RCT2 BEFORE running the trainer.";
const char* const kGameNotRunningCaption = "Warning";
const char* const kCommandFailedText = "Cannot Execute Command\nPlease Restart RCT and the Trainer";
const char* const kCommandFailedCaption = "Error";

CGameMemory theGameMemory;

std::uint32_t RelocateGameAddress(std::uint32_t address) {
    // With a base of 0x900000, address 0x000002 becomes 0x900002, while an address at or above the
    // boundary stays as it is. The base is read at each call, so a new one counts from the next
    // access on.
    return address < kFirstAbsoluteAddress ? address + GameDataBase : address;
}

CGameMemory::~CGameMemory() {
    if (!m_bAttached) return;
    // The hold goes first, because it is released through this very handle, which is of no use
    // once closed.
    ReleaseHoldThrough(m_hProcess);
    tarvix::ProcessPort().Close(m_hProcess);
}

// The handle belongs to the caller, who must close it; the object's own attachment is not touched.
tarvix::ProcessHandle CGameMemory::OpenGameProcess() {
    std::uint32_t processId = 0;
    return OpenGameProcess(processId);
}

tarvix::ProcessHandle CGameMemory::OpenGameProcess(std::uint32_t& processId) {
    tarvix::IProcessPort& port = tarvix::ProcessPort();
    processId = 0;
    tarvix::WindowHandle window = port.FindTopLevelWindow(kGameWindowTitle);
    if (window == 0) return 0;
    // The id is filled in before the process is opened, so it can be set even when opening fails:
    // only the handle tells success.
    processId = port.WindowProcessId(window);
    return port.OpenProcess(kGameProcessAccess, processId);
}

bool CGameMemory::IsQuitting() const { return tarvix::IsQuitRequested(); }

// Cheap to call before every command: a live attachment is kept, and a new search is made only
// when there is none or the game has exited.
bool CGameMemory::EnsureAttached(bool warn) {
    tarvix::IProcessPort& port = tarvix::ProcessPort();
    if (m_bAttached) {
        if (!port.HasExited(m_hProcess)) return true;
        // The game was closed, and may have been started again: its handle is of no use now.
        // The game it held has gone with it.
        ReleaseHoldThrough(m_hProcess);
        port.Close(m_hProcess);
        m_hProcess = 0;
        m_bAttached = false;
    }
    // Comes after the clean-up above, so a program that is quitting still gives up a dead handle,
    // but opens no new one and shows no warning.
    if (tarvix::IsQuitRequested()) return false;
    std::uint32_t processId = 0;
    tarvix::ProcessHandle process = OpenGameProcess(processId);
    if (process != 0) {
        m_hProcess = process;
        m_processId = processId;
        m_bAttached = true;
        return true;
    }
    if (warn) {
        tarvix::ShowMessage(kGameNotRunningText, kGameNotRunningCaption,
                            tarvix::MessageIcon::Exclamation);
        // While m_bInitialized is 0 the warning also ends the program, with exit code 1; otherwise
        // the program goes on unattached.
        if (m_bInitialized == 0) tarvix::RequestQuit(1);
    }
    return false;
}

// Expects a final address: relocation is the caller's part, and doing it here would shift the
// absolute addresses too.
bool CGameMemory::ReadAt(std::uint32_t target, void* value, std::uint32_t width) {
    if (!m_bAttached) return false;
    return tarvix::ProcessPort().Read(m_hProcess, target, value, width);
}

bool CGameMemory::WriteAt(std::uint32_t target, const void* data, std::uint32_t length) {
    if (!m_bAttached) return false;
    // The lease lasts until the return, so it covers the whole write.
    CGameHold hold(*this);
    return tarvix::ProcessPort().Write(m_hProcess, target, data, length);
}

std::uint8_t CGameMemory::ReadByte(std::uint32_t address) {
    std::uint8_t value = 0;
    // A failed read and a stored 0 look the same to the caller; where the difference matters,
    // ReadBytes reports it.
    return ReadAt(RelocateGameAddress(address), &value, 1) ? value : 0;
}

std::uint16_t CGameMemory::ReadWord(std::uint32_t address) {
    std::uint8_t bytes[2] = {};
    return ReadAt(RelocateGameAddress(address), bytes, 2) ? LoadLittleEndian16(bytes) : 0;
}

std::uint32_t CGameMemory::ReadDword(std::uint32_t address) {
    std::uint8_t bytes[4] = {};
    // Only the start is relocated, so a dword that begins just below the boundary is read in one
    // stretch from its relocated place.
    return ReadAt(RelocateGameAddress(address), bytes, 4) ? LoadLittleEndian32(bytes) : 0;
}

bool CGameMemory::WriteByte(std::uint32_t address, std::uint8_t value) {
    return WriteBytes(address, &value, 1);
}

bool CGameMemory::WriteWord(std::uint32_t address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreLittleEndian16(bytes, value);
    return WriteBytes(address, bytes, 2);
}

bool CGameMemory::WriteDword(std::uint32_t address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    return WriteBytes(address, bytes, 4);
}

bool CGameMemory::WriteBytes(std::uint32_t address, const void* data, std::uint32_t length) {
    return WriteAt(RelocateGameAddress(address), data, length);
}

bool CGameMemory::WriteBytes(std::uint32_t address, const void* data, std::uint32_t length,
                             std::uint32_t& written) {
    // Cleared before the attachment check, so the caller has a valid count of 0 even when nothing
    // is tried.
    written = 0;
    if (!m_bAttached) return false;
    CGameHold hold(*this);
    return tarvix::ProcessPort().Write(m_hProcess, RelocateGameAddress(address), data, length,
                                       &written);
}

std::vector<tarvix::MemoryRange> CGameMemory::ProtectionRuns(std::uint32_t address,
                                                             std::uint32_t length) {
    if (!m_bAttached || length == 0) return {};
    const std::uint32_t target = RelocateGameAddress(address);
    std::vector<tarvix::MemoryRange> runs =
        tarvix::ProcessPort().ReadableRanges(m_hProcess, target, target + length);
    for (tarvix::MemoryRange& run : runs) {
        // The port answers in process addresses, and the caller gets them back in its own
        // numbering. With a base of 0x900000 and address 0x10, the target is 0x900010, and a run
        // that begins at 0x900050 is returned as beginning at 0x50.
        run.begin = run.begin - target + address;
        run.end = run.end - target + address;
    }
    return runs;
}

std::uint8_t CGameMemory::ReadByte(AbsoluteAddress address) {
    std::uint8_t value = 0;
    return ReadAt(address.value, &value, 1) ? value : 0;
}

std::uint16_t CGameMemory::ReadWord(AbsoluteAddress address) {
    std::uint8_t bytes[2] = {};
    return ReadAt(address.value, bytes, 2) ? LoadLittleEndian16(bytes) : 0;
}

std::uint32_t CGameMemory::ReadDword(AbsoluteAddress address) {
    std::uint8_t bytes[4] = {};
    return ReadAt(address.value, bytes, 4) ? LoadLittleEndian32(bytes) : 0;
}

bool CGameMemory::ReadBytes(AbsoluteAddress address, void* buffer, std::uint32_t length) {
    if (ReadAt(address.value, buffer, length)) return true;
    // A failed read may have left the buffer partly filled or untouched; zeroing it means the
    // caller never works on such bytes.
    std::memset(buffer, 0, length);
    return false;
}

bool CGameMemory::WriteByte(AbsoluteAddress address, std::uint8_t value) {
    return WriteBytes(address, &value, 1);
}

bool CGameMemory::WriteWord(AbsoluteAddress address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreLittleEndian16(bytes, value);
    return WriteBytes(address, bytes, 2);
}

bool CGameMemory::WriteDword(AbsoluteAddress address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    return WriteBytes(address, bytes, 4);
}

bool CGameMemory::WriteBytes(AbsoluteAddress address, const void* data, std::uint32_t length) {
    return WriteAt(address.value, data, length);
}

// The snapshot is indexed by the address asked for, not by the relocated one, so callers look
// values up under the numbers they already use.
CMemorySnapshot CGameMemory::ReadBlock(std::uint32_t address, std::uint32_t length) {
    CMemorySnapshot snapshot(address, length);
    FillBlock(snapshot);
    return snapshot;
}

void CGameMemory::FillBlock(CMemorySnapshot& snapshot) {
    std::uint32_t address = snapshot.Begin();
    std::uint32_t length = snapshot.End() - address;
    // As long as the copy is, and no further than the end of the address space.
    length = std::min(length, kMaxSnapshotLength);
    // Computed in 64 bits, since 0x100000000 does not fit in 32. From address 0xFFFFFFF0 at most
    // 16 bytes are left.
    length = static_cast<std::uint32_t>(std::min<std::uint64_t>(length, 0x100000000ull - address));
    if (!m_bAttached || length == 0) return;
    // A block that straddles the boundary is relocated in two pieces, as byte reads would be.
    std::uint32_t end = address + length;
    // For 0x20 bytes from 0x4FFFF0, with the boundary at 0x500000, the first 0x10 come from the
    // base plus 0x4FFFF0 and the other 0x10 from 0x500000 itself. A block that ends exactly at the
    // boundary needs no split.
    if (address < kFirstAbsoluteAddress && end > kFirstAbsoluteAddress) {
        // A value that starts below the boundary is read on from its relocated start, as a
        // single read of it would be.
        snapshot.FillSeam(m_hProcess, kFirstAbsoluteAddress, kFirstAbsoluteAddress + GameDataBase);
        snapshot.FillFrom(m_hProcess, address, kFirstAbsoluteAddress - address,
                          RelocateGameAddress(address));
        snapshot.FillFrom(m_hProcess, kFirstAbsoluteAddress, end - kFirstAbsoluteAddress,
                          kFirstAbsoluteAddress);
    } else {
        snapshot.FillFrom(m_hProcess, address, length, RelocateGameAddress(address));
    }
}

bool CGameMemory::HasGameExited() {
    // No attachment counts as exited, so callers need no check of their own. Unlike
    // EnsureAttached, this leaves a dead handle in place.
    return !m_bAttached || tarvix::ProcessPort().HasExited(m_hProcess);
}

void CGameMemory::ReportCommandFailure(bool) {
    tarvix::ShowMessage(kCommandFailedText, kCommandFailedCaption, tarvix::MessageIcon::Stop);
}
