#pragma once
// A menu command that writes one fixed byte into the game and confirms it in the news: a row of
// its subsystem's table, mapped and run by the application (app/GameByteCommands.h).
#include <cstdint>

struct GameByteCommand {
    int id;  // the menu command
    std::uint32_t address;
    std::uint8_t value;
    const char* confirmation;
};
