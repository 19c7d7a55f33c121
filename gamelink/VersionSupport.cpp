/*
 * Checks a span of AddressSignatureTable rows before a command relies on them, and shows one
 * shared warning at the first row that fails.
 */
#include "gamelink/VersionSupport.h"

#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"

const char* const kCommandUnavailableText =
    "This command is not available for this version of the game.";
const char* const kCommandUnavailableCaption = "Warning";

void ReportCommandUnavailable() {
    tarvix::ShowMessage(kCommandUnavailableText, kCommandUnavailableCaption,
                        tarvix::MessageIcon::Exclamation);
}

// Both ends count, so 3 to 5 checks three rows; a firstRow above lastRow checks none and passes.
bool RequireTableRows(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        // An unknown row names no place in the game; never write through it.
        if (row < 0 || row >= kSignatureRowCount ||
            !AddressSignatureTable[row].foundAddress.IsKnown()) {
            ReportCommandUnavailable();
            return false;
        }
    }
    return true;
}
