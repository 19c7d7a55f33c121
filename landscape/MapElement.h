#pragma once
// The game's map-element store: 8-byte elements in one flat array, and how their kinds are told
// apart.
#include <cstdint>

// Relative game addresses of the store; the date and time words lie below it.
constexpr std::uint32_t kMapElementStoreBegin = 0x10;
constexpr std::uint32_t kMapElementSize = 8;
constexpr std::uint32_t kMapElementSlotCount = 196608;
constexpr std::uint32_t kMapElementStoreEnd =
    kMapElementStoreBegin + kMapElementSize * kMapElementSlotCount;
// A walk stops once the slot it steps to lies at or beyond this address, so the last slot it can
// visit is the one at 0x17FFF0.
constexpr std::uint32_t kMapElementWalkLimit = 0x17FFF7;

// Byte offsets within an element.
constexpr std::uint32_t kElementTypeOffset = 0;
constexpr std::uint32_t kElementFlagsOffset = 1;
constexpr std::uint32_t kElementBaseHeightOffset = 2;
constexpr std::uint32_t kElementClearanceOffset = 3;
constexpr std::uint32_t kElementObjectOffset = 4;  // small scenery: object id; path: its kind
constexpr std::uint32_t kElementByte5Offset = 5;
constexpr std::uint32_t kElementByte6Offset = 6;
constexpr std::uint32_t kElementByte7Offset = 7;  // land surface: ownership

constexpr std::uint8_t kLastElementOfTileFlag = 0x80;
constexpr std::uint8_t kIndestructibleTrackFlag = 0x40;
constexpr std::uint8_t kRemovedBaseHeight = 0xFF;
constexpr std::uint8_t kFirstPathType = 0x04;
constexpr std::uint8_t kLastPathType = 0x07;
// A path's kind byte with this bit makes it a road.
constexpr std::uint8_t kRoadPathKind = 0x40;

// A land surface's ownership byte: the flags in bits 4 to 7, the property boundary in bits 0 to 3.
constexpr std::uint8_t kOwnedByParkOwnership = 0x20;
constexpr std::uint8_t kOwnershipFlagsMask = 0xF0;
constexpr std::uint8_t kPropertyBoundaryMask = 0x0F;

// Element type numbers.
constexpr int kRemovedTypeNumber = 0;
constexpr int kSurfaceTypeNumber = 1;
constexpr int kPathTypeNumber = 2;
constexpr int kTrackTypeNumber = 3;
constexpr int kSceneryTypeNumber = 4;
constexpr int kEntranceExitTypeNumber = 5;

// Byte 4 of a ride entrance or exit element.
constexpr std::uint8_t kRideEntranceKind = 0;
constexpr std::uint8_t kRideExitKind = 1;

// Inline: the whole-map walks ask them at every slot.
inline bool IsSurfaceType(std::uint8_t type) { return type == 0x00 || type == 0x01; }
inline bool IsPathType(std::uint8_t type) {
    return type >= kFirstPathType && type <= kLastPathType;
}
// Scenery with bit 5 clear, whatever bits 0, 1, 6 and 7 hold.
inline bool IsSmallSceneryType(std::uint8_t type) { return (type & 0x3C) == 0x0C; }
inline bool IsFlowerObject(std::uint8_t objectId) {
    return (objectId >= 65 && objectId <= 77) || (objectId >= 172 && objectId <= 178) ||
           objectId == 201 || objectId == 202;
}
// 0 for a removed element (0xFF), otherwise 1 to 8 from bits 2 to 4.
inline int ElementTypeNumber(std::uint8_t type) {
    if (type == 0xFF) return 0;
    return 1 + ((type >> 2) & 7);
}
