/*
 * Keeps one shared set of calls, created on first use with empty functions in place, because
 * calling a std::function that holds nothing would throw instead of doing nothing.
 */
#include "action_hooks.h"

ActionHooks defaultActionHooks() {
    ActionHooks hooks;
    hooks.playCutscene = [](const std::optional<std::string>&, const std::optional<std::string>&,
                            const std::optional<std::string>&, const std::optional<std::string>&) {};
    hooks.requestTeleport = [](const std::string&, int, int, int, const std::optional<std::string>&) {};
    hooks.takeBandOffUnderText = [] {};
    return hooks;
}

ActionHooks& actionHooks() {
    static ActionHooks hooks = defaultActionHooks();
    return hooks;
}
