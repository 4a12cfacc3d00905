// Tests of the grid arithmetic of picture sheets: tile edges with margin and
// spacing, how many tiles start on a sheet (the last may be partial), and what
// a sheet leaves over its whole tiles.
#include "image_cut.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ImageCut, TileEdgesSkipTheMarginAndTheSpacing) {
    struct Case {
        SheetGrid grid;
        long long index, edge;
    };
    const Case cases[] = {
        {{0, 0}, 0, 0},   {{0, 0}, 3, 48},  {{1, 1}, 0, 1},     {{1, 1}, 2, 35},
        {{2, 3}, 1, 21},  {{0, 4}, 1, 20},  {{5, 0}, 1, 21},
    };
    for (const Case& c : cases) EXPECT_EQ(tileEdge(c.grid, c.index), c.edge) << c.index;
}

TEST(ImageCut, HugeIndexesAndGapsStayInSixtyFourBits) {
    const SheetGrid grid{INT_MAX, INT_MAX};
    EXPECT_GT(tileEdge(grid, 2LL * INT_MAX), 0);
    EXPECT_LT(tileEdge(grid, -2LL * INT_MAX), 0);
    EXPECT_EQ(tilesWithin(grid, 100), 1);
}

TEST(ImageCut, SheetsFitTheirGridOrLeavePixelsOver) {
    struct Case {
        SheetGrid grid;
        long long pixels, tiles, leftover;
    };
    const Case cases[] = {
        {{0, 0}, 256, 16, 0}, {{0, 0}, 250, 16, 10}, {{1, 1}, 52, 3, 0},  // 1 + 3 x 16 + 2 x 1 + 1
        {{1, 1}, 53, 4, 1},   {{0, 2}, 52, 3, 0},    {{0, 2}, 50, 3, 16}, {{3, 0}, 38, 3, 0},
        {{0, 0}, 10, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(tilesWithin(c.grid, c.pixels), c.tiles);
        EXPECT_EQ(gridLeftover(c.grid, c.pixels), c.leftover);
    }
}

}  // namespace
