#pragma once
// Commands that need an address-table row the game build does not have tell the user so, in one
// way for every such command, and write nothing through that row.

extern const char* const kCommandUnavailableText;
extern const char* const kCommandUnavailableCaption;

// Shows that the command cannot work with this game version.
void ReportCommandUnavailable();

// True when every row from firstRow to lastRow has a known address; otherwise tells the user once
// and gives false.
bool RequireTableRows(int firstRow, int lastRow);
