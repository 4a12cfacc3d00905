// Entry point of the in-process tests: SDL runs without a display or a sound
// card unless the caller chose drivers, and sanitizer leak reports skip memory
// that the system's own libraries keep until exit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "file_system.h"

extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUON_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// SDL's flags name main SDL_main on Windows (for SDL's WinMain); the tests are
// a console program with the dummy drivers and keep their own main.
#ifdef main
#undef main
#endif

int main(int argc, char** argv) {
    setEnvironment("SDL_VIDEODRIVER", "dummy", false);
    setEnvironment("SDL_AUDIODRIVER", "dummy", false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
