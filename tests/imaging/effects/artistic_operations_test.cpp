/*
 * Runs the painting and artistic operations through the engine's table, as a caller would: find
 * the row by id, then call its function with an image and parameters. The fixture gives each test
 * a fixed random seed and a progress log, through which the tests follow g_reports and trigger a
 * cancel with g_cancelAt. Further cases pin down what a brush leaves untouched and how the lens
 * flare turns percentages into pixels.
 */
#include "imaging/artistic/lens_flare.h"
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/image_fixtures.h"
#include "imaging/progress_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The ids have gaps: 83, 84 and 92 to 99 are not among them.
constexpr int kArtisticIds[] = {79, 80, 81, 82, 85, 86, 87, 88, 89, 90, 91, 100, 101, 102, 103, 104, 105,
                                106, 107, 108, 109, 110, 111, 112, 113, 114};

class ArtisticOperations : public ProgressLogTest {
protected:
    void SetUp() override
    {
        ProgressLogTest::SetUp();
        // Seeded after the base set-up, so that operations drawing random numbers start each test
        // from the same state.
        SeedEngineRand(1);
    }

    static CRgbaImage Picture()
    {
        CRgbaImage image = MakePattern(48, 40);
        // The two calls order their arguments differently: left, right, top, bottom here, but
        // left, top, right, bottom for the selection.
        image.SetProcessingRect(0, 48, 0, 40);
        image.SetSelectionRect(0, 0, 48, 40);
        return image;
    }
};

TEST_F(ArtisticOperations, EveryOneIsInTheTableAndEndsAtOneHundred)
{
    for (const int id : kArtisticIds) {
        const EngineOperation* row = FindEngineOperation(id);
        ASSERT_NE(nullptr, row) << id;
        g_reports.clear();
        // Each operation needs a new picture, since some of them write into the one they are
        // given.
        CRgbaImage image = Picture();
        const CRgbaImage result = row->pfnRun(image, row->batch);
        EXPECT_EQ(48, result.m_nWidth) << id;
        ASSERT_FALSE(g_reports.empty()) << id;
        EXPECT_EQ(0, g_reports.front()) << id;
        EXPECT_EQ(100, g_reports.back()) << id;
        for (std::size_t i = 1; i < g_reports.size(); ++i)
            EXPECT_LE(g_reports[i - 1], g_reports[i]) << id;   // one rising bar, passes included
    }
}

TEST_F(ArtisticOperations, CancelGivesTheEmptyImage)
{
    for (const int id : kArtisticIds) {
        const EngineOperation* row = FindEngineOperation(id);
        g_reports.clear();
        g_cancelAt = 2;
        CRgbaImage image = Picture();
        const CRgbaImage result = row->pfnRun(image, row->batch);
        EXPECT_TRUE(result.IsEmpty()) << id;
        // Even a cancelled run closes its bar with 100.
        EXPECT_EQ(100, g_reports.back()) << id;
        // The request outlives the run, so it is withdrawn here; otherwise the next operation
        // would start out cancelled.
        RequestProcessingCancel(0);
    }
}

TEST_F(ArtisticOperations, FineBrushesStopWhenAPassIsCancelled)
{
    g_cancelAt = 2;
    CRgbaImage image = Picture();
    EXPECT_TRUE(FindEngineOperation(89)->pfnRun(image, {}).IsEmpty());
    // The first pass runs in 0 to 25; nothing of the later passes was reported.
    for (std::size_t i = 0; i + 1 < g_reports.size(); ++i)
        EXPECT_LE(g_reports[i], 25);
    EXPECT_EQ(100, g_reports.back());
}

TEST_F(ArtisticOperations, BrushOverThePictureKeepsItWhereNothingIsStamped)
{
    // A flat picture equals its blur: after the threshold-0 pass, unstamped pixels keep it.
    CRgbaImage image;
    image.Resize(60, 60);
    std::fill_n(image.GetBits(), image.GetPixelCount(), RgbaPixel{30, 60, 90, 255});
    const CRgbaImage result = FindEngineOperation(91)->pfnRun(image, {});
    EXPECT_EQ((RgbaPixel{30, 60, 90, 255}), *result.PixelAt(0, 0));
    // The brush paints into a buffer of its own, unlike the lens flare, which returns the buffer
    // it was given.
    EXPECT_NE(image.GetBits(), result.GetBits());
}

}

namespace {

TEST(ArtisticOperationParameters, LensFlareFromPercentages)
{
    CRgbaImage image = MakePattern(50, 40);
    ImageOpParams params;
    params.p[0] = 150;
    params.p[1] = 20;
    params.p[2] = 75;
    const CRgbaImage result = FindEngineOperation(100)->pfnRun(image, params);
    EXPECT_EQ(image.GetBits(), result.GetBits());   // in place
    CRgbaImage expected = MakePattern(50, 40);
    // The first parameter, 150, goes to Render unchanged and also scales the flare: 150 * 40 / 100
    // = 60. The light lies at column 20 * 50 / 100 = 10 and row 75 * 40 / 100 = 30.
    MakeStandardLensFlare(150 * 40 / 100).Render(expected, 150, 20 * 50 / 100, 75 * 40 / 100);
    EXPECT_TRUE(SameImage(expected, result));
    // A picture whose rows count from the bottom takes the light point's row from there.
    CRgbaImage flipped = MakePattern(50, 40);
    flipped.m_nRowOrientation = ROWS_FROM_BOTTOM;
    CRgbaImage same = MakePattern(50, 40);
    MakeStandardLensFlare(60).Render(flipped, 150, 10, 5);
    // Row 5 counted from the bottom of 40 rows is row 34 from the top.
    MakeStandardLensFlare(60).Render(same, 150, 10, 40 - 1 - 5);
    EXPECT_TRUE(SameImage(same, flipped));
}

}
