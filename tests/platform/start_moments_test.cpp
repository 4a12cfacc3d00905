// The start-up's measuring aids: the moments written on QUON_START_TIMES, the
// frame timer whose first frame is due at once, and other programs started
// without waiting for them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_framerate.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "clock.h"
#include "file_system.h"
#include "start_times.h"

namespace {

// Sets QUON_START_TIMES to `value` (none for nullptr) for the test's length.
class StartTimesTest : public ::testing::Test {
protected:
    void TearDown() override { setEnvironment("QUON_START_TIMES", nullptr); }
    static void want(const char* value) { setEnvironment("QUON_START_TIMES", value); }
    // Returns what `work` wrote to standard error.
    template <typename Work>
    static std::string errorsOf(Work work) {
        testing::internal::CaptureStderr();
        work();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(StartTimesTest, NothingIsWrittenUnlessAsked) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"}) {
        want(value);
        EXPECT_FALSE(startTimesWanted());
        EXPECT_EQ(errorsOf([] {
                      markStartTime("main");
                      markNextFrameTime("logo shown");
                      noteFramePresented();
                  }),
                  "");
    }
}

TEST_F(StartTimesTest, MomentIsOneLineWithTheMonotonicClock) {
    want("1");
    const std::string line = errorsOf([] { markStartTime("logo key"); });
    ASSERT_EQ(line.rfind("quon-player: start time logo key ", 0), 0u) << line;
    const std::string stamp = line.substr(std::string("quon-player: start time logo key ").size());
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(stamp.back(), '\n');
    char* end = nullptr;
    EXPECT_GT(std::strtod(stamp.c_str(), &end), 0.0);
    EXPECT_EQ(std::string(end), "\n");
    EXPECT_NE(stamp.find('.'), std::string::npos);
}

TEST_F(StartTimesTest, FrameMomentIsWrittenOnceByTheNextPresentedFrame) {
    want("1");
    EXPECT_EQ(errorsOf([] { markNextFrameTime("logo shown"); }), "");
    const std::string first = errorsOf([] { noteFramePresented(); });
    EXPECT_EQ(first.rfind("quon-player: start time logo shown ", 0), 0u) << first;
    EXPECT_EQ(errorsOf([] { noteFramePresented(); }), "") << "only the first frame after it";
}

// ---- the frame timer ----

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0); }
    void TearDown() override { SDL_Quit(); }
    // The clock as the frame timer reads it: SDL's ticks, 1 at the very start.
    static Uint32 timerTicks() { return SDL_GetTicks() == 0 ? 1 : SDL_GetTicks(); }
};

TEST_F(FrameTimerTest, FirstFrameIsDueAtOnceAndTheNextOnesArePacedFromIt) {
    FPSmanager manager{};
    startFrameTimer(manager, 30);
    EXPECT_EQ(manager.rate, 30u);
    EXPECT_EQ(manager.framecount, 0u);
    // The first frame's target, as the timer computes it, has passed already.
    const Uint32 firstTarget = manager.baseticks + static_cast<Uint32>(1 * manager.rateticks);
    EXPECT_LT(firstTarget, timerTicks());
    EXPECT_NE(manager.baseticks, 0u) << "0 would make the timer start again";
    const Uint32 before = timerTicks();
    SDL_framerateDelay(&manager);
    // Found late (a frame waited for would leave the count at 1), the timer
    // counts again from that frame.
    EXPECT_EQ(manager.framecount, 0u);
    EXPECT_GE(manager.baseticks, before);
    EXPECT_LE(manager.baseticks, timerTicks());
}

// ---- programs started beside the player ----

#ifdef _WIN32
// Windows' command interpreter stands for the program; its status is its exit code.
TEST(ChildProcess, StartedProgramIsWaitedForLater) {
    const pid_t child = startProgram("C:/windows/system32/cmd.exe", {"cmd", "/c", "exit 3"});
    ASSERT_GT(child, 0);
    EXPECT_EQ(waitForProgram(child), 3);
}

TEST(ChildProcess, MissingProgramIsAFailure) {
    EXPECT_EQ(runProgramAndWait("C:/nonexistent/menuforge.exe", {"menuforge"}), -1);
}
#else
TEST(ChildProcess, StartedProgramIsWaitedForLater) {
    const pid_t child = startProgram("/bin/sh", {"sh", "-c", "exit 3"});
    ASSERT_GT(child, 0);
    const int status = waitForProgram(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(waitForProgram(child), -1) << "waited for once";
}

TEST(ChildProcess, MissingProgramEndsItsChildWith127) {
    const int status = runProgramAndWait("/nonexistent/menuforge", {"menuforge"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 127);
}
#endif

}  // namespace
