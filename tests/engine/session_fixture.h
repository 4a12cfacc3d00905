// A test fixture that starts each test with a fresh session and the real platform calls.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "options.h"
#include "platform.h"
#include "session_state.h"

// Resets the session and the platform layer around each test.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = SessionState{};
        platform() = systemPlatform();
    }
    void TearDown() override {
        session = SessionState{};
        platform() = systemPlatform();
    }

    // Keeps `args` as the player's command line.
    void setArguments(std::vector<const char*> args);
};

inline void SessionTest::setArguments(std::vector<const char*> args) {
    copyArguments(static_cast<int>(args.size()), args.data());
}
