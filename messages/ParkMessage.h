#pragma once
// Confirms a command in the game's news ticker.

constexpr unsigned kParkMessageMaxChars = 71;
constexpr unsigned kParkMessageAreaLength = 127;
constexpr unsigned char kParkMessageColour = 0x97;  // purple

// Silent when the game is not running; one failure box when a write fails. False exactly when
// that box was shown.
bool PostParkMessage(const char* text);

// An operation's confirmation: posted only when the operation reported no failure. Gives `ok`.
bool PostParkMessageIf(bool ok, const char* text);
