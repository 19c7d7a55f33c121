#pragma once
// A command as the framework runs it: a menu command, a dialog's control, an idle pass. The game
// link keeps its hold of the game from a command's first write to its end, so that a command
// and its confirmation go out in one hold, and lets go before any modal box or dialog opens.
// The framework knows no game: it only says where commands begin and end, through hooks.
namespace tarvix {

struct CommandHooks {
    void (*begin)() = nullptr;
    void (*end)() = nullptr;
    void (*beforeModal)() = nullptr;  // a message box or modal dialog is about to open
};
void InstallCommandHooks(const CommandHooks& hooks);

// Before a message box or a modal dialog opens.
void BeforeModal();

// One command, for its scope.
class CCommandBracket {
public:
    CCommandBracket();
    ~CCommandBracket();
    CCommandBracket(const CCommandBracket&) = delete;
    CCommandBracket& operator=(const CCommandBracket&) = delete;
};

}  // namespace tarvix
