#include "messages/ParkMessage.h"

#include <cstring>

#include "gamelink/GameMemory.h"
#include "gamelink/WriteBatch.h"
#include "messages/NewsItem.h"

bool PostParkMessage(const char* text) {
    if (!theGameMemory.EnsureAttached(false)) return true;
    // Never reads beyond the 71st character, nor past the end of a shorter text.
    std::size_t length = strnlen(text, kParkMessageMaxChars);
    CWriteBatch batch;
    AddNewsItemWrites(batch, kParkMessageColour, reinterpret_cast<const std::uint8_t*>(text),
                      length, kParkMessageAreaLength);
    if (batch.Commit(theGameMemory)) return true;
    theGameMemory.ReportCommandFailure(false);
    return false;
}

bool PostParkMessageIf(bool ok, const char* text) {
    if (ok) PostParkMessage(text);
    return ok;
}
