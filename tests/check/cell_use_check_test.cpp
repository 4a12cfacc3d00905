// The check of cells the hero is meant to use: a trigger on a door that is not
// walkable is no finding when using the door may run an action that changes a
// cell by the action's own cell, whichever place of the use's action list names it.
#include <gtest/gtest.h>

#include <string>

#include "cell_use_check.h"
#include "check_context.h"

namespace {

// Object 1 is a walkable floor, object 2 a door; action 7 changes a cell by its own ("!this").
void prepare(CheckContext& check, const std::string& doorUse) {
    check.objectsRead = true;
    check.walkable = {1};
    check.relativeChangeActions = {7};
    check.useActions[2] = {doorUse};
    ZoneFacts& facts = check.zones["yard"];
    facts.settings = true;
    facts.map = true;
    facts.width = 3;
    facts.height = 1;
    facts.cells = {1, 2, 1};
}

struct DoorCase {
    const char* use;  // the action list of the door's use
    bool reported;    // the trigger on the door is reported as never firing
};

const DoorCase kDoors[] = {
    {"7", false},    {"3;7", false}, {"7;3", false}, {" 7", false}, {"3;;7", false}, {"3;7;", false},
    {"3", true},     {"3;-1", true}, {"", true},     {";", true},   {"17", true},    {"3;x7", true},
};

TEST(CellUseCheck, ATriggerOnADoorThatMayOpenItselfIsNoFinding) {
    for (const DoorCase& door : kDoors) {
        SCOPED_TRACE(door.use);
        CheckContext check;
        prepare(check, door.use);
        checkTriggerCell(check, "yard", 1, 0, Place{"zones/yard.map", 2});
        ASSERT_EQ(check.findings.all().size(), door.reported ? 1u : 0u);
        if (door.reported) {
            EXPECT_EQ(check.findings.all()[0].line, 2);
            EXPECT_NE(check.findings.all()[0].message.find("stands on object 2, which is not walkable"),
                      std::string::npos);
        }
    }
}

}  // namespace
