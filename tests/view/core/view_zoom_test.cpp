#include "view/core/view_zoom.h"

#include <gtest/gtest.h>

namespace {
const CSize kA4(827, 1169);
}

TEST(ZoomSteps, ScaledSizesOfTheSteps)
{
    struct Case {
        int step;
        CSize expected;
    } cases[] = {
        {0, kA4}, {3, CSize(1654, 2338)}, {-1, CSize(551, 779)}, {9, CSize(3308, 4676)}, {-9, CSize(110, 156)},
    };
    for (const Case& c : cases) {
        const CSize s = ScaledSizeForStep(kA4, c.step);
        EXPECT_EQ(c.expected.cx, s.cx) << "step " << c.step;
        EXPECT_EQ(c.expected.cy, s.cy) << "step " << c.step;
    }
}

TEST(ZoomSteps, FitInAnAreaOfThePageSizeIsStepZero)
{
    // The usable area is the client less 1/40 of itself.
    const CSize client(848, 1198);
    ASSERT_EQ(827, client.cx - client.cx / 40);
    ASSERT_EQ(1169, client.cy - client.cy / 40);
    int step = 99;
    const CSize s = FitPageSize(kA4, client, &step);
    EXPECT_EQ(0, step);
    EXPECT_EQ(kA4.cx, s.cx);
    EXPECT_EQ(kA4.cy, s.cy);
}

TEST(ZoomSteps, FitFollowsTheTighterAxisAndClampsTheStep)
{
    int step = 0;
    // A wide window: the height decides.
    const CSize wide = FitPageSize(kA4, CSize(4000, 600), &step);
    EXPECT_EQ(585, wide.cy);
    EXPECT_EQ(MulDiv(827, 585, 1169), wide.cx);
    EXPECT_EQ(MulDiv(wide.cx - 827, 3, 827), step);

    // A tiny page in a huge window would pass step 9: the step is clamped and sets the size.
    const CSize huge = FitPageSize(CSize(50, 50), CSize(4000, 4000), &step);
    EXPECT_EQ(9, step);
    EXPECT_EQ(ScaledSizeForStep(CSize(50, 50), 9).cx, huge.cx);

    // A window without area yet: the page at its size.
    const CSize none = FitPageSize(kA4, CSize(0, 0), &step);
    EXPECT_EQ(0, step);
    EXPECT_EQ(kA4.cx, none.cx);
}

TEST(ZoomCommands, LimitsChangeOnlyTheMode)
{
    CZoomState z{ZOOM_FIT, 9};
    EXPECT_TRUE(z.ZoomIn());
    EXPECT_EQ(ZOOM_STEP, z.mode);
    EXPECT_EQ(9, z.step);
    EXPECT_FALSE(z.ZoomIn());

    z = CZoomState{ZOOM_STEP, -9};
    EXPECT_FALSE(z.ZoomOut());
    EXPECT_EQ(-9, z.step);
    EXPECT_TRUE(z.ZoomIn());
    EXPECT_EQ(-8, z.step);

    EXPECT_TRUE(z.ZoomActual());
    EXPECT_EQ(0, z.step);
    EXPECT_FALSE(z.ZoomActual());
    EXPECT_TRUE(z.ZoomFit());
    EXPECT_FALSE(z.ZoomFit());
}
