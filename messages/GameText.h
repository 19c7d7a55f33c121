#pragma once
// What the player types, as the game's text can show it: the game reads bytes 0x80 to 0x9F (its
// colour codes among them) and those below 0x20 as control codes of its text, so a typed
// character there never reaches it as it is.
#include <cstddef>
#include <string>

// The text in the ANSI code page (Windows-1252, as the dialogs give it) made safe for the game:
// the common typographic characters become their plain forms (quotes, dashes, ellipsis, bullet),
// a no-break space a space, any other code "?"; Latin-1 letters stay, as the game shows them (the
// German build needs them). At most `maxChars` characters come out.
std::string ToGameText(const std::string& typed, std::size_t maxChars);
