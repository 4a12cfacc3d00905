// The window icon: the game's "images/icon" when it decodes and is of an icon's
// size, otherwise the player's own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "session_fixture.h"
#include "test_files.h"
#include "test_pictures.h"
#include "window_icon.h"

namespace {

// Runs in a scratch working folder holding the game "g".
class WindowIconTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Has to be read before the working folder changes below, as TearDown goes back to it.
        // GameDir is the relative "g", so the game is found only while the scratch folder is the
        // working one.
        previous = std::filesystem::current_path();
        std::filesystem::create_directories(dir.at("g/images"));
        std::filesystem::current_path(dir.path());
        session.GameDir = "g";
    }
    void TearDown() override {
        // The scratch folder is removed when the fixture is destroyed, after TearDown, and Windows
        // does not remove a folder that is still the working one.
        std::filesystem::current_path(previous);
        SessionTest::TearDown();
    }

    // Writes a PNG picture of w x h as the game's icon.
    void writeIcon(int w, int h) {
        // The alpha mask is 0, so the icon written has no transparency.
        SurfacePtr picture(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0));
        SDL_FillRect(picture.get(), nullptr, 0x00ff00);
        dir.write("g/images/icon", pngOfSurface(picture.get(), false));
    }

    ScratchDir dir;
    std::filesystem::path previous;
};

TEST_F(WindowIconTest, ThePlayersOwnIconIsALetterOnADiscWithTransparentCorners) {
    SurfacePtr icon = drawPlayerIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    const auto* pixels = static_cast<const Uint32*>(icon->pixels);
    EXPECT_EQ(pixels[0] & icon->format->Amask, 0u) << "a transparent corner";
    // The pitch counts bytes and a pixel takes 4, so pitch / 4 is the step from one row to the
    // next: with a pitch of 128, row 16 and column 16 give index 16 * 32 + 16 = 528.
    EXPECT_EQ(pixels[16 * icon->pitch / 4 + 16], 0xff2a6fb0u) << "the disc inside the letter";
    EXPECT_EQ(pixels[16 * icon->pitch / 4 + 8], 0xffffffffu) << "the letter's ring";
}

TEST_F(WindowIconTest, TheGamesIconWhenItDecodesAndIsSmallEnough) {
    struct Case {
        int w, h;
        bool games;
    };
    // Each side is held to 256 by itself: 257 x 16 is too wide and 16 x 300 too tall, though both
    // have far fewer pixels than the accepted 256 x 256. An icon need not be square, as 48 x 20
    // shows.
    const Case cases[] = {{32, 32, true}, {48, 20, true}, {256, 256, true}, {257, 16, false}, {16, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        writeIcon(c.w, c.h);
        SurfacePtr icon = chooseWindowIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, c.games ? c.w : 32);
        EXPECT_EQ(icon->h, c.games ? c.h : 32);
    }
}

TEST_F(WindowIconTest, AMissingOrDamagedIconGivesThePlayersOwn) {
    SurfacePtr missing = chooseWindowIcon();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->w, 32);
    // The eight signature bytes are those of a real PNG, so a look at the start of the file is not
    // enough to turn it down; decoding has to fail.
    dir.write("g/images/icon", "\x89PNG\r\n\x1a\n not really");
    SurfacePtr damaged = chooseWindowIcon();
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->w, 32);
    EXPECT_EQ(damaged->format->BitsPerPixel, 32);
}

TEST_F(WindowIconTest, AnIconThatIsNoPngOrJpegOrTooBigOrCutGivesThePlayersOwnAndSaysWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first picture is small as a file but not in memory: 16000 x 16000 pixels at 4 bytes each
    // would take 1,024,000,000 bytes.
    const Case cases[] = {
        {"a 1-bit PNG of 16000 x 16000", blackPng(16000, 16000), "exceeds user limit"},
        {"a PNG cut inside a tEXt chunk", pngCutInText(), "the file ends inside the picture"},
        {"a cut GIF", gifCutInExtension(), "not a PNG or JPEG picture"},
        {"a cut XPM", xpmCutAfterColours(), "not a PNG or JPEG picture"},
        {"an empty file", "", "the file is empty"},
    };
    session.debugEnabled = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the same icon file, so chooseWindowIcon() has to read it anew on
        // every turn.
        dir.write("g/images/icon", c.bytes);
        testing::internal::CaptureStdout();
        SurfacePtr icon = chooseWindowIcon();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, 32);
        EXPECT_NE(log.find("images/icon: warning: cannot be used as the icon ("), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

}  // namespace
