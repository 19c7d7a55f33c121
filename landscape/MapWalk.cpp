#include "landscape/MapWalk.h"

CMapStore::CMapStore(CGameMemory& memory, std::uint32_t first)
    : m_edit(memory, first, first < kMapElementStoreEnd ? kMapElementStoreEnd - first : 0,
             // A write or two per element, as the whole-map commands make them.
             first < kMapElementStoreEnd ? (kMapElementStoreEnd - first) / kMapElementSize : 0) {}

bool CMapStore::EndsWalk(std::uint32_t slot, MapWalkEnd end) const {
    // The end test is read before the bound, as the game would be asked; the copy makes the
    // order free.
    bool zero = Dword(slot) == 0;
    if (end == MapWalkEnd::kEndMarker) zero = zero && Dword(slot + 4) == 0;
    return zero || slot >= kMapElementWalkLimit;
}
