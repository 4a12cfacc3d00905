// The action fields of the running player: the catalogue of actions and how
// deep and how far the running action has gone. Part of the one session
// record, reached through actionState().
#pragma once

#include <vector>

#include "action_def.h"
#include "action_runner.h"

// The catalogue of actions and the run of the action under way.
struct ActionState {
    std::vector<ActionDef> actions;  // indexed by action id
    int actionCount = 0;             // largest id + 1, at least 1 once loaded
    int actionDepth = 0;             // how deep performActionList is nested right now
    int performsLeft = kMaxNestedPerforms;  // nested performs still allowed within the running top-level perform
    bool savedGameDue = false;  // a map was saved during the running top-level perform, so the saved game follows it
};

// The action fields of the running player's session.
ActionState& actionState();
