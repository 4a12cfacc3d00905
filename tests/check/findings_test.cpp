// The report's lines and its summary.
#include <gtest/gtest.h>

#include "findings.h"

TEST(CheckFindings, LinesNameTheFileAndLineWhenThereIsOne) {
    EXPECT_EQ(findingLine("g", Finding{"zones/a.map", 3, Severity::Error, "bad"}), "g/zones/a.map:3: error: bad");
    EXPECT_EQ(findingLine("g", Finding{"game.ini", 0, Severity::Warning, "odd"}), "g/game.ini: warning: odd");
}

TEST(CheckFindings, SummaryCountsInSingularAndPlural) {
    Findings findings;
    EXPECT_EQ(summaryLine("g", findings), "g: 0 errors, 0 warnings");
    // Zero and two take the plural and one the singular, for errors and warnings separately.
    findings.error("a", 1, "x");
    findings.warning("a", 1, "y");
    EXPECT_EQ(summaryLine("g", findings), "g: 1 error, 1 warning");
    findings.error("a", 2, "x");
    findings.warning("a", 2, "y");
    EXPECT_EQ(summaryLine("g", findings), "g: 2 errors, 2 warnings");
}
