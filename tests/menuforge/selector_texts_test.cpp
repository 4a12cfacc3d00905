// Tests of the selector's generated texts that need no program run: the grid
// for every game count a screen can show, and the XML escaping of names.
#include "selector_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SelectorGrid, SizesByGameCount) {
    struct Case {
        int games, rows, columns;
    };
    const Case cases[] = {{0, 0, 0},  {1, 1, 1},  {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3},  {6, 2, 3},
                          {7, 3, 3},  {8, 3, 3},  {9, 3, 3}, {10, 3, 4}, {11, 3, 4}, {12, 3, 4}, {13, 4, 4},
                          {20, 4, 5}, {21, 5, 5}, {30, 5, 6}};
    for (const Case& c : cases) {
        const SelectorGrid grid = selectorGrid(c.games);
        EXPECT_EQ(grid.rows, c.rows) << c.games << " games";
        EXPECT_EQ(grid.columns, c.columns) << c.games << " games";
        EXPECT_EQ(grid.width, 3 * c.columns) << c.games << " games";
        EXPECT_EQ(grid.height, 3 * c.rows) << c.games << " games";
        EXPECT_GE(grid.rows * grid.columns, c.games) << "every game needs a block";
    }
}

TEST(SelectorTexts, EscapesWhatXmlCannotHoldAndKeepsTheRest) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"quest", "quest"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"<beta>", "&lt;beta&gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"it's\ttabbed", "it's\ttabbed"},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},  // UTF-8 kept
        {"Caf\xe9", "Caf?"},                          // Latin-1 byte
        {"a\x01" "b\nc\x7f", "a?b?c?"},               // control characters
        {"\xc0\xaf", "??"},                           // overlong slash
        {"\xed\xa0\x80", "???"},                      // surrogate
        {"\xe2\x82", "??"},                           // cut-off sequence
        {"\xf4\x90\x80\x80", "????"},                 // above U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(escapeXml(c.in), c.out) << c.in;
}

TEST(SelectorTexts, MapForTwoGames) {
    EXPECT_EQ(zoneMapText(2), "01,01,01,01,01,01,\n01,2,01,01,3,01,\n01,01,01,01,01,01,\n");
    EXPECT_EQ(zoneMapText(0), "");
}

}  // namespace
