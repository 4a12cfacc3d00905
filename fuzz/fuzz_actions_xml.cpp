// actions.xml: any bytes are read as the action catalogue. The game folder does
// not exist, so every sound the catalogue names is missing. Each text box is laid
// out as -check lays it out, with the player's font: its lines are measured, and
// none is longer than SDL_ttf may be handed.
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>

#include "action_catalogue.h"
#include "font_text.h"
#include "fuzz_support.h"
#include "session_state.h"
#include "text_box.h"

namespace {

// Lays out every text box of `action` in the default game area.
void layOutText(const ActionDef& action) {
    for (const TextLine& line : action.text) {
        if (!line.text) continue;
        const TextBoxLayout box = layoutTextBox(session.gameFont.get(), 320, 240, line.x, line.y, line.w, line.h,
                                                *line.text, line.smallSpeaker);
        for (const BoxLine& shown : box.lines) {
            fuzzCheck(shown.text.size() <= kMaxFontTextBytes, "no line is longer than SDL_ttf may be handed");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session.GameDir = "/nonexistent/quon-fuzz-game";
    session.defaultUseSoundName = "use.ogg";
    fuzzCheck(TTF_Init() == 0, "SDL_ttf starts");
    session.gameFont.reset(TTF_OpenFont(QUON_FUZZ_FONT, 12));
    fuzzCheck(session.gameFont != nullptr, "the font " QUON_FUZZ_FONT " opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadActionCatalogueText(fuzzInputText(data, size), "actions.xml");
    fuzzCheck(session.actionCount >= 1 && static_cast<size_t>(session.actionCount) == session.actions.size(),
              "actionCount is the table's size, at least 1");
    for (const ActionDef& action : session.actions) {
        fuzzCheck(!action.sound, "no sound loads from a missing folder");
        for (const ActionCommand& command : action.commands) fuzzCheck(!command.name.empty(), "commands have names");
        layOutText(action);
    }
    session.actions.clear();
    session.actionCount = 0;
    session.soundCache.clear();
    return 0;
}
