#include "landscape/MapWalk.h"

CMapStore::CMapStore(CGameMemory& memory, std::uint32_t first)
    : m_edit(memory, first, first < kMapElementStoreEnd ? kMapElementStoreEnd - first : 0,
             // A write or two per element, as the whole-map commands make them.
             first < kMapElementStoreEnd ? (kMapElementStoreEnd - first) / kMapElementSize : 0) {}
