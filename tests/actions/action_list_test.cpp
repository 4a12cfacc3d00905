// Reading cell addresses of "change": coordinates moved from the action's cell
// near the ends of the int range.
#include <gtest/gtest.h>

#include <climits>

#include "action_list.h"

namespace {

// An action cell near the end of the int range moved past it used to overflow
// (undefined behaviour); the result is now clamped, and lies outside every zone.
// (First found by the action-list fuzz target.)
TEST(ReadCoordinate, ClampsMovesPastTheIntRange) {
    EXPECT_EQ(readCoordinate("!this+2", INT_MAX), INT_MAX);
    EXPECT_EQ(readCoordinate("!this+2147483647", 1), INT_MAX);
    EXPECT_EQ(readCoordinate("!this--2147483648", 0), INT_MAX);
    EXPECT_EQ(readCoordinate("!this-1", INT_MIN), INT_MIN);
    EXPECT_EQ(readCoordinate("!this+99999999999", -5), INT_MAX - 5);
}

TEST(ReadCoordinate, MovesFromTheBaseInsideTheRange) {
    EXPECT_EQ(readCoordinate("!this+3", 4), 7);
    EXPECT_EQ(readCoordinate("!this-2", 4), 2);
    EXPECT_EQ(readCoordinate("!this+3-1", 4), 3);
    EXPECT_EQ(readCoordinate("!this", -1), -1);
    EXPECT_EQ(readCoordinate("12", 4), 12);
}

TEST(ResolveCellAddress, EdgeCellsMovedOutOfRangeStayInRange) {
    CellAddress address;
    ASSERT_TRUE(resolveCellAddress("cave.!this+1,!this-1", INT_MAX, INT_MIN, std::nullopt, address));
    EXPECT_EQ(address.zone, "cave");
    EXPECT_EQ(address.x, INT_MAX);
    EXPECT_EQ(address.y, INT_MIN);
}

}  // namespace
