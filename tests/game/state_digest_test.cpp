// The digest of the game's state a recording keeps: each part of what decides
// what comes next changes it, what only the display shows does not, and a
// fixed state has a fixed digest on every machine (a change of the digest
// would make every recording differ).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "session_state.h"
#include "state_digest.h"

namespace {

// A small running world: a 3 x 2 zone, the hero in it, an item in the bag.
std::unique_ptr<SessionState> smallWorld() {
    auto state = std::make_unique<SessionState>();
    state->worldLoaded = 1;
    state->currentZone.name = "field";
    state->currentZone.width = 3;
    state->currentZone.height = 2;
    state->currentZone.cells = {1, 1, 2, 1, 4, 1};
    state->heroX = 1;
    state->heroY = 1;
    state->heroDir = 2;
    state->heroId = 3;
    state->inventory[0] = 5;
    return state;
}

// A change to the state and whether the digest must follow it.
struct StateChange {
    const char* name;
    std::function<void(SessionState&)> change;
    bool seen;
};

class StateDigest : public ::testing::TestWithParam<StateChange> {};

TEST_P(StateDigest, FollowsWhatDecidesWhatComesNext) {
    const auto before = smallWorld();
    const auto after = smallWorld();
    GetParam().change(*after);
    EXPECT_EQ(gameStateDigest(*before) != gameStateDigest(*after), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StateDigest,
    ::testing::Values(
        StateChange{"Nothing", [](SessionState&) {}, false},
        StateChange{"Zone", [](SessionState& s) { s.currentZone.name = "hut"; }, true},
        StateChange{"ZoneSize", [](SessionState& s) { s.currentZone.width = 2, s.currentZone.height = 3; }, true},
        StateChange{"OneCell", [](SessionState& s) { s.currentZone.setCell(2, 1, 7); }, true},
        StateChange{"HeroCell", [](SessionState& s) { s.heroX = 2; }, true},
        StateChange{"Facing", [](SessionState& s) { s.heroDir = 3; }, true},
        StateChange{"Figure", [](SessionState& s) { s.heroId = 8; }, true},
        StateChange{"Step", [](SessionState& s) { s.heroMoving = 1, s.stepFrame = 4; }, true},
        StateChange{"Camera", [](SessionState& s) { s.scrollX = -1; }, true},
        StateChange{"Inventory", [](SessionState& s) { s.inventory[99] = 5; }, true},
        StateChange{"DelayedAction", [](SessionState& s) { s.delayedActions[3].actionList = "12"; }, true},
        StateChange{"DelayedActionTime",
                    [](SessionState& s) { s.delayedActions[0].actionList = "12", s.delayedActions[0].due = 1; }, true},
        StateChange{"Teleport", [](SessionState& s) { s.teleportState = 1, s.teleportZone = "hut"; }, true},
        StateChange{"TeleportFollowUp", [](SessionState& s) { s.afterTeleportAction = "4"; }, true},
        StateChange{"Description", [](SessionState& s) { s.lastLabel = "A sign."; }, true},
        // What only the display shows: its fonts measure texts otherwise on other machines.
        StateChange{"DescriptionScroll", [](SessionState& s) { s.labelScroll = 12; }, false},
        StateChange{"HeldKey", [](SessionState& s) { s.inputLeft = 1; }, false},
        // The number of a free slot's time is no pending action.
        StateChange{"FreeSlotTime", [](SessionState& s) { s.delayedActions[5].due = 99; }, false}),
    [](const ::testing::TestParamInfo<StateChange>& info) { return std::string(info.param.name); });

TEST(StateDigestValue, IsTheSameOnEveryMachine) {
    EXPECT_EQ(gameStateDigest(*smallWorld()), 0xa3e5c6eeffd9cf94ull);
}

}  // namespace
