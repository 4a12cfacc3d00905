/*
 * Checks that dataMessage joins a place, a severity and a text into one line such as
 * "objects.xml:7: warning: no picture".
 */
#include "data_message.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase {
    DataPlace place;
    DataSeverity severity;
    const char* message;
    const char* expected;
};

TEST(DataMessage, NamesFileLineAndActionInTheCheckersForm) {
    const MessageCase cases[] = {
        {{"actions.xml", 12, 3}, DataSeverity::Error, "teleport needs zone, x and y",
         "actions.xml:12: error: action 3: teleport needs zone, x and y"},
        {{"zones/room.map", 0, -1}, DataSeverity::Warning, "row 4 is short",
         "zones/room.map: warning: row 4 is short"},
        {{"objects.xml", 7, -1}, DataSeverity::Warning, "no picture", "objects.xml:7: warning: no picture"},
        {{"actions.xml", 0, 0}, DataSeverity::Error, "x", "actions.xml: error: action 0: x"},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(dataMessage(c.place, c.severity, c.message), c.expected);
}

}  // namespace
