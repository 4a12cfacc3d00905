// The checks of actions.xml's commands follow the command table and the transitions' table.

#include <gtest/gtest.h>

#include <string>

#include "action_check.h"
#include "command_table.h"
#include "transitions.h"

namespace {

// Goes from the table to the checks; the next test goes the other way, so together they hold both
// to the same set of names.
TEST(ActionCheckTest, EveryCommandOfTheTableHasItsCheck) {
    for (const CommandRow& row : commandTable()) {
        SCOPED_TRACE(row.name);
        const auto check = commandChecks().find(row.name);
        // Ends the test before a missing name's end iterator is read as an entry.
        ASSERT_NE(check, commandChecks().end());
        EXPECT_NE(check->second, nullptr);
    }
}

TEST(ActionCheckTest, EveryCheckIsOfACommandOfTheTable) {
    for (const auto& [name, check] : commandChecks()) {
        SCOPED_TRACE(name);
        EXPECT_NE(findCommand(name), nullptr);
    }
}

TEST(ActionCheckTest, TheTransitionNamesAreTheKnownOnes) {
    // The loop asks only about listed names, so the count catches one added or dropped.
    ASSERT_EQ(transitionNames().size(), 11u);
    for (const std::string& name : transitionNames()) EXPECT_TRUE(isKnownTransition(name)) << name;
    // Differs from "fade" only in case.
    EXPECT_FALSE(isKnownTransition("Fade"));
    EXPECT_FALSE(isKnownTransition(""));
}

}  // namespace
