#include "messages/NewsItem.h"

#include <vector>

#include "gamelink/WriteBatch.h"

void AddNewsItemWrites(CWriteBatch& batch, std::uint8_t colour, const std::uint8_t* text,
                       std::size_t textLength, std::size_t areaLength) {
    batch.AddDword(kNextNewsItemAddress, 0);
    batch.AddDword(kNextNewsItemAddress + 4, 0);
    batch.AddByte(kNewsItemKindAddress, kNewsItemKind);
    batch.AddByte(kNewsItemFlagAddress, kNewsItemFlag);
    batch.AddWord(kNewsItemWord1Address, kNewsItemWord1);
    batch.AddWord(kNewsItemWord2Address, kNewsItemWord2);
    batch.AddByte(kNewsItemColourAddress, colour);
    // One write per text byte, as the game is written to byte by byte; the batch merges them.
    for (std::size_t i = 0; i < areaLength; ++i) {
        batch.AddByte(kNewsItemTextAddress + static_cast<std::uint32_t>(i),
                      i < textLength ? text[i] : 0);
    }
}
