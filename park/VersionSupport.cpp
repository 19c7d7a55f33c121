/*
 * Warns that a command does not fit the running game version, and checks signature table rows
 * before a command uses their addresses.
 */
#include "park/VersionSupport.h"

#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"

const char* const kCommandUnavailableText =
    "This command is not available for this version of the game.";
const char* const kCommandUnavailableCaption = "Warning";

void ReportCommandUnavailable() {
    tarvix::ShellPort().ShowMessage(kCommandUnavailableText, kCommandUnavailableCaption,
                                    tarvix::MessageIcon::Exclamation);
}

bool RequireTableRows(int firstRow, int lastRow) {
    // Both ends are included, so passing one row twice checks just that row. The first unusable
    // row ends the loop, so at most one box appears.
    for (int row = firstRow; row <= lastRow; ++row) {
        // An unknown row would relocate onto the game date; never write through it.
        if (row < 0 || row >= kSignatureRowCount || AddressSignatureTable[row].foundAddress == 0) {
            ReportCommandUnavailable();
            return false;
        }
    }
    return true;
}
