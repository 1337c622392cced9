/*
 * Checks fades, threshold, light, stripe, convolution and relief filters on tiny pictures whose
 * results can be worked out by hand, then the fades and the grey passes on large generated
 * pictures against their formulas. The fades, the threshold and the stripes change the picture
 * they are given, so the large tests generate a second, identical picture to compare with. The
 * light filters and the convolution are judged by the picture or grid they return. Expected values
 * depend on where a result is truncated and where it is held to 0 to 255, so the order of the
 * arithmetic matters.
 */
#include "imaging/engine/pixel_helpers.h"
#include "imaging/filters/convolution.h"
#include "imaging/filters/filters.h"
#include "imaging/engine/point_maps.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Luminance 118 and 64.
constexpr RgbaPixel kWarm{200, 100, 0, 77};
constexpr RgbaPixel kCool{0, 50, 250, 88};

// The share of grey is t = x / w, so column 0 has t = 0 and stays exact, while the last column
// stops short of full grey at (w - 1) / w.
TEST(Fades, HorizontalKeepsTheLeftColumnAndGreysTowardTheRight)
{
    CRgbaImage image = MakeImage({{kWarm, kCool}});
    ASSERT_TRUE(FadeToGreyHorizontal(image));
    // t = 1/2 at x = 1: ch / 2 + 64 / 2.
    EXPECT_EQ((std::vector<RgbaPixel>{kWarm, {32, 57, 157, 88}}), PixelsOf(image));
}

// Here t = 1 - y / h: the top row has t = 1 and becomes its luminance 118 in the three channels,
// and the second of two rows has t = 1/2. Alpha is kept.
TEST(Fades, VerticalGreysTheTopRow)
{
    CRgbaImage image = MakeImage({{kWarm}, {kCool}});
    ASSERT_TRUE(FadeToGreyVertical(image));
    EXPECT_EQ((std::vector<RgbaPixel>{{118, 118, 118, 77}, {32, 57, 157, 88}}), PixelsOf(image));
}

// The distance is divided by the longer side, here 4. At x = 0, t = 1/2 gives 100 + 59, 50 + 59
// and 0 + 59; at x = 1, t = 1/4 gives 150 + 29.5 = 179.5, truncated to 179.
TEST(Fades, RadialGreysWithTheDistanceFromTheCentre)
{
    CRgbaImage image = MakeImage({{kWarm, kWarm, kWarm, kWarm}});
    ASSERT_TRUE(FadeToGreyRadial(image));
    // t = 2/4, 1/4, 0, 1/4 about the centre column 2.
    EXPECT_EQ((std::vector<RgbaPixel>{{159, 109, 59, 77}, {179, 104, 29, 77}, kWarm, {179, 104, 29, 77}}), PixelsOf(image));
}

// The weights 11 + 16 + 5 make 32, so a grey of 90 has luminance 90 and both parts of the blend
// pull to the same value. Three columns bring in t = 1/3 and 2/3, where a float sum just under 90
// would be truncated to 89.
TEST(Fades, GreyPicturesStayAsTheyAre)
{
    const RgbaPixel grey{90, 90, 90, 200};
    for (auto fade : {FadeToGreyHorizontal, FadeToGreyVertical, FadeToGreyRadial}) {
        CRgbaImage image = MakeImage({{grey, grey, grey}, {grey, grey, grey}});
        ASSERT_TRUE(fade(image));
        EXPECT_EQ(std::vector<RgbaPixel>(6, grey), PixelsOf(image));
    }
}

TEST(WhitenAboveThreshold, OnlyBrighterPixelsOfTheRectangleTurnWhite)
{
    CRgbaImage image = MakeImage({{kWarm, kCool, kWarm}, {kWarm, kCool, kWarm}});
    // The rectangle covers columns 0 and 1 only, so the warm pixel in column 2 stays although its
    // luminance 118 is above 100.
    image.SetProcessingRect(0, 2, 0, 2);
    const CRgbaImage result = WhitenAboveThreshold(image, 100);
    EXPECT_EQ(image.GetBits(), result.GetBits());   // in place
    const RgbaPixel white{255, 255, 255, 255};
    EXPECT_EQ((std::vector<RgbaPixel>{white, kCool, kWarm, white, kCool, kWarm}), PixelsOf(image));
    CRgbaImage same = MakeImage({{kWarm, {255, 255, 255, 3}}});
    same.SetProcessingRect(0, 2, 0, 1);
    // The comparison is strict: luminance 255 is not above 255, so even the white pixel keeps its
    // alpha 3. A pixel that is whitened gets alpha 255 as well.
    WhitenAboveThreshold(same, 255);
    EXPECT_EQ((std::vector<RgbaPixel>{kWarm, {255, 255, 255, 3}}), PixelsOf(same));
    CRgbaImage dim = MakeImage({{{3, 0, 0, 9}, {0, 0, 0, 9}}});
    dim.SetProcessingRect(0, 2, 0, 1);
    WhitenAboveThreshold(dim, 0);   // luminance 1 is above 0
    EXPECT_EQ((std::vector<RgbaPixel>{white, {0, 0, 0, 9}}), PixelsOf(dim));
}

TEST(Spotlight, LitInsideTheRadiusBlackFromItOn)
{
    const RgbaPixel c{100, 60, 20, 40};
    const CRgbaImage image = MakeImage({{c, c, c, c}});
    // The arguments after the strength are the radius and the centre column and row. At x = 3 the
    // distance equals the radius, which already gives black, with the alpha kept.
    const CRgbaImage lit = SpotlightImage(image, 1.0f, 2, 1, 0);
    // m = 1 - d / 2: 0.5, 1, 0.5, 0.
    EXPECT_EQ((std::vector<RgbaPixel>{{50, 30, 10, 40}, c, {50, 30, 10, 40}, {0, 0, 0, 40}}), PixelsOf(lit));
    const CRgbaImage strong = SpotlightImage(image, 3.0f, 2, 1, 0);
    // At the centre the factor is the full 3: 100 x 3 = 300 is held at 255, while 60 and 20 become
    // 180 and 60.
    EXPECT_EQ((RgbaPixel{255, 180, 60, 40}), *strong.PixelAt(1, 0));
    EXPECT_NE(image.GetBits(), lit.GetBits());
}

TEST(Spotlight, CountsTheCentreRowFromTheBottomWhenAsked)
{
    CRgbaImage image = MakeImage({{kWarm}, {kWarm}, {kWarm}});
    image.m_nRowOrientation = ROWS_FROM_BOTTOM;
    // With three rows, row 0 from the bottom is 3 - 1 - 0 = 2 in memory. At radius 1 the rows next
    // to it are already black, so a centre taken from the wrong end would light the wrong pixel.
    const CRgbaImage lit = SpotlightImage(image, 1.0f, 1, 0, 0);   // row 0 counted from the bottom: row 2
    EXPECT_EQ((std::vector<RgbaPixel>{{0, 0, 0, 77}, {0, 0, 0, 77}, kWarm}), PixelsOf(lit));
}

TEST(Halo, NothingWithinTheRadiusWhiterBeyond)
{
    const RgbaPixel c{100, 60, 200, 40};
    const CRgbaImage image = MakeImage({{c, c, c, c, c}});
    const CRgbaImage halo = HaloImage(image, 1.0f, 2, 0, 0);
    // v = d / 2 - 1: 0 up to d = 2, then 0.5 (add 127) and 1 (add 255).
    EXPECT_EQ((std::vector<RgbaPixel>{c, c, c, {227, 187, 255, 40}, {255, 255, 255, 40}}), PixelsOf(halo));
}

TEST(Stripes, RowsOfThePeriodFromThePictureTop)
{
    CRgbaImage image;
    ASSERT_TRUE(image.Resize(2, 12));
    std::fill_n(image.GetBits(), image.GetPixelCount(), RgbaPixel{100, 0, 200, 50});
    image.SetProcessingRect(1, 2, 1, 12);
    AddStripes(image, 2, 3, 100, 20, 100);
    for (int y = 0; y < 12; ++y) {
        // The period is 2 + 3 = 5 rows and rows with y % 5 below 2 are painted. It counts from row
        // 0, not from the rectangle's top at 1: counted from there, row 2 would be painted too.
        // Row 0 belongs to a stripe but lies outside the rectangle.
        const bool painted = y == 1 || y == 5 || y == 6 || y == 10 || y == 11;
        EXPECT_EQ(painted ? (RgbaPixel{200, 20, 255, 50}) : (RgbaPixel{100, 0, 200, 50}), *image.PixelAt(1, y)) << y;
        EXPECT_EQ((RgbaPixel{100, 0, 200, 50}), *image.PixelAt(0, y)) << y;
    }
}

TEST(Stripes, BlendWithTheColourAndZeroSizesAreOne)
{
    CRgbaImage image = MakeImage({{{100, 0, 200, 50}}, {{100, 0, 200, 50}}, {{100, 0, 200, 50}}});
    image.SetProcessingRect(0, 1, 0, 3);
    // Both sizes are 0 and are taken as 1, giving one painted row and one gap. Green shows the
    // truncation: 0 / 2 + 255 / 2 = 127.5 becomes 127.
    const CRgbaImage result = StripeImage(image, 0, 0, 0, 255, 100, 0.5f);
    EXPECT_EQ(image.GetBits(), result.GetBits());
    // Period 2: rows 0 and 2; ch / 2 + colour / 2.
    EXPECT_EQ((std::vector<RgbaPixel>{{50, 127, 150, 50}, {100, 0, 200, 50}, {50, 127, 150, 50}}), PixelsOf(image));
    CRgbaImage dark = MakeImage({{{10, 10, 10, 1}}});
    dark.SetProcessingRect(0, 1, 0, 1);
    // Negative amounts darken, and sums are held at both ends: 10 - 50 gives 0, 10 + 5 gives 15
    // and 10 + 300 gives 255.
    AddStripes(dark, 1, 1, -50, 5, 300);
    EXPECT_EQ((RgbaPixel{0, 15, 255, 1}), *dark.PixelAt(0, 0));
}

TEST(Convolution, EdgeKernelOnAThreeByThree)
{
    const RgbaPixel o{10, 20, 30, 99};
    const CRgbaImage image = MakeImage({{o, o, o}, {o, {50, 40, 30, 99}, o}, {o, o, o}});
    const CPixelGrid<RgbaPixel> grid = ConvolveImage(image, MakeEdgeKernel());
    ASSERT_EQ(3, grid.m_nWidth);
    // Centre: 8 x (50, 40, 30) - 8 x (10, 20, 30) = (320, 160, 0), luminance 190: red held at
    // 255 rather than wrapped. Corner: 8o - 2o - centre; edge: 8o - 4o - centre, red -10 held at 0.
    EXPECT_EQ((RgbaPixel{255, 160, 0, 255}), *grid.PixelAt(1, 1));
    // Neighbours outside the picture are left out of the sum without reducing the weight 8 of the
    // centre. The corner is thus 6 x (10, 20, 30) - (50, 40, 30) = (10, 80, 150). The result's
    // alpha is 255, not the source's 99.
    EXPECT_EQ((RgbaPixel{10, 80, 150, 255}), *grid.PixelAt(0, 0));
    EXPECT_EQ((RgbaPixel{0, 40, 90, 255}), *grid.PixelAt(1, 0));
    EXPECT_EQ((RgbaPixel{0, 40, 90, 255}), *grid.PixelAt(2, 1));
}

// The two extremes: a white centre among black sums to 8 x 255 = 2040 per channel and must end
// white, a black centre among white sums to -2040 and must end black.
TEST(Convolution, WhiteAndBlackByTheWholePixel)
{
    const RgbaPixel k{0, 0, 0, 255};
    const RgbaPixel w{255, 255, 255, 255};
    const CRgbaImage bright = MakeImage({{k, k, k}, {k, w, k}, {k, k, k}});
    EXPECT_EQ(w, *ConvolveImage(bright, MakeEdgeKernel()).PixelAt(1, 1));
    const CRgbaImage dark = MakeImage({{w, w, w}, {w, k, w}, {w, w, w}});
    EXPECT_EQ(k, *ConvolveImage(dark, MakeEdgeKernel()).PixelAt(1, 1));
}

TEST(Convolution, UniformInteriorIsBlackAndSmallPicturesAreUnchanged)
{
    CRgbaImage image;
    ASSERT_TRUE(image.Resize(4, 4));
    std::fill_n(image.GetBits(), image.GetPixelCount(), RgbaPixel{30, 20, 10, 7});
    const CPixelGrid<RgbaPixel> grid = ConvolveImage(image, MakeEdgeKernel());
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *grid.PixelAt(x, y));
    // The corner has three neighbours inside the picture, so five times (30, 20, 10) is left over.
    EXPECT_EQ((RgbaPixel{150, 100, 50, 255}), *grid.PixelAt(0, 0));   // 8 - 3 neighbours
    const CRgbaImage thin = MakePattern(2, 5);
    const CPixelGrid<RgbaPixel> same = ConvolveImage(thin, MakeEdgeKernel());
    // Two columns cannot hold the three-column kernel, so the grid comes back on the source's own
    // pixels instead of a filtered copy.
    EXPECT_EQ(thin.GetBits(), same.GetBits());
    EXPECT_EQ(2, same.m_nWidth);
}

TEST(Convolution, FractionalWeightsTruncateEachProduct)
{
    CConvolutionKernel kernel(2);
    kernel.m_taps[0] = IntPair{0, 0};
    kernel.m_taps[1] = IntPair{1, 0};
    kernel.m_weights[0] = 0.5f;
    kernel.m_weights[1] = 0.5f;
    const CRgbaImage image = MakeImage({{{3, 5, 7, 0}, {3, 5, 7, 0}}});
    int x0, y0, x1, y1;
    // The interior is where the taps all fall inside the picture. The tap at x + 1 needs a right
    // neighbour, so of two columns only column 0 qualifies, and x1 = 1 is exclusive.
    ASSERT_TRUE(kernel.GetInteriorBounds(2, 1, x0, y0, x1, y1));
    EXPECT_EQ(0, x0);
    EXPECT_EQ(1, x1);
    const CPixelGrid<RgbaPixel> grid = ConvolveImage(image, kernel);
    // Each product is truncated before it is added: 3 x 0.5 = 1.5 counts as 1, twice, giving 2.
    // Adding first and truncating once would give 3, 5 and 7.
    EXPECT_EQ((RgbaPixel{2, 4, 6, 255}), *grid.PixelAt(0, 0));   // 1 + 1, 2 + 2, 3 + 3
    EXPECT_EQ((RgbaPixel{1, 2, 3, 255}), *grid.PixelAt(1, 0));   // the second tap lies outside
    const CSharedArray<std::int32_t> offsets = kernel.GetLinearOffsets(10);
    EXPECT_EQ(0, offsets[0]);
    EXPECT_EQ(1, offsets[1]);
    // A tap's offset is its row step times the row length plus its column step: one row up and one
    // column left is -10 - 1 = -11.
    EXPECT_EQ(-11, MakeEdgeKernel().GetLinearOffsets(10)[0]);
}

TEST(ReliefLight, UniformPictureShowsTheCone)
{
    const RgbaPixel g{100, 100, 100, 5};
    const CRgbaImage image = MakeImage({{g, g, g}, {g, g, g}, {g, g, g}});
    const CRgbaImage lit = ReliefLightImage(image, 4, 4, 1, 1, 0);
    // With cone sides of 4 the light falls to nothing at distance 2: 255 x (1 - 1/2) = 127 beside
    // the centre and 255 x (1 - 1.414/2) = 74 at a corner. The pixel then becomes 100 x 127 / 255
    // = 49 or 100 x 74 / 255 = 29.
    const RgbaPixel edge{49, 49, 49, 5};     // cone 127
    const RgbaPixel corner{29, 29, 29, 5};   // cone 74
    EXPECT_EQ((std::vector<RgbaPixel>{corner, edge, corner, edge, g, edge, corner, edge, corner}), PixelsOf(lit));
    const CRgbaImage strong = ReliefLightImage(image, 4, 4, 1, 1, 50);   // times 1.5
    EXPECT_EQ((RgbaPixel{150, 150, 150, 5}), *strong.PixelAt(1, 1));
    // 73 is the truncated 49 x 1.5. Scaling before the truncation would give 74, so the order of
    // the two steps shows here.
    EXPECT_EQ((RgbaPixel{73, 73, 73, 5}), *strong.PixelAt(1, 0));
}

TEST(ReliefLight, TheSlopeMovesTheLight)
{
    // Without the slope the white pixel would sit in the middle of the cone; the step from
    // black to white shifts it off the cone.
    const CRgbaImage image = MakeImage({{{0, 0, 0, 255}, {255, 255, 255, 200}}});
    const CRgbaImage lit = ReliefLightImage(image, 4, 4, 1, 0, 0);
    EXPECT_EQ((std::vector<RgbaPixel>{{0, 0, 0, 255}, {0, 0, 0, 200}}), PixelsOf(lit));
    // The same white pixel, now with a white neighbour: there is no step in brightness, so it
    // stays at the centre of the cone and keeps its full value.
    const CRgbaImage flat = ReliefLightImage(MakeImage({{{255, 255, 255, 200}, {255, 255, 255, 200}}}), 4, 4, 1, 0, 0);
    EXPECT_EQ((RgbaPixel{255, 255, 255, 200}), *flat.PixelAt(1, 0));
    // Cone sides below 2 are taken as 2.
    EXPECT_EQ(2, ReliefLightImage(image, 0, 1, 0, 0, 0).m_nWidth);
}

}

namespace {

// The fade of one pixel as the fades are defined: ch x (1 - t) + L x t, truncated.
RgbaPixel Faded(RgbaPixel p, float t)
{
    // Works in floats and truncates once, after the two parts are added. The large test asks for
    // exact equality, so a different grouping of these terms could move a channel by one.
    const float keep = 1.0f - t;
    const float grey = static_cast<float>(Luminance(p)) * t;
    const auto fade = [&](std::uint8_t ch) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(static_cast<float>(ch) * keep + grey), 0, 255));
    };
    return RgbaPixel{fade(p.r), fade(p.g), fade(p.b), p.a};
}

} // namespace

// Pictures wider than the runs and bands the passes share out, each pixel against its formula;
// the last one so wide that the radial fade's squared distances pass 2^24.
TEST(Fades, EveryPixelOfAWidePictureFollowsItsFormula)
{
    for (const auto& [w, h] : {std::pair{601, 37}, std::pair{257, 300}, std::pair{8200, 3}}) {
        // The same seed gives four identical pictures; each fade overwrites its own and source
        // stays as the reference.
        const CRgbaImage source = MakePattern(w, h, 9);
        CRgbaImage horizontal = MakePattern(w, h, 9);
        CRgbaImage vertical = MakePattern(w, h, 9);
        CRgbaImage radial = MakePattern(w, h, 9);
        ASSERT_TRUE(FadeToGreyHorizontal(horizontal));
        ASSERT_TRUE(FadeToGreyVertical(vertical));
        ASSERT_TRUE(FadeToGreyRadial(radial));
        const float size = static_cast<float>(std::max(w, h));
        // Mismatches are counted, so a broken fade gives one failure per picture size rather than
        // one per pixel.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const RgbaPixel p = *source.PixelAt(x, y);
                // The centre uses integer halves, so 601 columns have it at 300. For 8200 columns
                // the first pixel is 4100 away, and 4100 squared = 16,810,000 lies above 2^24 =
                // 16,777,216.
                const float radialT = IntDistance(Offset(x, w / 2), Offset(y, h / 2)) / size;
                wrong += *horizontal.PixelAt(x, y) != Faded(p, static_cast<float>(x) / static_cast<float>(w));
                wrong += *vertical.PixelAt(x, y) != Faded(p, 1.0f - static_cast<float>(y) / static_cast<float>(h));
                wrong += *radial.PixelAt(x, y) != Faded(p, radialT);
            }
        EXPECT_EQ(0, wrong) << w << " x " << h;
    }
}

// Below 2^24 the radial fade takes its square roots in floats: for every whole number there,
// the float square root equals the double one rounded to a float.
TEST(Fades, FloatSquareRootsOfWholeNumbersBelow2To24AreTheDoubleOnesRounded)
{
    int wrong = 0;
    // A float holds whole numbers below 2^24 exactly, so the conversion of n loses nothing and
    // only the square root itself is compared.
    for (std::int32_t n = 0; n < (1 << 24); ++n)
        wrong += std::sqrt(static_cast<float>(n)) != static_cast<float>(std::sqrt(static_cast<double>(n)));
    EXPECT_EQ(0, wrong);
}

namespace {

// The grey and two-level passes against the engine's luminance, pixel by pixel, over an area
// reaching past the picture (held inside it); pixels outside the area are left alone.
TEST(GreyPixels, LuminanceInsideTheAreaOnly)
{
    const CRgbaImage source = MakePattern(640, 480);
    const RECT area{-20, 37, 600, 900};
    // This is the area cut to the 640 x 480 picture: the left edge -20 becomes 0 and the bottom
    // 900 becomes 480.
    const auto inside = [&](int x, int y) { return x >= 0 && x < 600 && y >= 37 && y < 480; };
    struct Case {
        // As -1 selects the grey pass, it cannot be tried as a threshold; -5 covers the negative
        // ones.
        int threshold;   // -1: grey
    };
    for (const Case c : {Case{-1}, Case{0}, Case{1}, Case{128}, Case{255}, Case{256}, Case{-5}, Case{300}}) {
        CRgbaImage image = MakePattern(640, 480);
        if (c.threshold == -1)
            GreyPixels(image, area);
        else
            TwoLevelPixels(image, area, c.threshold);
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const RgbaPixel& p = *source.PixelAt(x, y);
                RgbaPixel expected = p;
                if (inside(x, y)) {
                    const int l = Luminance(p);
                    // A luminance equal to the threshold turns white. So 0 and -5 whiten the whole
                    // area, 1 leaves only luminance 0 black, 255 leaves only luminance 255 white,
                    // and 256 and 300 blacken the whole area.
                    const auto v = static_cast<std::uint8_t>(c.threshold == -1 ? l : (l < c.threshold ? 0 : 255));
                    expected = RgbaPixel{v, v, v, 255};
                }
                wrong += !(expected == *image.PixelAt(x, y));
            }
        EXPECT_EQ(0, wrong) << c.threshold;
    }
}

}  // namespace
