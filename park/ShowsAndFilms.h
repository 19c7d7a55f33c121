#pragma once
// Renames the game's seven show and film texts after one park chain's shows.
#include <cstdint>
#include <string_view>

constexpr int kShowGroupCount = 4;
constexpr int kShowTitleCount = 7;

enum ShowGroup : std::int16_t {
    kShowsSixFlags = 0,
    kShowsCedarFair = 1,
    kShowsParamount = 2,
    kShowsDisney = 3,
};

// Each title is as wide as the game text it replaces, blank-filled, so that it overwrites all
// of it; the one that is wider is cut to the width.
extern const std::string_view kShowTitles[kShowGroupCount][kShowTitleCount];

// False when the game could not be reached, this game version has no show texts, or a write
// failed; each has been reported.
bool RenameShowsAndFilms(std::int16_t group);

// The Shows and Films commands: the renaming, confirmed in the game once it worked.
void ShowsAndFilmsCommand(std::int16_t group);
