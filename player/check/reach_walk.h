// Following a game from its start: the cells the hero can stand on and step
// onto in each zone he can reach, the objects he can use, the actions that can
// run and the inventory objects he can get. Where the game's own logic decides
// at play time (which action of a list runs, whether a change happens, where a
// delayed action fires) every possibility is taken, so that nothing the hero
// can reach is missed; the cost stays in proportion to the zones' cells and the
// actions' commands, with a cap on the whole.
#pragma once

#include <map>
#include <set>
#include <string>

#include "check_context.h"
#include "reach_game.h"

// What the hero can reach.
struct ReachResult {
    bool finished = true;                             // false: the cap on the work was hit, nothing is known
    std::set<std::string> zones;                      // zones he can be in
    std::map<std::string, std::set<std::size_t>> triggers;  // zone -> indexes of the triggers that can fire
    std::set<int> actions;                            // actions that can run
    std::set<int> items;                              // objects that can get into the inventory
};

// Follows `game` from its start through the zones `check` reads.
ReachResult followGame(CheckContext& check, const ReachGame& game);
