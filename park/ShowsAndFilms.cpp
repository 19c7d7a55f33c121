/*
 * Overwrites the game's seven show and film texts in place with one park chain's titles. The
 * signature table gives each text's address and width; a first pass checks the addresses and a
 * second queues the bytes, so an unknown address stops the renaming with nothing written. The
 * command posts the group's confirmation only after the commit has worked.
 */
#include "park/ShowsAndFilms.h"

#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/VersionSupport.h"
#include "gamelink/WriteBatch.h"
#include "messages/ParkMessage.h"

// Rows follow ShowGroup and columns follow the signature table from kFirstShowTextRow on, so
// moving a title puts it over a different game text.
const std::string_view kShowTitles[kShowGroupCount][kShowTitleCount] = {
    {"Batman Thrill Spectacular", "Chevy Venture Roadshow", "Denin and Diamonds   ",
     "Batman&Robin Action Show", "Looney Tunes Rockin'Road", "Batman Theme  ", "Superman Theme"},
    {"Snoopy Rocks! On Ice     ", "Splash 2003           ", "Hooray For Hollywood ",
     "Knott's Wild West Show  ", "Lazer Light Spectacular ", "Rollercoast   ", "MillenniumForce"},
    {"7th Portal               ", "Karaoke 2003          ", "Smash Factory        ",
     "Wide Open Country       ", "Pop Fusion              ", "Flight of Fear", "Top Gun Theme "},
    {"Legend Of the Lion King  ", "Enchanted Tiki Room   ", "Sword In The Stone   ",
     "Hunchback Of Notre Dame ", "Fantasmic!              ", "Fantasia      ", "Small World   "},
};

namespace {

const char* const kGroupTexts[kShowGroupCount] = {
    "Six Flags Films And Shows",
    "Cedar Fair Films And Shows",
    "Paramount Films And Shows",
    "Disney Films And Shows",
};

}  // namespace

bool RenameShowsAndFilms(std::int16_t group) {
    if (group < 0 || group >= kShowGroupCount) return false;
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    // Every text to be written must be known before any is: an unknown row names no place.
    for (int i = 0; i < kShowTitleCount; ++i) {
        const AddressSignature& row = AddressSignatureTable[kFirstShowTextRow + i];
        // A row of length 0 passes without an address, as the second loop writes nothing for it.
        if (row.textLength != 0 && !row.foundAddress.IsKnown()) {
            ReportCommandUnavailable();
            return false;
        }
    }
    CWriteBatch batch;
    for (int i = 0; i < kShowTitleCount; ++i) {
        const AddressSignature& row = AddressSignatureTable[kFirstShowTextRow + i];
        std::string_view title = kShowTitles[group][i];
        // One write per byte, as the game is written to; the batch sends each title at once.
        // The game's own terminator after each text stays.
        for (std::uint32_t j = 0; j < row.textLength; ++j) {
            // A 14-character title in a 16-byte text gets two more blanks; in a 12-byte text its
            // last two characters are dropped.
            batch.AddByte(row.foundAddress + j, j < title.size() ? title[j] : ' ');
        }
    }
    if (batch.Commit(memory)) return true;
    memory.ReportCommandFailure(false);
    return false;
}

void ShowsAndFilmsCommand(std::int16_t group) {
    // The group is a valid index here, since the renaming gives false for a value outside 0 to 3.
    if (RenameShowsAndFilms(group)) PostParkMessage(kGroupTexts[group]);
}
