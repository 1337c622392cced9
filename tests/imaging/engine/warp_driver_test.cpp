/*
 * Runs whole pictures through the warp driver and the transforms, comparing pixels, tags and
 * progress reports. A map turns each target position into a source position, a sampler reads the
 * colour there, and the driver writes it into a new image. The background, progress callback and
 * cancel flags are globals: the WarpDriver fixture resets them, while the plain tests set the
 * background they depend on. One run is also cancelled from within its own progress callback.
 */
#include "imaging/engine/engine_random.h"
#include "imaging/engine/image_transforms.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/warp_driver.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Moves every pixel one column to the right (the source is read one column to the left).
class CShiftMap final : public CPointMap {
public:
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        out = FloatPoint{static_cast<float>(x - 1), static_cast<float>(y)};
        return out;
    }
};

// Same names as in progress_hooks_test.cpp; the unnamed namespaces keep the two sets apart.
std::vector<int> g_reports;
void Record(int percent) { g_reports.push_back(percent); }
// A count of reports is never -1, so with this value CancelAt just records.
int g_cancelAfter = -1;
void CancelAt(int percent)
{
    g_reports.push_back(percent);
    // Compares for equality, so the request goes out once, from inside the report with that
    // number.
    if (static_cast<int>(g_reports.size()) == g_cancelAfter)
        RequestProcessingCancel(1);
}

class WarpDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        g_cancelAfter = -1;
        SetSamplerBackground({9, 9, 9, 9});
    }
    void TearDown() override
    {
        SetProgressCallback(nullptr);
        EnableProcessingCancel(0);
        RequestProcessingCancel(0);
        SetSamplerBackground({0, 0, 0, 0});
    }
};

TEST_F(WarpDriver, ResultIsANewEffectImageAndAlphaFollowsTheGeometry)
{
    CRgbaImage src = MakeImage({{{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}}});
    src.m_nTag = 5;
    CRgbaImage out;
    // The picture has a single row, which is also its last: there CBilinearSampler returns the
    // pixel itself, and the source alphas survive instead of becoming 255.
    ASSERT_TRUE(WarpImage(out, src, CShiftMap(), CBilinearSampler()));
    EXPECT_EQ(IMAGE_TAG_EFFECT, out.m_nTag);
    EXPECT_EQ(ROWS_FROM_TOP, out.m_nRowOrientation);
    EXPECT_FALSE(out.HasProcessingRect());
    // Images can share pixels, so a different address shows that the source was not written over.
    EXPECT_NE(src.GetBits(), out.GetBits());
    // Column 0 reads x = -1: background; the others read their left neighbour with its alpha.
    EXPECT_EQ((std::vector<RgbaPixel>{{9, 9, 9, 9}, {10, 20, 30, 40}, {50, 60, 70, 80}}), PixelsOf(out));
}

TEST_F(WarpDriver, OnlyTheProcessingRectangleIsWarped)
{
    CRgbaImage src = MakePattern(5, 4);
    src.SetProcessingRect(2, 4, 1, 3);
    CRgbaImage out;
    ASSERT_TRUE(WarpImage(out, src, CShiftMap(), CClippedNearestSampler()));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            // The rectangle limits what is written, not what is read: target column 2 takes source
            // column 1, which lies outside it.
            EXPECT_EQ(*src.PixelAt(inside ? x - 1 : x, y), *out.PixelAt(x, y)) << x << "," << y;
        }
    src.SetProcessingRect(20, 30, 20, 30);   // nowhere on the picture: nothing changes
    ASSERT_TRUE(WarpImage(out, src, CShiftMap(), CClippedNearestSampler()));
    EXPECT_TRUE(SameImage(src, out));
}

TEST_F(WarpDriver, FoldedWarpReflectsAtTheEdgesAndStaysInside)
{
    CRgbaImage src = MakeImage({{{1, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 0, 3}}});
    CRgbaImage out;
    ASSERT_TRUE(WarpImageFolded(out, src, CShiftMap(), CNearestSampler()));
    // x = -1 folds onto 0.
    EXPECT_EQ((std::vector<RgbaPixel>{{1, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 2}}), PixelsOf(out));
    // Far beyond the picture after one reflection: held at the edge.
    EXPECT_EQ(2.0f, FoldInside({-40.0f, 0.0f}, 3, 1).x);
    // Reflected past the right edge of a width of 3: 2 * 3 - 1 - 4 = 1.
    EXPECT_EQ(1.0f, FoldInside({4.0f, 0.0f}, 3, 1).x);
    // 5 - 9 = -4 is still outside after the one reflection and is held at 0.
    EXPECT_EQ(0.0f, FoldInside({9.0f, 0.0f}, 3, 1).x);
}

TEST_F(WarpDriver, AllCoresGiveTheSamePictureAsOne)
{
    // 257 is odd, so the rows cannot be shared out evenly among an even number of threads.
    const CRgbaImage src = MakePattern(301, 257);
    const CTwirlMap twirl(150, 120, 110, 0.02f);
    CRgbaImage one;
    CRgbaImage many;
    ASSERT_TRUE(WarpImageWith(one, src, twirl, CBilinearSampler(), false, false));
    // Differs from the call above in the last argument alone, the one that allows several threads.
    ASSERT_TRUE(WarpImageWith(many, src, twirl, CBilinearSampler(), false, true));
    EXPECT_TRUE(SameImage(one, many));
}

TEST_F(WarpDriver, ReportsEveryRowAndStopsWhenCancelled)
{
    const CRgbaImage src = MakePattern(400, 200);
    SetProgressCallback(Record);
    CRgbaImage out;
    ASSERT_TRUE(WarpImageWith(out, src, CShiftMap(), CBilinearSampler(), false, true));
    ASSERT_EQ(202u, g_reports.size());   // 0, one per row, 100
    EXPECT_EQ(0, g_reports.front());
    EXPECT_EQ(1, g_reports[2]);          // 2 rows of 200: 1 %
    EXPECT_EQ(100, g_reports.back());

    g_reports.clear();
    // The opening 0 counts as a report too, so the 30th is the one for row 29.
    g_cancelAfter = 30;
    // Has to come before the request: one made while cancelling is disabled is ignored.
    EnableProcessingCancel(1);
    SetProgressCallback(CancelAt);
    EXPECT_FALSE(WarpImageWith(out, src, CShiftMap(), CBilinearSampler(), false, true));
    // out held the finished picture of the first run; a cancelled warp empties it rather than
    // leaving old or partial pixels.
    EXPECT_TRUE(out.IsEmpty());
    ASSERT_EQ(31u, g_reports.size());   // the poll after the 29th row stops it
    EXPECT_EQ(100, g_reports.back());
}

TEST(EngineRandStream, SkippingEqualsDrawing)
{
    SeedEngineRand(12345);
    for (int i = 0; i < 1000; ++i)
        EngineRand();
    const int next = EngineRand();
    // Has its own state, started from the same seed, so the global draws above do not move it.
    // Skip(1000) must land on the 1001st value.
    CEngineRandStream stream(12345);
    stream.Skip(1000);
    EXPECT_EQ(next, stream.Next());
}

TEST(ImageTransforms, VectorAngleQuadrants)
{
    EXPECT_FLOAT_EQ(0.0f, VectorAngle(1, 0));
    EXPECT_NEAR(3.14159f / 2, VectorAngle(0, 1), 1e-5f);
    EXPECT_NEAR(3 * 3.14159f / 4, VectorAngle(-1, 1), 1e-5f);
    // Angles run from 0 up to a full turn: (-1, -1) gives 5/4 of pi where atan2 would give -3/4.
    EXPECT_NEAR(5 * 3.14159f / 4, VectorAngle(-1, -1), 1e-5f);
    EXPECT_NEAR(7 * 3.14159f / 4, VectorAngle(1, -1), 1e-5f);
}

TEST(ImageTransforms, RotateWithNoDirectionTurnsAQuarter)
{
    SetSamplerBackground({0, 0, 0, 0});
    const CRgbaImage src = MakePattern(3, 3);
    CRgbaImage dst;
    ASSERT_TRUE(RotateImage(src, dst, 0.0f, 0.0f));
    ASSERT_EQ(3, dst.m_nWidth);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(*src.PixelAt(2 - y, x), *dst.PixelAt(x, y)) << x << "," << y;
    ASSERT_TRUE(RotateImage(src, dst, 0.0f, 5.0f));   // already up: unchanged
    EXPECT_TRUE(SameImage(src, dst));
}

TEST(ImageTransforms, RotatedCornersTakeTheBackground)
{
    SetSamplerBackground({7, 7, 7, 7});
    const CRgbaImage src = MakePattern(9, 9);
    CRgbaImage dst;
    ASSERT_TRUE(RotateImage(src, dst, 1.0f, 1.0f));   // 45 degrees
    // The corner lies about 5.7 pixels from the middle, the edge about 4.5. Turned by 45 degrees
    // it points straight at an edge and falls outside.
    EXPECT_EQ((RgbaPixel{7, 7, 7, 7}), *dst.PixelAt(0, 0));
    // No fixture cleans up after this test, so it puts the background back itself.
    SetSamplerBackground({0, 0, 0, 0});
}

TEST(ImageTransforms, ScaleIsBilinear)
{
    const CRgbaImage src = MakeImage({{{0, 0, 0, 5}, {100, 0, 0, 6}}, {{0, 100, 0, 7}, {100, 100, 0, 8}}});
    CRgbaImage dst;
    ASSERT_TRUE(ScaleImage(dst, src, 4, 4));
    ASSERT_EQ(4, dst.m_nWidth);
    ASSERT_EQ(4, dst.m_nHeight);
    EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *dst.PixelAt(0, 0));
    // The source is read at half the target position: x = 1 reads 0.5, halfway between 0 and 100.
    EXPECT_EQ((RgbaPixel{50, 0, 0, 255}), *dst.PixelAt(1, 0));
    EXPECT_EQ((RgbaPixel{50, 50, 0, 255}), *dst.PixelAt(1, 1));
    // 3 * 0.5 = 1.5 lies on the last column and row, so the pixel comes back with its own alpha 8.
    EXPECT_EQ((RgbaPixel{100, 100, 0, 8}), *dst.PixelAt(3, 3));   // last column: the pixel itself
    ASSERT_TRUE(ScaleImage(dst, src, 1, 1));
    // Shrinking to one pixel reads position (0, 0) and does not average; the mean would be 50, 50.
    EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *dst.PixelAt(0, 0));
}

}

namespace {

TEST(ImageTransforms, ThinPicturesRotateAndScale)
{
    // A side of 1 has no neighbour to blend with and puts the middle and both edges on one pixel.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 6}, {6, 1}, {2, 1}};
    for (const auto& [w, h] : sizes) {
        const CRgbaImage src = MakePattern(w, h);
        CRgbaImage dst;
        ASSERT_TRUE(RotateImage(src, dst, 0.3f, -2.0f));
        EXPECT_EQ(w, dst.m_nWidth);
        EXPECT_EQ(h, dst.m_nHeight);
        // Scales each shape to each of the four, so a side grows, shrinks or stays at 1, with dst
        // reused from the round before.
        for (const auto& [nw, nh] : sizes) {
            ASSERT_TRUE(ScaleImage(dst, src, nw, nh));
            EXPECT_EQ(nw, dst.m_nWidth);
            EXPECT_EQ(nh, dst.m_nHeight);
        }
        // A side of 0 is no failure: the call succeeds and empties the target.
        ASSERT_TRUE(ScaleImage(dst, src, 0, 3));
        EXPECT_TRUE(dst.IsEmpty());
    }
    // The source may be its own destination.
    CRgbaImage same = MakePattern(4, 3);
    // Taken as plain values beforehand, since the call replaces the pixels of same.
    const std::vector<RgbaPixel> before = PixelsOf(same);
    ASSERT_TRUE(ScaleImage(same, same, 8, 6));
    EXPECT_EQ((RgbaPixel{before[0].r, before[0].g, before[0].b, 255}), *same.PixelAt(0, 0));   // bilinear: opaque
}

}
