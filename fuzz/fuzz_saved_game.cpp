// The saved game: any text is restored as "save.ini" and the restored session
// must be one the player can go on with: a facing of 0 to 3, delayed actions
// that are all due at a positive time, and a start zone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "clock.h"
#include "fuzz_support.h"
#include "saved_game.h"
#include "session_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool clockSet = [] {
        gameClock().ticks = [] { return Uint32{5000}; };
        return true;
    }();
    (void)clockSet;
    session = SessionState{};
    session.heroId = -1;
    restoreSavedGameFromText(fuzzInputText(data, size), "fuzz/save/save.ini");
    fuzzCheck(session.heroDir >= 0 && session.heroDir <= 3, "a restored facing lies in 0..3");
    fuzzCheck(!session.initialAction.has_value(), "a continued game runs no initial action");
    bool ended = false;
    for (const DelayedAction& slot : session.delayedActions) {
        if (!slot.actionList) {
            ended = true;
            continue;
        }
        fuzzCheck(!ended, "restored delayed actions have no gaps");
        fuzzCheck(slot.due > 0, "a restored delayed action is due at a positive time");
    }
    return 0;
}
