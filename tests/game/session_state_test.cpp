// The one session record: each area reaches its part of it through its own
// accessor, and assigning a fresh record resets what the areas keep while the
// player runs, the state that lived in hidden statics before included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "action_runner.h"
#include "ini.h"
#include "present.h"
#include "session_fixture.h"
#include "session_state.h"

namespace {

// The accessors name parts of the one record, not copies of it.
TEST(SessionStateTest, EveryAccessorReachesTheOneRecord) {
    EXPECT_EQ(&platformState(), static_cast<PlatformState*>(&session));
    EXPECT_EQ(&inputState(), static_cast<InputState*>(&session));
    EXPECT_EQ(&configState(), static_cast<ConfigState*>(&session));
    EXPECT_EQ(&viewState(), static_cast<ViewState*>(&session));
    EXPECT_EQ(&worldState(), static_cast<WorldState*>(&session));
    EXPECT_EQ(&objectState(), static_cast<ObjectState*>(&session));
    EXPECT_EQ(&audioState(), static_cast<AudioState*>(&session));
    EXPECT_EQ(&actionState(), static_cast<ActionState*>(&session));
}

// Something a layer keeps while the player runs: how to change it through the
// layer's own functions, and whether it is back as at start.
struct KeptCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

class SessionResetTest : public SessionTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(SessionResetTest, AFreshRecordResetsIt) {
    const KeptCase& kept = GetParam();
    ASSERT_TRUE(kept.atStart()) << kept.name;
    kept.change();
    ASSERT_FALSE(kept.atStart()) << kept.name;
    session = SessionState{};
    EXPECT_TRUE(kept.atStart()) << kept.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kept, SessionResetTest,
    ::testing::Values(
        KeptCase{"the open INI file", [] { iniOpenText("[general]\nkey=1\n", "memory.ini"); },
                 [] { return !iniIsOpen(); }},
        KeptCase{"the task after the next frame", [] { runAfterNextFrame([] {}); },
                 [] { return !platformState().taskAfterFrame; }},
        KeptCase{"the catalogue's sheet count", [] { objectState().sheetLoads = 3; },
                 [] { return objectState().sheetLoads == 0; }},
        KeptCase{"the saved game due after the running action", [] { noteSavedGameDue(); },
                 [] { return !actionState().savedGameDue; }},
        KeptCase{"the selector builder left running", [] { session.selectorBuilder.child = 1; },
                 [] { return session.selectorBuilder.child == -1; }}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::to_string(info.index); });

}  // namespace
