#include "landscape/MapElement.h"

// Only the two plain surface bytes count; other type-1 bytes are not land the trainer changes.
bool IsSurfaceType(std::uint8_t type) { return type == 0x00 || type == 0x01; }

bool IsPathType(std::uint8_t type) { return type >= kFirstPathType && type <= kLastPathType; }

// Scenery with bit 5 clear, whatever bits 0, 1, 6 and 7 hold.
bool IsSmallSceneryType(std::uint8_t type) { return (type & 0x3C) == 0x0C; }

bool IsFlowerObject(std::uint8_t objectId) {
    return (objectId >= 65 && objectId <= 77) || (objectId >= 172 && objectId <= 178) ||
           objectId == 201 || objectId == 202;
}

int ElementTypeNumber(std::uint8_t type) {
    if (type == 0xFF) return 0;
    return 1 + ((type >> 2) & 7);
}
