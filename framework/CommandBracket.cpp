/*
 * Passes a command's begin and end, and the moment before a modal opens, to one global set of
 * hooks; null hooks are skipped.
 */
#include "framework/CommandBracket.h"

namespace tarvix {

namespace {

CommandHooks g_hooks;

}  // namespace

void InstallCommandHooks(const CommandHooks& hooks) { g_hooks = hooks; }

void BeforeModal() {
    if (g_hooks.beforeModal != nullptr) g_hooks.beforeModal();
}

CCommandBracket::CCommandBracket() {
    if (g_hooks.begin != nullptr) g_hooks.begin();
}

CCommandBracket::~CCommandBracket() {
    if (g_hooks.end != nullptr) g_hooks.end();
}

}  // namespace tarvix
