/*
 * Calls the warp functions directly on small generated pictures and checks where pixels come from,
 * what fills uncovered areas and which parts stay untouched. A warp takes a const source and
 * returns a new image, so the two can be compared point by point. Two pieces of state outlive a
 * call: the sampler background, which the fixture resets after each test, and the engine's random
 * sequence, which the jitter tests seed before the runs they compare.
 */
#include "imaging/engine/engine_random.h"
#include "imaging/engine/samplers.h"
#include "imaging/engine/warp_driver.h"
#include "imaging/image_fixtures.h"
#include "imaging/warps/warps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Warps : public ::testing::Test {
protected:
    // SphereImage leaves the shared background at its transparent grey, which would otherwise
    // carry over into the next test.
    void TearDown() override { SetSamplerBackground({0, 0, 0, 0}); }
};

struct IdentityCase {
    std::string name;
    std::function<CRgbaImage(const CRgbaImage&)> warp;
};

// The neutral strength is 0 for twirl, cylinder and wave but 1 for the bubble. The last bubble is
// centred on a corner pixel, so part of its block lies outside the picture.
TEST_F(Warps, ZeroStrengthLeavesThePictureUnchanged)
{
    const IdentityCase cases[] = {
        {"twirl", [](const CRgbaImage& s) { return TwirlImage(s, 0.0f, 6, 5, 4, 0); }},
        {"cylinder 1", [](const CRgbaImage& s) { return CylinderImage(s, 1, 0.0f, 0); }},
        {"cylinder 2", [](const CRgbaImage& s) { return CylinderImage(s, 2, 0.0f, 0); }},
        {"cylinder 3", [](const CRgbaImage& s) { return CylinderImage(s, 3, 0.0f, 0); }},
        {"cylinder 4", [](const CRgbaImage& s) { return CylinderImage(s, 4, 0.0f, 0); }},
        {"wave", [](const CRgbaImage& s) { return WaveImage(s, 0, 3.0f, 0, 2.0f, 1); }},
        {"bubble", [](const CRgbaImage& s) { return BubbleImage(s, 1.0f, 3, 2, 4, 3); }},
        {"bubble at the edge", [](const CRgbaImage& s) { return BubbleImage(s, 1.0f, 3, 3, 0, 8); }},
    };
    const CRgbaImage src = MakePattern(11, 9);
    for (const auto& c : cases) {
        const CRgbaImage out = c.warp(src);
        EXPECT_TRUE(SameImage(src, out)) << c.name;
        EXPECT_EQ(IMAGE_TAG_EFFECT, out.m_nTag) << c.name;
        // Even an unchanged result needs its own pixels, or writing to it would alter the source.
        EXPECT_NE(src.GetBits(), out.GetBits()) << c.name;
    }
}

TEST_F(Warps, TwirlKeepsTheRimAndTheOutside)
{
    const CRgbaImage src = MakePattern(21, 21);
    const CRgbaImage out = TwirlImage(src, 2.0f, 5, 10, 10, 0);
    EXPECT_EQ(*src.PixelAt(15, 10), *out.PixelAt(15, 10));   // on the radius
    EXPECT_EQ(*src.PixelAt(2, 2), *out.PixelAt(2, 2));
    EXPECT_NE(*src.PixelAt(12, 10), *out.PixelAt(12, 10));
}

TEST_F(Warps, SphereCornersAreTransparentGrey)
{
    const CRgbaImage src = MakePattern(10, 8);
    const CRgbaImage out = SphereImage(src, 1.77f, -1.0f, -1.0f);
    for (const auto& [x, y] : {std::pair{0, 0}, {9, 0}, {0, 7}, {9, 7}})
        EXPECT_EQ((RgbaPixel{224, 223, 227, 0}), *out.PixelAt(x, y));
    EXPECT_EQ((RgbaPixel{224, 223, 227, 0}), GetSamplerBackground());
    // Without refraction the inside is the picture itself.
    const CRgbaImage flat = SphereImage(src, 1.0f, -1.0f, -1.0f);
    EXPECT_EQ(*src.PixelAt(5, 4), *flat.PixelAt(5, 4));
    EXPECT_EQ(*src.PixelAt(1, 4), *flat.PixelAt(1, 4));
}

// Equal seeds make the two runs comparable, so a span of 1 behaving as 2 shows up as identical
// images.
TEST_F(Warps, JitterOfSpanOneIsSpanTwoAndMovesByMinusOneOrZero)
{
    // A picture whose red is the column and green the row shows where each pixel came from.
    CRgbaImage src;
    ASSERT_TRUE(src.Resize(12, 10));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            *src.PixelAt(x, y) = RgbaPixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255};
    SeedEngineRand(77);
    const CRgbaImage one = JitterImage(src, 1, 1);
    SeedEngineRand(77);
    const CRgbaImage two = JitterImage(src, 2, 2);
    EXPECT_TRUE(SameImage(one, two));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const RgbaPixel p = *one.PixelAt(x, y);
            // -1 at the top or left edge folds back onto the edge itself.
            EXPECT_TRUE(p.r == x || p.r == (x == 0 ? 0 : x - 1)) << x << "," << y;
            EXPECT_TRUE(p.g == y || p.g == (y == 0 ? 0 : y - 1)) << x << "," << y;
        }
}

TEST_F(Warps, JitterOnEveryCoreDrawsWhatOneThreadDraws)
{
    const CRgbaImage src = MakePattern(310, 240);
    SeedEngineRand(4242);
    CRgbaImage serial;
    ASSERT_TRUE(WarpImageFolded(serial, src, CJitterMap(9, 5), CNearestSampler()));
    // Drawn before the generator is seeded again. The same next number after the parallel run
    // shows that it left the sequence where the serial one did.
    const int nextSerial = EngineRand();
    SeedEngineRand(4242);
    const CRgbaImage parallel = JitterImage(src, 9, 5);
    EXPECT_TRUE(SameImage(serial, parallel));
    EXPECT_EQ(nextSerial, EngineRand());
}

// Spans of 50 on a 3 by 2 picture reach far outside it. Each result pixel must still be a source
// colour, so neither background nor blended values may appear.
TEST_F(Warps, JitterSpansBeyondThePictureStayInside)
{
    const CRgbaImage src = MakePattern(3, 2);
    SeedEngineRand(3);
    const CRgbaImage out = JitterImage(src, 50, 50);
    ASSERT_EQ(3, out.m_nWidth);
    for (const RgbaPixel& p : PixelsOf(out)) {
        bool found = false;
        for (const RgbaPixel& q : PixelsOf(src))
            found = found || p == q;
        EXPECT_TRUE(found);
    }
}

// Half sizes 4 and 3 around (8, 4) give a block of columns 4 to 11 and rows 1 to 6. Row 4 from the
// top of 16 is row 16 - 1 - 4 = 11 from the bottom.
TEST_F(Warps, BubbleCountsItsCentreRowFromTheBottomWhenAsked)
{
    CRgbaImage src = MakePattern(20, 16);
    const CRgbaImage fromTop = BubbleImage(src, 2.5f, 4, 3, 8, 4);
    src.m_nRowOrientation = ROWS_FROM_BOTTOM;
    const CRgbaImage fromBottom = BubbleImage(src, 2.5f, 4, 3, 8, 16 - 1 - 4);
    EXPECT_TRUE(SameImage(fromTop, fromBottom));
    EXPECT_FALSE(SameImage(src, fromTop));
    // Outside the block nothing moves.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 4 || x >= 12 || y < 1 || y >= 7) {
                EXPECT_EQ(*src.PixelAt(x, y), *fromTop.PixelAt(x, y)) << x << "," << y;
            }
}

// Centred on (0, 0) with half sizes of 5, the block overlaps the picture in columns and rows 0 to
// 4. In an all-white picture, a darker pixel there can only come from samples outside.
TEST_F(Warps, BubbleOverTheEdgeSamplesTheBlackOutsideButCopiesOnlyThePicture)
{
    CRgbaImage white;
    ASSERT_TRUE(white.Resize(10, 10));
    std::fill_n(white.GetBits(), white.GetPixelCount(), RgbaPixel{255, 255, 255, 255});
    const CRgbaImage out = BubbleImage(white, 3.0f, 5, 5, 0, 0);
    ASSERT_EQ(10, out.m_nWidth);
    ASSERT_EQ(10, out.m_nHeight);
    bool darkened = false;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            darkened = darkened || out.PixelAt(x, y)->r < 255;
    EXPECT_TRUE(darkened);
    EXPECT_EQ((RgbaPixel{255, 255, 255, 255}), *out.PixelAt(9, 9));
}

TEST_F(Warps, ImplodeWarpsTheWholePictureWhateverTheRectangle)
{
    CRgbaImage src = MakePattern(15, 12);
    const CRgbaImage whole = ImplodeImage(src, 5, 0, 0);
    src.SetProcessingRect(0, 3, 0, 3);
    EXPECT_TRUE(SameImage(whole, ImplodeImage(src, 5, 0, 0)));
    EXPECT_TRUE(src.HasProcessingRect());   // the caller's image keeps its rectangle
    // Centre zoom keeps to the rectangle.
    const CRgbaImage zoomed = CentreZoomImage(src, 40, 7, 6);
    // (10, 10) lies outside the small rectangle, so the zoom must leave it alone.
    EXPECT_EQ(*src.PixelAt(10, 10), *zoomed.PixelAt(10, 10));
}

// The last argument selects the fill: 1 gives opaque black, 2 the transparent grey that the sphere
// uses.
TEST_F(Warps, CylinderBackgroundFillsWhatTheSqueezeUncovers)
{
    const CRgbaImage src = MakePattern(20, 10);
    const CRgbaImage out = CylinderImage(src, 3, 0.5f, 1);   // rows squeezed to nothing at the top
    EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *out.PixelAt(10, 0));
    const CRgbaImage grey = CylinderImage(src, 2, 0.3f, 2);
    EXPECT_EQ((RgbaPixel{224, 223, 227, 0}), *grey.PixelAt(10, 0));
}

}
