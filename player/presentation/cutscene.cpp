#include "cutscene.h"

#include <utility>

#include "clock.h"
#include "data_place.h"
#include "input.h"
#include "log.h"
#include "picture_file.h"
#include "platform_state.h"
#include "text.h"
#include "transitions.h"

namespace {

// Holds the picture: until a key with "user", otherwise for the number of seconds given.
void pauseCutscene(const std::optional<std::string>& duration) {
    if (duration && *duration == "user") {
        waitForKey();
        return;
    }
    const Uint32 milliseconds = pauseMilliseconds(duration);
    if (milliseconds > 0) gameClock().delay(milliseconds);
}

}  // namespace

// A cutscene whose picture can't be shown is skipped as a whole, pause included,
// so a broken game file costs a debug line and never stops the game.
// "allowSkip" is accepted for the command's sake; a cutscene can't be cut short.
void playCutscene(const std::optional<std::string>& image, const std::optional<std::string>& transition,
                  const std::optional<std::string>& duration, const std::optional<std::string>&) {
    if (!image) {
        dataError(DataPlace{"actions.xml"}, "a cutscene names no picture: it is skipped");
        return;
    }
    if (!platformState().gameSurface) {
        debugLog("cutscene: no screen to draw %s on, skipped", image->c_str());
        return;
    }
    const std::string path = formatText("%s/cutscenes/%s", platformState().GameDir.c_str(), image->c_str());
    DecodedPicture picture = readGamePicture("cutscenes", *image);
    if (!picture.surface) {
        dataError(DataPlace{gameFileName("cutscenes", *image)},
                  "cannot load the cutscene's picture (" + picture.problem + "): the cutscene is skipped");
        return;
    }
    SurfacePtr frame = frameFromPicture(std::move(picture.surface));
    if (!frame) {
        debugLog("cutscene: can't show %s (%s), skipped", path.c_str(), SDL_GetError());
        return;
    }
    runTransition(transition, frame.get());
    pauseCutscene(duration);
}
