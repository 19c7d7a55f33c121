// Every command on the main menu is explained on the help page and tried by the fault matrix; a
// missing one is named by its place on the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FaultMatrixRows.h"
#include "ResourceFiles.h"
#include "res/resource.h"

namespace {

// An entry stands for an item when it names the item's place or one of the submenus it is in.
bool Explains(const std::vector<std::string>& entry, const std::vector<std::string>& item) {
    return entry.size() <= item.size() && std::equal(entry.begin(), entry.end(), item.begin());
}

TEST(MenuCoverageTest, TheMenuIsReadWithEachItemsPlace) {
    const std::vector<MenuCommand> commands = MainMenuCommands();
    auto zeroInterest = std::find_if(commands.begin(), commands.end(), [](const MenuCommand& c) {
        return c.id == ID_PARK_ZERO_INTEREST;
    });
    ASSERT_NE(zeroInterest, commands.end());
    EXPECT_EQ(MenuText(*zeroInterest), "Park > Park Settings > Zero Interest Rate");
    EXPECT_EQ(CommandName(ID_PARK_ZERO_INTEREST), "ID_PARK_ZERO_INTEREST");
}

TEST(MenuCoverageTest, EveryMenuCommandHasAHelpEntry) {
    const std::vector<std::vector<std::string>> entries = HelpEntryPaths();
    for (const MenuCommand& command : MainMenuCommands()) {
        const bool explained = std::any_of(
            entries.begin(), entries.end(),
            [&](const std::vector<std::string>& entry) { return Explains(entry, command.path); });
        EXPECT_TRUE(explained) << '"' << MenuText(command) << "\" (" << CommandName(command.id)
                               << ") has no entry on the help page, res/help/TarvixTrainer.html";
    }
}

TEST(MenuCoverageTest, EveryMenuCommandHasAFaultMatrixRow) {
    for (const MenuCommand& command : MainMenuCommands()) {
        EXPECT_TRUE(IsGameFreeCommand(command.id) || HasFaultMatrixRow(command.id))
            << '"' << MenuText(command) << "\" (" << CommandName(command.id)
            << ") has no row in the fault matrix, tests/unit/FaultMatrixRows.cpp";
    }
}

}  // namespace
