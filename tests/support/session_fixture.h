// A test fixture that starts each test with a fresh session and the real platform and clock.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "clock.h"
#include "later_writes.h"
#include "layer_hooks.h"
#include "options.h"
#include "platform.h"
#include "session_state.h"

// Resets the session, the platform layer and the clock around each test, with
// the game's hooks installed in the layers under it.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        installGameHooks();
        session = SessionState{};
        platform() = systemPlatform();
        gameClock() = systemClock();
    }
    void TearDown() override {
        // A saved map still pending lands before the test's folder goes.
        finishLaterWrites();
        session = SessionState{};
        platform() = systemPlatform();
        gameClock() = systemClock();
    }

    // Keeps `args` as the player's command line.
    void setArguments(std::vector<const char*> args);
};

inline void SessionTest::setArguments(std::vector<const char*> args) {
    copyArguments(static_cast<int>(args.size()), args.data());
}
