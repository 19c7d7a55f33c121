/*
 * Gives each row of kGameByteTables a menu handler, so a row added to one of those tables needs no
 * code here.
 */
#include "app/GameByteCommands.h"

#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"

namespace {

void WriteGameByte(const GameByteCommand& command) {
    if (!theGameMemory.EnsureAttached(true)) return;
    if (!theGameMemory.WriteByte(command.address, command.value)) {
        theGameMemory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage(command.confirmation);
}

}  // namespace

void CTarvixTrainerApp::MapGameByteCommands() {
    for (std::span<const GameByteCommand> table : kGameByteTables) {
        for (const GameByteCommand& command : table) {
            // The captured reference stays valid after the loop because it points into a constexpr
            // table.
            MapCommand(command.id, [&command] { WriteGameByte(command); });
        }
    }
}
