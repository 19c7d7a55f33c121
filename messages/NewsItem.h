#pragma once
// The first item of the game's news queue, which the game shows in its ticker.
#include <cstddef>
#include <cstdint>

class CWriteBatch;

constexpr std::uint32_t kNewsItemAddress = 0x4643AC;
constexpr std::uint32_t kNewsItemSize = 0x10C;
constexpr std::uint32_t kNewsQueueEnd = 0x468388;  // 61 items
constexpr std::uint32_t kNewsItemKindAddress = kNewsItemAddress;
constexpr std::uint32_t kNewsItemFlagAddress = kNewsItemAddress + 1;
constexpr std::uint32_t kNewsItemWord1Address = kNewsItemAddress + 8;
constexpr std::uint32_t kNewsItemWord2Address = kNewsItemAddress + 10;
constexpr std::uint32_t kNewsItemColourAddress = kNewsItemAddress + 12;
constexpr std::uint32_t kNewsItemTextAddress = kNewsItemAddress + 13;
constexpr std::uint32_t kNextNewsItemAddress = kNewsItemAddress + kNewsItemSize;

constexpr std::uint8_t kNewsItemKind = 8;
constexpr std::uint8_t kNewsItemFlag = 0;
constexpr std::uint16_t kNewsItemWord1 = 5;
constexpr std::uint16_t kNewsItemWord2 = 30;

// Queues the item's writes in the game's order: the start of the next item cleared, the item's
// fields, the colour byte, then `areaLength` text bytes (the text, then zeros).
void AddNewsItemWrites(CWriteBatch& batch, std::uint8_t colour, const std::uint8_t* text,
                       std::size_t textLength, std::size_t areaLength);
