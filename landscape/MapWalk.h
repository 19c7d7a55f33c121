#pragma once
// The one walk over the map-element store: where it may start, how it ends, and the held copy of
// the store that it reads from and queues its writes onto.
#include <cstdint>

#include "gamelink/PausedEdit.h"
#include "landscape/MapElement.h"

class CGameMemory;

enum class MapWalkEnd {
    kEndMarker,      // the slot reached holds two zero dwords (the whole-map commands)
    kZeroFirstDword  // the slot reached has a zero first dword (upkeep, the last items)
};

// The store from `first` to its end, read once while the game is held. Writes go through it
// (CPausedEdit), so that later reads see them and Commit makes them in few calls.
class CMapStore {
public:
    explicit CMapStore(CGameMemory& memory, std::uint32_t first = kMapElementStoreBegin);

    CPausedEdit& Edit() { return m_edit; }
    std::uint8_t Byte(std::uint32_t address) const { return m_edit.Byte(address); }
    std::uint32_t Dword(std::uint32_t address) const { return m_edit.Dword(address); }
    void AddByte(std::uint32_t address, std::uint8_t value) { m_edit.AddByte(address, value); }
    bool Commit() { return m_edit.Commit(); }

    // True when the walk, having stepped to `slot`, goes no further. Inline: a walk asks it at
    // every slot of the store.
    bool EndsWalk(std::uint32_t slot, MapWalkEnd end) const {
        // The end test is read before the bound, as the game would be asked; the copy makes
        // the order free.
        bool zero = Dword(slot) == 0;
        if (end == MapWalkEnd::kEndMarker) zero = zero && Dword(slot + 4) == 0;
        return zero || slot >= kMapElementWalkLimit;
    }

private:
    CPausedEdit m_edit;
};

// Where a walk starts from `first`: the store's slots are the only ones it may visit.
inline bool IsWalkStart(std::uint32_t first) {
    return first >= kMapElementStoreBegin && first < kMapElementWalkLimit &&
           (first - kMapElementStoreBegin) % kMapElementSize == 0;
}

// Visits the slot at `first` without an end test, then steps slot by slot until the end test or
// the walk limit stops it. `visit(slot)` applies the rule and returns the slot that the walk
// steps on from: `slot`, or a later one that the rule stepped over. Nothing is visited when
// `first` is not a slot the walk may start at.
template <class Visit>
void WalkMapElements(const CMapStore& store, std::uint32_t first, MapWalkEnd end, Visit&& visit) {
    if (!IsWalkStart(first)) return;
    std::uint32_t slot = first;
    for (;;) {
        slot = visit(slot) + kMapElementSize;
        if (store.EndsWalk(slot, end)) return;
    }
}
