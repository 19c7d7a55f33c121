#include "gamelink/GameMemory.h"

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
    return address < kFirstAbsoluteAddress ? address + GameDataBase : address;
}

CGameMemory::~CGameMemory() {
    if (m_bAttached) tarvix::ProcessPort().Close(m_hProcess);
}

tarvix::ProcessHandle CGameMemory::OpenGameProcess() {
    tarvix::IProcessPort& port = tarvix::ProcessPort();
    tarvix::WindowHandle window = port.FindTopLevelWindow(kGameWindowTitle);
    if (window == 0) return 0;
    std::uint32_t processId = port.WindowProcessId(window);
    return port.OpenProcess(kGameProcessAccess, processId);
}

bool CGameMemory::EnsureAttached(bool warn) {
    if (m_bAttached) return true;
    tarvix::ProcessHandle process = OpenGameProcess();
    if (process != 0) {
        m_hProcess = process;
        m_bAttached = true;
        return true;
    }
    if (warn) {
        tarvix::ShellPort().ShowMessage(kGameNotRunningText, kGameNotRunningCaption,
                                        tarvix::MessageIcon::Exclamation);
        if (m_bInitialized == 0) {
            tarvix::ShellPort().PostQuit(1);
            m_bQuitting = true;
        }
    }
    return false;
}

bool CGameMemory::ReadValue(std::uint32_t address, void* value, std::uint32_t width) {
    std::uint32_t target = RelocateGameAddress(address);
    if (!m_bAttached) return false;
    return tarvix::ProcessPort().Read(m_hProcess, target, value, width);
}

std::uint8_t CGameMemory::ReadByte(std::uint32_t address) {
    std::uint8_t value = 0;
    return ReadValue(address, &value, 1) ? value : 0;
}

std::uint16_t CGameMemory::ReadWord(std::uint32_t address) {
    std::uint8_t bytes[2] = {};
    return ReadValue(address, bytes, 2) ? LoadLittleEndian16(bytes) : 0;
}

std::uint32_t CGameMemory::ReadDword(std::uint32_t address) {
    std::uint8_t bytes[4] = {};
    return ReadValue(address, bytes, 4) ? LoadLittleEndian32(bytes) : 0;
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
    std::uint32_t target = RelocateGameAddress(address);
    if (!m_bAttached) return false;
    return tarvix::ProcessPort().Write(m_hProcess, target, data, length);
}

CMemorySnapshot CGameMemory::ReadBlock(std::uint32_t address, std::uint32_t length) {
    CMemorySnapshot snapshot(address, length);
    FillBlock(snapshot);
    return snapshot;
}

void CGameMemory::FillBlock(CMemorySnapshot& snapshot) {
    std::uint32_t address = snapshot.Begin();
    std::uint32_t length = snapshot.End() - address;
    if (!m_bAttached || length == 0) return;
    // A block that straddles the boundary is relocated in two pieces, as byte reads would be.
    std::uint32_t end = address + length;
    if (address < kFirstAbsoluteAddress && end > kFirstAbsoluteAddress) {
        snapshot.FillFrom(m_hProcess, address, kFirstAbsoluteAddress - address,
                          RelocateGameAddress(address));
        snapshot.FillFrom(m_hProcess, kFirstAbsoluteAddress, end - kFirstAbsoluteAddress,
                          kFirstAbsoluteAddress);
    } else {
        snapshot.FillFrom(m_hProcess, address, length, RelocateGameAddress(address));
    }
}

bool CGameMemory::Hold() { return m_bAttached && tarvix::ProcessPort().Hold(m_hProcess); }

void CGameMemory::Release() {
    if (m_bAttached) tarvix::ProcessPort().Release(m_hProcess);
}

void CGameMemory::ReportCommandFailure(bool) {
    tarvix::ShellPort().ShowMessage(kCommandFailedText, kCommandFailedCaption,
                                    tarvix::MessageIcon::Stop);
}
