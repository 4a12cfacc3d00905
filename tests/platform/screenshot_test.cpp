// Screenshots: a PNG file of the game's size holding exactly the presented
// frame, a name after the game, the date and the time that never replaces a
// file, and a folder that cannot be written leaving the game going on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "build_config.h"
#include "file_io.h"
#include "clock.h"
#include "present.h"
#include "screen_notice.h"
#include "screenshot.h"
#include "session_fixture.h"
#include "test_files.h"
#include "window.h"

namespace {

// 2026-12-14 15:01:02 in local time.
std::time_t fixedTime() {
    // tm_year counts from 1900 and tm_mon from zero, so 126 and 11 stand for December 2026.
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 14;
    local.tm_hour = 15;
    local.tm_min = 1;
    local.tm_sec = 2;
    // With -1 mktime works out by itself whether daylight saving time is in force, so the hour
    // stays 15 in whatever time zone the tests run.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Presents a patterned 320 x 240 frame on a 32-bit screen enlarged twice.
class ScreenshotTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        session.GameDir = "mossbrook";
        session.screenSurface = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
        ASSERT_NE(session.screenSurface, nullptr);
        const SDL_PixelFormat* f = session.screenSurface->format;
        // The game surface takes the screen's colour masks, so a raw pixel value means the same
        // colour on both and the tests can compare the two without converting.
        session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, f->Rmask, f->Gmask, f->Bmask, 0));
        session.pictureScale = 2;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) pixel(session.gameSurface.get(), x, y) = colourAt(x, y);
        // The presented frame has to be kept apart from the game surface, which is black from the
        // next line on: a screenshot taken from the game surface would fail the colour comparison.
        presentFrame(0);
        SDL_FillRect(session.gameSurface.get(), nullptr, 0);  // the next frame, not presented
    }
    // The notice and the replaced writer calls outlast a single test, so both are undone here. SDL
    // owns the screen surface and frees it in SDL_Quit, so the session just drops its pointer, and
    // the base class tidies up while SDL is still running.
    void TearDown() override {
        clearScreenNotice();
        resetWriterCalls();
        session.screenSurface = nullptr;
        SessionTest::TearDown();
        SDL_Quit();
    }

    // Every pixel of the frame gets a colour of its own, so a shifted, swapped or doubled row or
    // column shows up. For (2, 2) the sum is 0x0602 + 0x0a0000 + 0x102030 = 0x1a2632. The mask is
    // needed because the lower rows carry beyond 24 bits.
    static Uint32 colourAt(int x, int y) { return (x * 0x0301 + y * 0x050000 + 0x102030) & 0xffffff; }
    // The pitch is in bytes and may be wider than the row, hence the division by 4 to count in
    // 32-bit pixels. This holds for 32-bit surfaces only. The reference lets the tests both read
    // and set a pixel.
    static Uint32& pixel(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

    ScratchDir dir;
};

TEST_F(ScreenshotTest, WritesThePresentedFrameAtTheGameSize) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    testing::internal::CaptureStdout();
    // The test does not make "shots" itself, so a path coming back also shows that the folder was
    // created on the way.
    const auto path = writeScreenshot(dir.at("shots"), fixedTime());
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, dir.at("shots/mossbrook-2026-12-14-150102.png"));
    EXPECT_EQ(out, "screenshot saved: " + *path + "\n");
    SurfacePtr picture(IMG_Load(path->c_str()));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 320);
    ASSERT_EQ(picture->h, 240);
    // Wrong pixels are counted and checked once at the end; a check inside the loops could print
    // up to 76800 failures.
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            Uint8 r, g, b;
            const Uint8* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * picture->format->BytesPerPixel;
            // The loader chooses the pixel format, so the value is put together from however many
            // bytes a pixel has, lowest byte first as on a little-endian machine. The bytes 1a 26
            // 32 become 0x32261a, and SDL_GetRGB then sorts out the channels by the picture's own
            // masks.
            Uint32 value = 0;
            for (int i = 0; i < picture->format->BytesPerPixel; ++i) value |= static_cast<Uint32>(p[i]) << (8 * i);
            SDL_GetRGB(value, picture->format, &r, &g, &b);
            if ((static_cast<Uint32>(r) << 16 | g << 8 | b) != colourAt(x, y)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScreenshotTest, NeverReplacesAFileAndNumbersTheNextOnes) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    // The plain name is taken before the first screenshot. It counts as number one, so the next
    // two files get -2 and -3.
    dir.write("shots/mossbrook-2026-12-14-150102.png", "mine");
    testing::internal::CaptureStdout();
    const auto second = writeScreenshot(dir.at("shots"), fixedTime());
    const auto third = writeScreenshot(dir.at("shots"), fixedTime());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(second && third);
    EXPECT_EQ(*second, dir.at("shots/mossbrook-2026-12-14-150102-2.png"));
    EXPECT_EQ(*third, dir.at("shots/mossbrook-2026-12-14-150102-3.png"));
    EXPECT_EQ(readWholeFile(dir.at("shots/mossbrook-2026-12-14-150102.png")), "mine");
}

TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenGivesOneErrorLine) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    dir.write("blocker", "a file");
    // Two ways to fail: the folder's path is itself a plain file, or the folder would have to be
    // made beneath one.
    const std::string folders[] = {dir.at("blocker"), dir.at("blocker/shots")};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeScreenshot(folder, fixedTime()));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(folder), std::string::npos) << errors;
    }
    // Here the folder can be made but the file in it cannot. Replacing the call works for root
    // too, whom permission bits would not stop.
    writerCalls().mkstemp = [](char*) { errno = EACCES; return -1; };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeScreenshot(dir.at("shots"), fixedTime()));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // is_empty throws for a missing path, so this asks for the folder to exist and for no
    // half-written file to be left in it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.at("shots")));
}

TEST_F(ScreenshotTest, AScreenshotsFolderMadeThatCannotBeSyncedGivesOneErrorLine) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    // The new folder's entry lives in its parent, so the message is expected to name the scratch
    // folder as the one whose sync failed.
    writerCalls().fsyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeScreenshot(dir.at("shots"), fixedTime()));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "quon-player: cannot save a screenshot in " + dir.at("shots") + ": sync of " + dir.path() +
                          " failed: Input/output error\n");
}

TEST_F(ScreenshotTest, SaveScreenshotWritesIntoTheScreenshotsFolderOfTheWorkingFolder) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    testing::internal::CaptureStdout();
    saveScreenshot();
    const std::string out = testing::internal::GetCapturedStdout();
    // The working folder belongs to the whole process. It is put back before the first assertion,
    // which could leave the test early.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(std::filesystem::is_directory(dir.at("screenshots")));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.at("screenshots"))) {
        const std::string name = entry.path().filename().string();
        // The time is not chosen by the test here, so just the start and the ending of the name
        // are checked. rfind with position 0 tries the very start and nothing else.
        EXPECT_EQ(name.rfind("mossbrook-", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".png");
        EXPECT_NE(out.find("screenshots/" + name), std::string::npos) << out;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// The window's notice after a screenshot: the file's name, over the picture on
// screen only, for kScreenNoticeMs of the game clock.
TEST_F(ScreenshotTest, ASavedScreenshotIsToldInTheWindowForAFewSecondsOnly) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    Uint32 now = 50000;
    // The clock reads the local variable by reference, so adding to it later moves the game's time
    // without waiting.
    gameClock().ticks = [&now] { return now; };
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    testing::internal::CaptureStdout();
    saveScreenshot();
    testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);
    ASSERT_TRUE(screenNoticeShown());
    const std::string text = screenNoticeText();
    EXPECT_EQ(text.rfind("Screenshot mossbrook-", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 4), ".png") << text;
    EXPECT_EQ(text.find('/'), std::string::npos) << text;
    // Shown at once, over the picture's corner (enlarged twice): the box is dark grey.
    EXPECT_EQ(pixel(session.screenSurface, 5, 5) & 0xffffff, 0x303030u);
    // The kept picture, which the next screenshot saves, has no notice.
    EXPECT_EQ(pixel(session.shownPicture.get(), 2, 2) & 0xffffff, colourAt(2, 2));
    // The notice is still on in its last millisecond and gone when exactly kScreenNoticeMs have
    // passed.
    now += kScreenNoticeMs - 1;
    EXPECT_TRUE(screenNoticeShown());
    now += 1;
    EXPECT_FALSE(screenNoticeShown());
    EXPECT_EQ(screenNoticeText(), "");
    // SetUp left the game surface black, so the pattern is drawn again to have a known colour
    // where the box was.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) pixel(session.gameSurface.get(), x, y) = colourAt(x, y);
    presentFrame(0);
    EXPECT_EQ(pixel(session.screenSurface, 5, 5) & 0xffffff, colourAt(2, 2));
}

// A frame presented while the notice is on: the screen shows it, the frame does not.
TEST_F(ScreenshotTest, TheNoticeIsNeverPartOfTheFrame) {
    if (kHandheld) GTEST_SKIP() << "the handheld takes no screenshots";
    Uint32 now = 10;
    gameClock().ticks = [&now] { return now; };
    showScreenNotice("Screenshot x.png");
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) pixel(session.gameSurface.get(), x, y) = colourAt(x, y);
    presentFrame(0);
    EXPECT_EQ(pixel(session.screenSurface, 5, 5) & 0xffffff, 0x303030u);
    EXPECT_EQ(pixel(session.gameSurface.get(), 2, 2) & 0xffffff, colourAt(2, 2));
    EXPECT_EQ(pixel(session.shownPicture.get(), 2, 2) & 0xffffff, colourAt(2, 2));
    // Away from the notice the screen is the enlarged frame.
    EXPECT_EQ(pixel(session.screenSurface, 400, 300) & 0xffffff, colourAt(200, 150));
}

TEST(ScreenshotNameTest, GameDateAndTime) {
    EXPECT_EQ(screenshotBaseName("mossbrook", fixedTime()), "mossbrook-2026-12-14-150102");
}

}  // namespace
