#pragma once
// What the suite knows of the game, stated from the game's side: the builds' data bases and the
// places of the news item and the values the scenarios look at. The trainer's headers are not
// used, so that a wrong number in the trainer shows as a failure.
#include <cstdint>
#include <string>

namespace e2e {

struct GameBuild {
    const char* option;            // SimPark's --version=
    std::uint32_t rowAddress[10];  // where the trainer's scan must find each row; 0: nowhere
};

// The data base of a build is row 9's address minus 16.
constexpr GameBuild kBuilds[] = {
    {"uk",
     {0x69C6D8, 0x9A9800, 0x9B1D06, 0x9B1D20, 0x9B1D6A, 0x9B1D80, 0x9B1D99, 0x9BB5B7, 0x9BB5C6,
      0xF663C8}},
    {"us",
     {0x69C6B0, 0x9A9800, 0x9B1D09, 0x9B1D23, 0x9B1D6D, 0x9B1D83, 0x9B1D9C, 0x9BB5C6, 0x9BB5D5,
      0xF663B8}},
    {"de", {0x69C6D8, 0x9A9800, 0, 0, 0, 0, 0, 0, 0, 0xF67F58}},
    {"nl", {0x69C6D8, 0x9A9800, 0, 0, 0, 0, 0, 0, 0, 0xF68018}},
};

inline const GameBuild& BuildOf(const std::string& option) {
    for (const GameBuild& build : kBuilds) {
        if (option == build.option) return build;
    }
    return kBuilds[0];
}

inline std::uint32_t DataBaseOf(const std::string& option) {
    return BuildOf(option).rowAddress[9] - 16;
}

// The news item that the trainer's messages go into, relative to the data base.
constexpr std::uint32_t kNewsItem = 0x4643AC;
constexpr std::uint32_t kNewsColour = 0x4643B8;
constexpr std::uint32_t kNewsText = 0x4643B9;

// The ride slots, relative to the data base, and the fields of a ride the scenarios look at.
constexpr std::uint32_t kRides = 0x3FC550;
constexpr std::uint32_t kRideSize = 0x260;
constexpr std::uint32_t kRideMode = 0x004;
constexpr std::uint32_t kRideTrains = 0x0C8;
constexpr std::uint32_t kRidePrice = 0x138;
constexpr std::uint32_t kRideExcitement = 0x140;

}  // namespace e2e
