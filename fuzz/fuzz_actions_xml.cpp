// actions.xml: any bytes are read as the action catalogue. The game folder does
// not exist, so every sound the catalogue names is missing.
#include <cstddef>
#include <cstdint>

#include "action_catalogue.h"
#include "fuzz_support.h"
#include "session_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session.GameDir = "/nonexistent/quon-fuzz-game";
    session.defaultUseSoundName = "use.ogg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadActionCatalogueText(fuzzInputText(data, size), "actions.xml");
    fuzzCheck(session.actionCount >= 1 && static_cast<size_t>(session.actionCount) == session.actions.size(),
              "actionCount is the table's size, at least 1");
    for (const ActionDef& action : session.actions) {
        fuzzCheck(!action.sound, "no sound loads from a missing folder");
        for (const ActionCommand& command : action.commands) fuzzCheck(!command.name.empty(), "commands have names");
    }
    session.actions.clear();
    session.actionCount = 0;
    session.soundCache.clear();
    return 0;
}
