// Records with chosen adjust values and exact checks of the figures they draw, for the outline
// tables' tests.
#pragma once

#include "outline_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using Points = std::vector<POINT>;

inline constexpr TestFrame k100x100{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
inline constexpr TestFrame k360{{{0, 0}, {360, 0}, {360, 360}, {0, 360}}};

// Sets the adjust values after the record is built, so they replace whatever it was created with.
// The flips come last, vertical before horizontal.
inline std::unique_ptr<CForme> Adjusted(int type, int adjX, int adjY, BOOL flipV = 0, BOOL flipH = 0)
{
    auto shape = Shape(type, flipV, flipH);
    shape->adjustX = adjX;
    shape->adjustY = adjY;
    return shape;
}

struct ExpectedFigure {
    FigureKind kind;
    Points points;
};

// The size check comes first because the loop indexes both lists by the expected count. A failed
// ASSERT leaves just this helper; the calling test goes on.
inline void ExpectFigures(const std::vector<RecordedFigure>& figures, const std::vector<ExpectedFigure>& expected)
{
    ASSERT_EQ(expected.size(), figures.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<int>(expected[i].kind), static_cast<int>(figures[i].kind)) << "figure " << i;
        EXPECT_EQ(expected[i].points, figures[i].points) << "figure " << i;
    }
}

// Also fails when a second figure is emitted, since the count must be one.
inline void ExpectOnly(const std::vector<RecordedFigure>& figures, FigureKind kind, const Points& points)
{
    ExpectFigures(figures, {{kind, points}});
}
