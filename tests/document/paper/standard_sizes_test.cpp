/*
 * Checks that a width and height find their row in the standard size table, and through it the
 * Windows paper code, within one unit per side and without turning the sheet.
 */
#include "document/paper/papier.h"

#include <gtest/gtest.h>

TEST(StandardSizes, MatchWithinOneAndNeverTurned)
{
    struct Case {
        int w, h, row, code;
    };
    // Row 16 comes with code 0 and means no match: 2102 is two units off, and 2970 x 2100 is A4
    // turned.
    const Case cases[] = {
        {2100, 2970, 1, 9}, {2101, 2969, 1, 9}, {2099, 2971, 1, 9}, {2102, 2970, 16, 0},
        {2970, 2100, 16, 0}, {2970, 4200, 0, 8}, {2159, 2794, 15, 1}, {2413, 1048, 4, 20},
        {1905, 984, 11, 37},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.row, CPapier::FindStandardSize(c.w, c.h)) << c.w << "x" << c.h;
        CPapier p;
        p.taillex = c.w;
        p.tailley = c.h;
        EXPECT_EQ(c.code, p.GetDmPaperSize()) << c.w << "x" << c.h;
    }
    EXPECT_EQ(1500u, g_standardPaperSizes[1].nameId);
}
