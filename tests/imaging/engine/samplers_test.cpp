/*
 * Samples a 2 x 2 picture at chosen positions to fix how each sampler rounds, blends and treats
 * the outside. The background colour is global, so the fixture saves it, installs kBg and puts the
 * old one back, which also covers the case that changes it. The last test compares BlendPixels
 * with BlendPixelsScalar on a long repeatable run of random pixels.
 */
#include "imaging/engine/samplers.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Matches no pixel of the test picture, so a background result cannot be mistaken for a read one.
constexpr RgbaPixel kBg{1, 2, 3, 4};

class Samplers : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = GetSamplerBackground();
        SetSamplerBackground(kBg);
        // 2 x 2: a red ramp on top, a green ramp below.
        m_image = MakeImage({{{100, 0, 0, 10}, {200, 0, 0, 20}}, {{0, 100, 0, 30}, {0, 200, 0, 40}}});
    }
    void TearDown() override { SetSamplerBackground(m_saved); }
    // Takes the base class, so each sampler runs through the same virtual interface as in the
    // engine's warps.
    RgbaPixel Sample(const CSampler& s, float x, float y)
    {
        RgbaPixel out;
        return s.Sample(out, m_image, FloatPoint{x, y});
    }
    CRgbaImage m_image;
    RgbaPixel m_saved;
};

TEST_F(Samplers, BilinearBlendsWithTruncatedProductsAndIsOpaque)
{
    const CBilinearSampler s;
    // top = 50 + 100 = 150 red, halved; bottom = 150 green, halved.
    EXPECT_EQ((RgbaPixel{75, 75, 0, 255}), Sample(s, 0.5f, 0.5f));
    // Weights of 0 give the pixel's colour, yet its alpha 10 is replaced by 255 because the blend
    // still runs.
    EXPECT_EQ((RgbaPixel{100, 0, 0, 255}), Sample(s, 0.0f, 0.0f));
    // fx = 0.25: 75 + 50 = 125 red, then 0.75 of it: 93; green 0.25 of (75 + 50): 31.
    EXPECT_EQ((RgbaPixel{93, 31, 0, 255}), Sample(s, 0.25f, 0.25f));
}

TEST_F(Samplers, BilinearOnTheLastColumnOrRowIsTheRoundedPixel)
{
    const CBilinearSampler s;
    // No right-hand neighbour exists here, so there is no blend: (1.2, 0.3) rounds to (1, 0) and
    // keeps its own alpha 20.
    EXPECT_EQ((RgbaPixel{200, 0, 0, 20}), Sample(s, 1.2f, 0.3f));
    EXPECT_EQ((RgbaPixel{0, 200, 0, 40}), Sample(s, 0.6f, 1.0f));
    // 1.9 would round to row 2, which does not exist; the result is held at row 1.
    EXPECT_EQ((RgbaPixel{0, 100, 0, 30}), Sample(s, 0.4f, 1.9f));
    EXPECT_EQ(kBg, Sample(s, 2.0f, 0.0f));
    EXPECT_EQ(kBg, Sample(s, 0.0f, -1.0f));
}

TEST_F(Samplers, BilinearJustLeftOfTheImageClampsInsteadOfWrapping)
{
    // -0.5 truncates to column 0: weights 1.5 and -0.5 extrapolate; 1.5 x 200 does not wrap.
    CRgbaImage bright = MakeImage({{{200, 0, 0, 255}, {0, 0, 0, 255}}, {{200, 0, 0, 255}, {0, 0, 0, 255}}});
    RgbaPixel out;
    // 1.5 * 200 - 0.5 * 0 = 300 is held at 255; a wrapped byte would show 44.
    EXPECT_EQ((RgbaPixel{255, 0, 0, 255}), CBilinearSampler().Sample(out, bright, FloatPoint{-0.5f, 0.0f}));
}

TEST_F(Samplers, NearestKindsTruncateTowardZero)
{
    EXPECT_EQ((RgbaPixel{200, 0, 0, 20}), Sample(CClippedNearestSampler(), 1.99f, 0.0f));
    // Truncation carries -0.5 to column 0, so the strip between -1 and 0 still counts as inside;
    // -1 itself does not.
    EXPECT_EQ((RgbaPixel{100, 0, 0, 10}), Sample(CClippedNearestSampler(), -0.5f, 0.0f));
    EXPECT_EQ(kBg, Sample(CClippedNearestSampler(), -1.0f, 0.0f));
    EXPECT_EQ(kBg, Sample(CClippedNearestSampler(), 0.0f, 2.0f));
    // Halves go up: (0.5, 0.5) reads (1, 1), while 0.49 below stays at column 0.
    EXPECT_EQ((RgbaPixel{0, 200, 0, 40}), Sample(CRoundedSampler(), 0.5f, 0.5f));
    EXPECT_EQ((RgbaPixel{100, 0, 0, 10}), Sample(CRoundedSampler(), 0.49f, 0.2f));
    EXPECT_EQ(kBg, Sample(CRoundedSampler(), 2.0f, 0.0f));
}

TEST_F(Samplers, PositionsThatAreNoNumberNeverReadThePicture)
{
    // Comparisons with NaN are false, and converting NaN or 1e30 to int is undefined in C++, so a
    // range test has to precede the conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30f;
    EXPECT_EQ(kBg, Sample(CBilinearSampler(), nan, 0.0f));
    EXPECT_EQ(kBg, Sample(CClippedNearestSampler(), huge, 0.0f));
    EXPECT_EQ(kBg, Sample(CRoundedSampler(), 0.0f, -huge));
    // The plain nearest sampler holds what it is given inside the picture.
    EXPECT_EQ((RgbaPixel{0, 200, 0, 40}), Sample(CNearestSampler(), huge, huge));
    EXPECT_EQ((RgbaPixel{100, 0, 0, 10}), Sample(CNearestSampler(), nan, -5.0f));
}

TEST_F(Samplers, BackgroundChoices)
{
    SetSamplerBackgroundChoice(0);
    EXPECT_EQ((RgbaPixel{255, 255, 255, 255}), GetSamplerBackground());
    SetSamplerBackgroundChoice(1);
    EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), GetSamplerBackground());
    SetSamplerBackgroundChoice(2);
    EXPECT_EQ((RgbaPixel{224, 223, 227, 0}), GetSamplerBackground());
    // A number beyond the listed choices gives the same colour as choice 2.
    SetSamplerBackgroundChoice(7);
    EXPECT_EQ((RgbaPixel{224, 223, 227, 0}), GetSamplerBackground());
}

}

namespace {

TEST(BilinearBlend, AllChannelsAtOnceEqualChannelByChannel)
{
    // A fixed seed makes each run draw the same pixels, and unsigned arithmetic wraps by
    // definition, so a failing index can be reproduced.
    std::uint32_t s = 99;
    const auto next = [&s] { s = s * 1664525u + 1013904223u; return s; };
    const auto pixel = [&] {
        const std::uint32_t v = next();
        return RgbaPixel{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    };
    for (int i = 0; i < 200000; ++i) {
        const RgbaPixel a = pixel(), b = pixel(), c = pixel(), d = pixel();
        // Weights in [0, 1), and now and then in (-1, 0) as just left of the picture.
        float fx = static_cast<float>(next() >> 8) / 16777216.0f;
        // The shift leaves 24 bits, which a float holds exactly: the largest weight is 16777215 /
        // 16777216, still below 1. Unshifted values could round up to 1.
        float fy = static_cast<float>(next() >> 8) / 16777216.0f;
        if (i % 7 == 0)
            fx = -fx;
        // Multiples of 77, 0 among them, turn both weights negative in the same round.
        if (i % 11 == 0)
            fy = -fy;
        ASSERT_EQ(BlendPixelsScalar(a, b, c, d, fx, fy), BlendPixels(a, b, c, d, fx, fy)) << i;
    }
}

}
