// The menu inside the game: Continue, Settings, Save slots, Back to the
// selector and Quit, over the paused game.
#include <optional>

#include "clock.h"
#include "config_state.h"
#include "dialog_frame.h"
#include "game_hooks.h"
#include "input.h"
#include "list_menu.h"
#include "log.h"
#include "menu_hooks.h"
#include "platform_state.h"
#include "screens.h"
#include "settings_screen.h"
#include "world_state.h"

namespace {

// The menu's lines; the slots and the selector only when the game offers them.
std::vector<MenuEntry> gameMenuEntries() {
    std::vector<MenuEntry> entries;
    entries.push_back(MenuEntry{"Continue", [] { return MenuStep::kClose; }, nullptr});
    entries.push_back(MenuEntry{"Settings", [] {
                                    showSettings();
                                    return MenuStep::kStay;
                                },
                                nullptr});
    if (menuHooks().showSaveSlots) {
        entries.push_back(MenuEntry{"Save slots", [] {
                                        menuHooks().showSaveSlots();
                                        return MenuStep::kStay;
                                    },
                                    nullptr});
    }
    if (menuHooks().backToSelector) {
        entries.push_back(MenuEntry{"Back to the selector", [] {
                                        menuHooks().backToSelector();
                                        return MenuStep::kClose;
                                    },
                                    nullptr});
    }
    entries.push_back(MenuEntry{"Quit", [] {
                                    gameHooks().quitPlayer();
                                    return MenuStep::kClose;
                                },
                                nullptr});
    return entries;
}

}  // namespace

void delayPendingActions(Uint32 milliseconds) {
    for (DelayedAction& slot : worldState().delayedActions) {
        if (slot.actionList && slot.due > 0) slot.due = static_cast<int>(static_cast<Uint32>(slot.due) + milliseconds);
    }
}

void showGameMenu() {
    debugLog("game menu: shown");
    const Uint32 pausedAt = gameClock().ticks();
    const int animation = platformState().animationCounter;
    takeSnapshot();
    const std::string& name = configState().gameName;
    runListMenu(name.empty() ? std::string("Paused") : name, gameMenuEntries, choiceHints("continue"));
    clearGameSurface();
    clearInput();
    // The game stood still meanwhile: its animations and its delayed actions go on from where they were.
    platformState().animationCounter = animation;
    delayPendingActions(gameClock().ticks() - pausedAt);
    debugLog("game menu: closed");
}
