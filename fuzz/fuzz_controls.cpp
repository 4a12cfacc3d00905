// The controls file: any text is read over the default bindings. Every input
// must keep a key, no input may hold a key twice, buttons stay within 0 to 255,
// the reports stop at their limit, and the bindings laid out as a file read
// back as the same bindings without a single report.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls.h"
#include "fuzz_support.h"

namespace {

// Tells whether a list holds an item twice.
template <typename T>
bool hasRepeats(std::vector<T> list) {
    std::sort(list.begin(), list.end());
    return std::adjacent_find(list.begin(), list.end()) != list.end();
}

// Checks the bindings every read must leave.
void checkUsable(const Controls& controls) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        fuzzCheck(!controls.keys[i].empty(), "every input keeps a key");
        fuzzCheck(!hasRepeats(controls.keys[i]), "no key twice in one input");
        fuzzCheck(!hasRepeats(controls.buttons[i]), "no button twice in one input");
        for (const SDLKey key : controls.keys[i]) fuzzCheck(key > SDLK_FIRST && key < SDLK_LAST, "a real key");
        for (const int button : controls.buttons[i]) fuzzCheck(button >= 0 && button <= 255, "a real button");
    }
}

}  // namespace

// SDL knows its key names once its video part is started (the dummy driver).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int reports = 0;
    const ControlsReporter count = [&reports](const std::string&) { ++reports; };
    const Controls read = parseControls(fuzzInputText(data, size), "fuzz.ini", count);
    fuzzCheck(reports <= kMaxControlsReports + 1, "reports stop at their limit");
    checkUsable(read);
    reports = 0;
    const std::string written = controlsText(read);
    const Controls readBack = parseControls(written, "written.ini", count);
    fuzzCheck(reports == 0, "written bindings read back without a report");
    fuzzCheck(readBack.keys == read.keys && readBack.buttons == read.buttons, "written bindings read back the same");
    return 0;
}
