#pragma once
// What the tests read of res/: the command ids by name (resource.h), the main menu's commands
// (TarvixTrainer.rc) and the help page's entries (help/TarvixTrainer.html).
#include <string>
#include <vector>

// The name resource.h gives a menu command id ("ID_PARK_FIX"), or the number where it has none.
std::string CommandName(int id);

// A command of the main menu and where it is: the menu's title, its submenus and the item's own
// text, as the menu shows them (without the '&' of an access key).
struct MenuCommand {
    int id;
    std::vector<std::string> path;
};
std::vector<MenuCommand> MainMenuCommands();
// "Park > Park Settings > Zero Interest Rate".
std::string MenuText(const MenuCommand& command);

// What each help entry names: its section's title, then the submenus and the item, as its term
// writes them ("Park Settings &gt; Zero Interest Rate"). A term that names a submenu stands for
// all its items; one that lists several items ("A, B") gives a path for each.
std::vector<std::vector<std::string>> HelpEntryPaths();
