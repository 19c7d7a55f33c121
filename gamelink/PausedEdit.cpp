/*
 * Edits a region of the game through a copy while the game is held. The constructor reads the
 * region and keeps its original bytes; each write then goes to both the queue and the copy. Commit
 * sends the queue through the write-back or, where that cannot serve, through the plain batch.
 */
#include "gamelink/PausedEdit.h"

#include <utility>

#include "gamelink/GameMemory.h"
#include "gamelink/LittleEndian.h"

CPausedEdit::CPausedEdit(CGameMemory& memory, std::uint32_t address, std::uint32_t length,
                         std::size_t expectedWrites)
    : m_memory(memory),
      m_region(address, length),
      m_writeBack(address, length),
      m_batch(TakeQueue(expectedWrites)),
      m_hold(memory) {
    m_memory.FillBlock(m_region);
    // Taken after the fill and before any Add, so that the original holds the bytes as read,
    // without queued writes.
    m_writeBack.KeepOriginal(m_region);
}

namespace {

CWriteBatch& KeptQueue() {
    static CWriteBatch queue;
    return queue;
}

}  // namespace

CWriteBatch CPausedEdit::TakeQueue(std::size_t writes) {
    CWriteBatch queue = std::move(KeptQueue());
    // An empty queue stays behind, so an edit begun meanwhile gets its own.
    KeptQueue() = CWriteBatch();
    queue.Reserve(writes);
    return queue;
}

CPausedEdit::~CPausedEdit() {
    // The game first; the queue goes back for the next edit, emptied, unless one with more
    // room went back meanwhile.
    m_hold.LetGo();
    m_batch.Clear();
    if (m_batch.Capacity() > KeptQueue().Capacity()) KeptQueue() = std::move(m_batch);
}

void CPausedEdit::ApplyOutsideWhole(std::uint32_t address, const void* data, std::uint32_t length) {
    m_region.Apply(address, data, length);
    const std::uint64_t end = static_cast<std::uint64_t>(address) + length;
    const bool crossesBoundary = address < kFirstAbsoluteAddress && end > kFirstAbsoluteAddress;
    // One such write is enough for Commit to send the whole queue through the plain batch.
    if (crossesBoundary || !m_region.IsReadable(address, length)) m_bWritesOutsideCopy = true;
}

void CPausedEdit::AddWord(std::uint32_t address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreLittleEndian16(bytes, value);
    Add(address, bytes, 2);
}

void CPausedEdit::AddDword(std::uint32_t address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    Add(address, bytes, 4);
}

bool CPausedEdit::Commit() {
    // Counted first: the batch's own Commit empties the queue, and the result is judged against
    // this number.
    const std::size_t queued = m_batch.Writes().size();
    if (m_hold.IsHeld() && !m_bWritesOutsideCopy) {
        m_nMade = m_writeBack.Write(m_memory, m_region, m_batch);
    } else {
        // Unheld, or a write whose bytes around it are unknown: each write as it was queued.
        m_batch.Commit(m_memory);
        m_nMade = m_batch.Made();
    }
    m_batch.Clear();
    m_hold.LetGo();
    return m_nMade == queued;
}
