#pragma once
// Every table of commands that write one fixed byte. Each row runs through theGameMemory, reports
// a failed write, and is confirmed only once its byte was written.
#include <span>

#include "gamelink/GameByteCommand.h"
#include "guests/Trams.h"
#include "park/ParkByteCommands.h"

inline constexpr std::span<const GameByteCommand> kGameByteTables[] = {kParkByteCommands,
                                                                       kTramCommands};
