// Telling sdl12-compat from the classic SDL 1.2 by the version it reports.
#include <gtest/gtest.h>

#include "sdl_implementation.h"

namespace {

TEST(SdlImplementationTest, Sdl12CompatNumbersItsReleasesFromFifty) {
    struct Case {
        Uint8 major, minor, patch;
        bool compat;
    };
    const Case cases[] = {
        {1, 2, 15, false},          // Debian 12's classic library
        {1, 2, 49, false},          // the last number below sdl12-compat's
        {1, 2, 50, true},           // sdl12-compat's first release
        {1, 2, 60, true},           // Debian 12's libsdl1.2-compat
        {1, 2, 68, true},           // later distributions'
        {2, 0, 60, false},          // not SDL 1.2 at all
        {1, 3, 60, false},          // nor 1.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.major) << "." << int(c.minor) << "." << int(c.patch));
        const SDL_version version{c.major, c.minor, c.patch};
        EXPECT_EQ(isSdl12CompatVersion(version), c.compat);
    }
}

TEST(SdlImplementationTest, TheLoadedLibraryIsJudgedByItsOwnVersion) {
    const SDL_version* linked = SDL_Linked_Version();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(runsOnSdl12Compat(), isSdl12CompatVersion(*linked));
}

}  // namespace
