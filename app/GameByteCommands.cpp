// Commands whose handler writes one byte through theGameMemory itself: Zero Interest Rate.
#include <cstdint>

#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"
#include "park/ParkState.h"
#include "res/resource.h"

namespace {

struct GameByteCommand {
    int id;
    std::uint32_t address;
    std::uint8_t value;
    const char* confirmation;
};

constexpr GameByteCommand kGameByteCommands[] = {
    {ID_PARK_ZERO_INTEREST, kInterestRateAddress, 0, "Interest Rate Set to Zero"},
};

// Attaches first and posts the confirmation only once the byte has been written, so the game does
// not announce a change that failed.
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
    for (const GameByteCommand& command : kGameByteCommands) {
        // The reference stays valid after the loop because it refers to an element of the table,
        // which has static storage, and not to a loop copy.
        MapCommand(command.id, [&command] { WriteGameByte(command); });
    }
}
