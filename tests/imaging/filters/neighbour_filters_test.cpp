/*
 * Checks the darkest and brightest neighbour filters, first on tiny pictures with worked-out
 * pixels, then against a direct window scan in Reference. Blotches feeds that comparison with
 * pictures full of equal keys, so the order in which a window is read decides many of the results.
 * The processing rectangle limits which pixels are rewritten, while the window of such a pixel
 * still reads the picture beyond it. The last test installs a progress callback and has to take it
 * out again before it ends.
 */
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/filters/filters.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plain reference of the window scan: rows from the top, columns from the left, keys with the
// five low bits cleared, strictly better only, from white (darkest) or black (brightest).
CRgbaImage Reference(const CRgbaImage& image, int r, bool darkest)
{
    CRgbaImage out;
    out.Resize(image.m_nWidth, image.m_nHeight);
    const RECT rc = image.HasProcessingRect() ? image.m_rcProcess : RECT{0, 0, image.m_nWidth, image.m_nHeight};
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x) {
            // The right and bottom edges are exclusive, and a pixel outside the rectangle is
            // copied with its alpha.
            if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) {
                *out.PixelAt(x, y) = *image.PixelAt(x, y);
                continue;
            }
            RgbaPixel best = darkest ? RgbaPixel{255, 255, 255, 255} : RgbaPixel{0, 0, 0, 0};
            // White starts at key 32 x 255 = 8160, the highest there is, and black at 0. As a
            // candidate must be strictly better, a window of key-0 pixels gives pure black even
            // where one of them is (2, 0, 0).
            int bestKey = (11 * best.r + 16 * best.g + 5 * best.b) & ~31;
            for (int yy = y - r; yy <= y + r; ++yy)
                for (int xx = x - r; xx <= x + r; ++xx) {
                    // Positions off the picture are skipped, not clamped to its border, so a
                    // corner pixel at radius 1 looks at no more than four pixels.
                    if (xx < 0 || yy < 0 || xx >= image.m_nWidth || yy >= image.m_nHeight)
                        continue;
                    const RgbaPixel p = *image.PixelAt(xx, yy);
                    const int key = (11 * p.r + 16 * p.g + 5 * p.b) & ~31;
                    if (darkest ? key < bestKey : key > bestKey) {
                        best = p;
                        bestKey = key;
                    }
                }
            *out.PixelAt(x, y) = RgbaPixel{best.r, best.g, best.b, image.PixelAt(x, y)->a};
        }
    return out;
}

// Few grey levels, so that ties are everywhere.
CRgbaImage Blotches(int w, int h, std::uint32_t seed)
{
    CRgbaImage image = MakePattern(w, h, seed);
    for (std::uint32_t i = 0; i < image.GetPixelCount(); ++i) {
        RgbaPixel& p = image.GetBits()[i];
        // The masked high bits add multiples of 32 to the key, the low bits 11 x (i % 7) + 5 x (i
        // % 3), at most 76. Red remainders 0 and 1 therefore tie but differ in colour, so a wrong
        // choice between tied pixels shows up in the comparison.
        p.r = static_cast<std::uint8_t>((p.r & 0xC0) | (i % 7));
        p.g = static_cast<std::uint8_t>(p.g & 0xC0);
        p.b = static_cast<std::uint8_t>((p.b & 0x80) | (i % 3));
    }
    return image;
}

TEST(NeighbourFilters, ThreeByThreeWithExactPixels)
{
    const RgbaPixel a{200, 100, 0, 11};   // luminance 118
    const RgbaPixel b{0, 50, 250, 22};    // 64
    const RgbaPixel c{10, 10, 10, 33};    // 10
    const RgbaPixel d{250, 250, 250, 44}; // 250
    const CRgbaImage image = MakeImage({{a, b, a}, {d, a, b}, {a, c, d}});
    const CRgbaImage dark = DarkestNeighbour(image, 1);
    EXPECT_EQ((std::vector<RgbaPixel>{{0, 50, 250, 11}, {0, 50, 250, 22}, {0, 50, 250, 11},
                                      {10, 10, 10, 44}, {10, 10, 10, 11}, {10, 10, 10, 22},
                                      {10, 10, 10, 11}, {10, 10, 10, 33}, {10, 10, 10, 44}}),
              PixelsOf(dark));
    const CRgbaImage bright = BrightestNeighbour(image, 1);
    EXPECT_EQ((std::vector<RgbaPixel>{{250, 250, 250, 11}, {250, 250, 250, 22}, {200, 100, 0, 11},
                                      {250, 250, 250, 44}, {250, 250, 250, 11}, {250, 250, 250, 22},
                                      {250, 250, 250, 11}, {250, 250, 250, 33}, {250, 250, 250, 44}}),
              PixelsOf(bright));
    EXPECT_EQ(IMAGE_TAG_EFFECT, dark.m_nTag);
}

TEST(NeighbourFilters, TiesKeepTheFirstPixelInReadingOrder)
{
    // Same luminance 64, different colours: the upper-left one wins.
    const RgbaPixel p{0, 50, 250, 1};
    const RgbaPixel q{0, 80, 155, 2};   // (1280 + 775) >> 5 = 64
    ASSERT_EQ(Luminance(p), Luminance(q));
    const RgbaPixel w{255, 255, 255, 3};
    const CRgbaImage image = MakeImage({{w, q, w}, {p, w, w}});
    const CRgbaImage dark = DarkestNeighbour(image, 1);
    // Row 0 is read before row 1, so q at (1, 0) beats p at (0, 1) although p lies further left.
    // The alpha 3 belongs to the pixel being written, not to q.
    EXPECT_EQ((RgbaPixel{0, 80, 155, 3}), *dark.PixelAt(0, 0));
    EXPECT_EQ((RgbaPixel{0, 80, 155, 3}), *dark.PixelAt(2, 1));
}

TEST(NeighbourFilters, BlackWindowsGiveBlackAndRadiusZeroCopies)
{
    const RgbaPixel nearlyBlack{2, 0, 0, 9};   // luminance 0
    const CRgbaImage image = MakeImage({{nearlyBlack, nearlyBlack}});
    // 11 x 2 >> 5 = 0 is no better than the black start value, so the red 2 does not survive.
    EXPECT_EQ((std::vector<RgbaPixel>{{0, 0, 0, 9}, {0, 0, 0, 9}}), PixelsOf(BrightestNeighbour(image, 1)));
    const CRgbaImage pattern = MakePattern(6, 5);
    CRgbaImage copy = DarkestNeighbour(pattern, 0);
    EXPECT_TRUE(SameImage(pattern, copy));
    EXPECT_NE(pattern.GetBits(), copy.GetBits());
}

TEST(NeighbourFilters, MatchTheFullWindowScan)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {17, 13}, {64, 48}, {300, 230}};
    for (const auto& [w, h] : sizes)
        for (int r : {1, 2, 4, 15}) {
            CRgbaImage image = Blotches(w, h, static_cast<std::uint32_t>(w * 31 + r));
            // The arguments run left, right, top, bottom: 17 x 13 gives columns 2 to 13 and rows 1
            // to 10. Sizes too narrow for such a rectangle run without one.
            if (w > 10)
                image.SetProcessingRect(2, w - 3, 1, h - 2);
            EXPECT_TRUE(SameImage(Reference(image, r, true), DarkestNeighbour(image, r))) << w << "x" << h << " r " << r;
            EXPECT_TRUE(SameImage(Reference(image, r, false), BrightestNeighbour(image, r))) << w << "x" << h << " r " << r;
        }
}

std::vector<int> g_reports;
void Record(int percent) { g_reports.push_back(percent); }

TEST(NeighbourFilters, ProgressCountsTheInteriorRowsOnly)
{
    SetProgressCallback(Record);
    g_reports.clear();
    DarkestNeighbour(MakePattern(5, 8), 2);   // rows 2 to 5 are interior
    // Four interior rows move the figure by 25 and a closing report repeats the 100. Three rows
    // leave no interior at radius 2, hence just 0 and 100 below.
    EXPECT_EQ((std::vector<int>{0, 25, 50, 75, 100, 100}), g_reports);
    g_reports.clear();
    DarkestNeighbour(MakePattern(5, 3), 2);   // none
    EXPECT_EQ((std::vector<int>{0, 100}), g_reports);
    SetProgressCallback(nullptr);
}

}
