#include "imaging/artistic/artistic.h"
#include "imaging/artistic/lens_flare.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/image_transforms.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"
#include "imaging/image_fixtures.h"
#include "imaging/progress_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cancelling = ProgressLogTest;

TEST(PaintDabs, RectangleKeepsTheRest)
{
    CRgbaImage source = MakePattern(40, 30);
    source.SetProcessingRect(10, 30, 5, 20);
    SeedEngineRand(8);
    const CRgbaImage result = PaintDabs(source, 4);
    std::set<std::uint32_t> inside;
    for (int y = 5; y < 20; ++y)
        for (int x = 10; x < 30; ++x) {
            const RgbaPixel p = *source.PixelAt(x, y);
            inside.insert(p.r | p.g << 8 | p.b << 16 | std::uint32_t(p.a) << 24);
        }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const RgbaPixel p = *result.PixelAt(x, y);
            if (x < 10 || x >= 30 || y < 5 || y >= 20)
                EXPECT_EQ(*source.PixelAt(x, y), p) << x << "," << y;
            else   // dabs folded back inside carry colours of the rectangle only; the canvas is
                   // white where no dab reaches (beside the last dabs of a row or column)
                EXPECT_TRUE(inside.count(p.r | p.g << 8 | p.b << 16 | std::uint32_t(p.a) << 24) || p == (RgbaPixel{255, 255, 255, 255}))
                    << x << "," << y;
        }
}

// A plain reference of one dab: every offset of the disc, folded once at the bounds and held
// inside.
void NaiveStamp(CRgbaImage& canvas, int cx, int cy, int r, CFloatImage& depth, const CRgbaImage& source, const RECT& b)
{
    cx = std::clamp<int>(cx, b.left, b.right - 1);
    cy = std::clamp<int>(cy, b.top, b.bottom - 1);
    const auto fold = [](int v, int lo, int hi) {
        v = v < lo ? 2 * lo - v - 1 : (v >= hi ? 2 * hi - v - 1 : v);
        return std::clamp(v, lo, hi - 1);
    };
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float f = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / r;
            if (f > 1.0f)
                continue;
            const int x = fold(cx + dx, b.left, b.right);
            const int y = fold(cy + dy, b.top, b.bottom);
            if (f * 255.0f < *depth.PixelAt(x, y)) {
                *canvas.PixelAt(x, y) = *source.PixelAt(cx, cy);
                *depth.PixelAt(x, y) = f * 255.0f;
            }
        }
}

TEST(PaintDabs, DiscsFoldedAtTheRectangleAsDescribed)
{
    CRgbaImage source = MakePattern(30, 20);
    source.SetProcessingRect(4, 25, 3, 15);
    CRgbaImage fast = Flat(30, 20, RgbaPixel{255, 255, 255, 255});
    CRgbaImage naive = Flat(30, 20, RgbaPixel{255, 255, 255, 255});
    CFloatImage fastDepth;
    CFloatImage naiveDepth;
    fastDepth.Resize(30, 20);
    naiveDepth.Resize(30, 20);
    std::fill_n(fastDepth.GetBits(), 600, 999.0f);
    std::fill_n(naiveDepth.GetBits(), 600, 999.0f);
    std::uint32_t s = 5;
    for (int i = 0; i < 60; ++i) {
        s = s * 1103515245u + 12345u;
        const int cx = static_cast<int>(s >> 8) % 40 - 5;
        const int cy = static_cast<int>(s >> 16) % 30 - 5;
        const int r = 1 + static_cast<int>(s >> 24) % 40;
        StampDisc(fast, cx, cy, r, fastDepth, source);
        NaiveStamp(naive, cx, cy, r, naiveDepth, source, source.m_rcProcess);
        ASSERT_TRUE(SameImage(naive, fast)) << i;
    }
}

// The dabs laid one after the other over the area, each from its own jitter (rnd mod span -
// offset, x first), as a plain reference; the rest of the canvas is left alone.
void NaiveLayDabs(CRgbaImage& canvas, const CRgbaImage& source, const RECT& area, int s, int step, int span, int offset)
{
    CFloatImage depth;
    depth.Resize(source.m_nWidth, source.m_nHeight);
    std::fill_n(depth.GetBits(), depth.GetPixelCount(), 999.0f);
    for (int y = area.top; y < area.bottom; y += step)
        for (int x = area.left; x < area.right; x += step) {
            int dx = 0;
            int dy = 0;
            if (span > 0) {
                dx = EngineRand() % span - offset;
                dy = EngineRand() % span - offset;
            }
            NaiveStamp(canvas, x + dx, y + dy, s, depth, source, source.m_rcProcess);
        }
}

// Every pixel of the source outside the rectangle copied into the canvas.
void NaiveCopyOutside(CRgbaImage& canvas, const CRgbaImage& source, const RECT& r)
{
    for (int y = 0; y < source.m_nHeight; ++y)
        for (int x = 0; x < source.m_nWidth; ++x)
            if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
                *canvas.PixelAt(x, y) = *source.PixelAt(x, y);
}

// The opaque dabs over the processing rectangle on white, the rest copied from the source.
CRgbaImage NaiveOpaqueDabs(const CRgbaImage& source, int s)
{
    const RECT b = source.m_rcProcess;
    CRgbaImage canvas = Flat(source.m_nWidth, source.m_nHeight, RgbaPixel{255, 255, 255, 255});
    NaiveLayDabs(canvas, source, b, s, s, static_cast<int>(s * 0.6666666666666666), s / 3);
    NaiveCopyOutside(canvas, source, b);
    return canvas;
}

// The transparent dabs over the selection on transparent grey, the rest copied.
CRgbaImage NaiveTransparentDabs(const CRgbaImage& source, int s)
{
    const RECT a = source.m_rcSelection;
    CRgbaImage canvas = Flat(source.m_nWidth, source.m_nHeight, RgbaPixel{128, 128, 128, 0});
    NaiveCopyOutside(canvas, source, a);
    NaiveLayDabs(canvas, source, a, s, 2 * s, 2 * s, s);
    return canvas;
}

// Large enough for the rows of dabs to be placed and the canvas rows laid on every core; the
// generator ends where the plain loop leaves it.
TEST(PaintDabs, LaidDabsAreTheDiscsOneAfterTheOther)
{
    CRgbaImage source = MakePattern(420, 300);
    source.SetProcessingRect(7, 401, 5, 290);
    source.SetSelectionRect(3, 9, 410, 280);
    struct Dabs {
        const char* name;
        unsigned seed;
        CRgbaImage (*naive)(const CRgbaImage&, int);
        CRgbaImage (*fast)(const CRgbaImage&, int);
    };
    const Dabs kinds[] = {{"opaque", 3, NaiveOpaqueDabs, PaintDabs},
                          {"transparent", 4, NaiveTransparentDabs, PaintDabsTransparent}};
    for (const Dabs& kind : kinds)
        for (const int radius : {1, 2, 3, 12, 500}) {
            SeedEngineRand(kind.seed);
            const CRgbaImage naive = kind.naive(source, radius);
            const int next = EngineRand();
            SeedEngineRand(kind.seed);
            const CRgbaImage fast = kind.fast(source, radius);
            EXPECT_TRUE(SameImage(naive, fast)) << kind.name << " " << radius;
            EXPECT_EQ(next, EngineRand()) << kind.name << " " << radius;
        }
}

// A cancel leaves the generator after the rows of dabs reported, the cancelled one included.
TEST_F(Cancelling, DabsStopTheGeneratorAfterTheRowsReported)
{
    CRgbaImage source = MakePattern(900, 600);
    source.SetSelectionRect(0, 0, 900, 600);
    g_cancelAt = 4;   // the third row's report
    SeedEngineRand(6);
    EXPECT_TRUE(PaintDabsTransparent(source, 3).IsEmpty());
    const int next = EngineRand();
    SeedEngineRand(6);
    for (int i = 0; i < 3 * 2 * 150; ++i)
        EngineRand();
    EXPECT_EQ(EngineRand(), next);
}

TEST(PaintDabs, TransparentGapsAndOutlines)
{
    CRgbaImage source = MakePattern(50, 40);
    source.SetProcessingRect(0, 50, 0, 40);
    source.SetSelectionRect(0, 0, 50, 40);
    SeedEngineRand(8);
    const CRgbaImage dabs = PaintDabsTransparent(source, 2);
    int gaps = 0;
    for (const RgbaPixel& p : PixelsOf(dabs))
        gaps += p == (RgbaPixel{128, 128, 128, 0});
    EXPECT_GT(gaps, 0);

    // Outlines: a dab interior keeps its colour, the boundaries between dabs are black.
    // One colour everywhere: no outline away from the far edges (where white gaps may stay).
    const CRgbaImage outlined = PaintDabsOutlined(Flat(30, 30, RgbaPixel{90, 90, 90, 255}), 5);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ((RgbaPixel{90, 90, 90, 255}), *outlined.PixelAt(x, y));
}

TEST(PaintDabs, OutlineFlatAreasMarksChanges)
{
    CRgbaImage image = Flat(6, 6, RgbaPixel{200, 200, 200, 9});
    for (int y = 0; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            *image.PixelAt(x, y) = RgbaPixel{10, 10, 10, 9};
    const CRgbaImage result = OutlineFlatAreas(image);
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ((RgbaPixel{200, 200, 200, 9}), *result.PixelAt(1, y));
        EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *result.PixelAt(2, y));
        EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *result.PixelAt(3, y));
        EXPECT_EQ((RgbaPixel{10, 10, 10, 9}), *result.PixelAt(5, y));
    }
}

TEST_F(Cancelling, OutlinedDabsStopAfterACancelledFirstPass)
{
    g_cancelAt = 2;
    EXPECT_TRUE(PaintDabsOutlined(MakePattern(30, 30), 3).IsEmpty());
    // Nothing of the outline pass (50 to 100) was reported before the final 100.
    for (std::size_t i = 0; i + 1 < g_reports.size(); ++i)
        EXPECT_LE(g_reports[i], 50);
    EXPECT_EQ(100, g_reports.back());
}

// A plain reference: the average over the size x size window, cut at the edges.
CRgbaImage NaiveBox(const CRgbaImage& source, int size)
{
    CRgbaImage out;
    out.Resize(source.m_nWidth, source.m_nHeight);
    for (int y = 0; y < source.m_nHeight; ++y)
        for (int x = 0; x < source.m_nWidth; ++x) {
            int s[3] = {};
            int n = 0;
            for (int yy = y - size / 2; yy < y - size / 2 + size; ++yy)
                for (int xx = x - size / 2; xx < x - size / 2 + size; ++xx)
                    if (xx >= 0 && yy >= 0 && xx < source.m_nWidth && yy < source.m_nHeight) {
                        const RgbaPixel p = *source.PixelAt(xx, yy);
                        s[0] += p.r, s[1] += p.g, s[2] += p.b, ++n;
                    }
            *out.PixelAt(x, y) = RgbaPixel{std::uint8_t(s[0] / n), std::uint8_t(s[1] / n), std::uint8_t(s[2] / n), source.PixelAt(x, y)->a};
        }
    return out;
}

TEST(BrushPaint, BoxBlurIsTheWindowAverage)
{
    const CRgbaImage source = MakePattern(37, 150);
    for (const int size : {2, 3, 6, 7, 80})
        EXPECT_TRUE(SameImage(NaiveBox(source, size), BoxBlurImage(source, size))) << size;
    EXPECT_TRUE(SameImage(source, BoxBlurImage(source, 1)));
}

CRgbaImage Brush()
{
    CRgbaImage brush = Flat(5, 5, RgbaPixel{0, 0, 0, 255});
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            *brush.PixelAt(x, y) = RgbaPixel{210, 0, 0, 255};
    return brush;
}

TEST(BrushPaint, ThresholdDecidesWhereBrushesGo)
{
    // A flat picture equals its blur: with the default threshold nothing is stamped, with 0
    // a brush lands in every cell.
    const CRgbaImage source = Flat(60, 50, RgbaPixel{40, 80, 120, 255});
    CBrushParams params;
    params.nBrushSize = 6;
    CRgbaImage canvas = Flat(60, 50, RgbaPixel{255, 255, 255, 255});
    BrushPaint(source, canvas, params, Brush());
    for (const RgbaPixel& p : PixelsOf(canvas))
        EXPECT_EQ((RgbaPixel{255, 255, 255, 255}), p);
    params.nErrorThreshold = 0;
    SeedEngineRand(1);
    BrushPaint(source, canvas, params, Brush());
    // Cells at x = 12 + 3, 21, ... and y = 15, 21, ...; every error is 0, so the stamp goes to
    // the first pixel of each cell's window, 3 up and left; a = 210 / 420.
    const auto mix = [](int c, int under) { return static_cast<int>(c * 0.5f) + static_cast<int>(under * 0.5f); };
    for (const int y : {15, 21, 27, 33})
        for (const int x : {15, 21, 27, 33, 39})
            EXPECT_EQ((RgbaPixel{std::uint8_t(mix(40, 255)), std::uint8_t(mix(80, 255)), std::uint8_t(mix(120, 255)), 255}), *canvas.PixelAt(x - 3, y - 3))
                << x << "," << y;
    EXPECT_EQ((RgbaPixel{255, 255, 255, 255}), *canvas.PixelAt(2, 2));
}

TEST(BrushPaint, StampBlendsByTheBrushRed)
{
    CRgbaImage brush = MakePattern(9, 7, 3);
    *brush.PixelAt(4, 3) = RgbaPixel{0, 9, 9, 9};   // red 0 paints nothing
    CRgbaImage canvas = MakePattern(20, 20, 5);
    const CRgbaImage before = MakePattern(20, 20, 5);
    CMaskImage coverage;
    coverage.Resize(20, 20);
    std::fill_n(coverage.GetBits(), 400, std::uint8_t{255});
    SeedEngineRand(6);
    const int depth = EngineRand() % 250;
    SeedEngineRand(6);
    const RgbaPixel colour{200, 100, 50, 7};
    StampBrush(canvas, 10, 9, colour, brush, coverage);
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 9; ++i) {
            const int x = 10 - 4 + i;
            const int y = 9 - 3 + j;
            const RgbaPixel old = *before.PixelAt(x, y);
            const int red = brush.PixelAt(i, j)->r;
            if (red == 0) {
                EXPECT_EQ(old, *canvas.PixelAt(x, y));
                EXPECT_EQ(255, *coverage.PixelAt(x, y));
                continue;
            }
            const float a = static_cast<float>(red) / 420.0f;
            const auto mix = [a](int c, int u) { return std::uint8_t(static_cast<int>(c * a) + static_cast<int>(u * (1.0f - a))); };
            EXPECT_EQ((RgbaPixel{mix(colour.r, old.r), mix(colour.g, old.g), mix(colour.b, old.b), 255}), *canvas.PixelAt(x, y));
            EXPECT_EQ(static_cast<int>(255.0f - depth * a), *coverage.PixelAt(x, y));
        }
}

// A plain reference of one pass of the brush painting, stamp after stamp on one thread.
void NaiveBrushPass(const CRgbaImage& source, CRgbaImage& canvas, int threshold, int s, const CRgbaImage& brush)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const CRgbaImage filtered = BoxBlurImage(source, static_cast<int>(s * 0.5));
    CMaskImage coverage;
    coverage.Resize(w, h);
    std::fill_n(coverage.GetBits(), coverage.GetPixelCount(), std::uint8_t{255});
    const int half = s / 2;
    const int mx = brush.m_nWidth / 2 + 10;
    const int my = brush.m_nHeight / 2 + 10;
    const auto lum = [&](int x, int y) { return Luminance(*source.PixelAt(x, y)); };
    for (int y = my + half; y < h - my; y += s)
        for (int x = mx + half; x < w - mx; x += s) {
            long long sum = 0;
            int best = -1, px = x, py = y;
            for (int yy = y - half; yy <= y + half; ++yy)
                for (int xx = x - half; xx <= x + half; ++xx) {
                    const RgbaPixel a = *source.PixelAt(xx, yy);
                    const RgbaPixel b = *filtered.PixelAt(xx, yy);
                    const int e = static_cast<int>(std::sqrt(static_cast<float>((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b))));
                    sum += e;
                    if (e > best)
                        best = e, px = xx, py = yy;
                }
            if (sum < threshold)
                continue;
            CRgbaImage turned;
            const RgbaPixel background = GetSamplerBackground();
            SetSamplerBackground(RgbaPixel{0, 0, 0, 0});
            RotateImage(brush, turned, static_cast<float>(lum(px, py + 1) - lum(px, py - 1)), static_cast<float>(lum(px - 1, py) - lum(px + 1, py)));
            SetSamplerBackground(background);
            RgbaPixel colour = *filtered.PixelAt(px, py);
            colour.a = 255;
            StampBrush(canvas, px, py, colour, turned, coverage);
        }
}

// Sizes of one to three pixels leave the picture unblurred: a threshold above 0 then lays no
// stamp, one of 0 lays one in every cell.
TEST(BrushPaint, StampsOnEveryCoreGiveTheSerialPicture)
{
    struct Case {
        int threshold;
        int size;
        bool paints;
    };
    const CRgbaImage source = MakePattern(1500, 70);
    CRgbaImage brush = Flat(15, 15, RgbaPixel{0, 0, 0, 255});
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            if ((x - 7) * (x - 7) + (y - 7) * (y - 7) < 40)
                *brush.PixelAt(x, y) = RgbaPixel{static_cast<std::uint8_t>(250 - 3 * x), 0, 0, 255};
    const CRgbaImage white = Flat(1500, 70, RgbaPixel{255, 255, 255, 255});
    for (const Case c : {Case{50, 4, true}, Case{50, 3, false}, Case{1, 1, false}, Case{0, 3, true}, Case{-5, 2, true}}) {
        CRgbaImage naive = Flat(1500, 70, RgbaPixel{255, 255, 255, 255});
        SeedEngineRand(31);
        NaiveBrushPass(source, naive, c.threshold, c.size, brush);
        const int next = EngineRand();
        CRgbaImage canvas = Flat(1500, 70, RgbaPixel{255, 255, 255, 255});
        CBrushParams params;
        params.nErrorThreshold = c.threshold;
        params.nBrushSize = c.size;
        SeedEngineRand(31);
        BrushPaint(source, canvas, params, brush);
        EXPECT_TRUE(SameImage(naive, canvas)) << c.threshold << " " << c.size;
        EXPECT_EQ(next, EngineRand()) << c.threshold << " " << c.size;
        EXPECT_EQ(c.paints, PixelsOf(white) != PixelsOf(canvas)) << c.threshold << " " << c.size;
    }
}

TEST_F(Cancelling, UnblurredPassesWithoutStampsStillReportAndCancel)
{
    g_cancelAt = 2;
    CRgbaImage canvas = Flat(60, 50, RgbaPixel{255, 255, 255, 255});
    CBrushParams params;
    params.nBrushSize = 1;
    BrushPaint(MakePattern(60, 50), canvas, params, Brush());
    EXPECT_TRUE(canvas.IsEmpty());
}

TEST_F(Cancelling, BrushPaintFreesTheCanvas)
{
    g_cancelAt = 2;
    CRgbaImage canvas = Flat(60, 50, RgbaPixel{255, 255, 255, 255});
    CBrushParams params;
    params.nErrorThreshold = 0;
    BrushPaint(MakePattern(60, 50), canvas, params, Brush());
    EXPECT_TRUE(canvas.IsEmpty());
}

TEST(ScatterTexture, FixedRangesDrawTwoNumbersPerStamp)
{
    CRgbaImage image = Flat(40, 30, RgbaPixel{0, 0, 0, 7});
    const CRgbaImage texture = Flat(4, 4, RgbaPixel{100, 50, 20, 255});
    SeedEngineRand(21);
    const CRgbaImage result = ScatterTexture(image, CTextureScatter{3, 10, 10, 50, 50}, texture);
    EXPECT_EQ(image.GetBits(), result.GetBits());   // in place
    SeedEngineRand(21);
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < 3; ++i) {
        const int x = EngineRand() % 40;
        places.emplace_back(x, EngineRand() % 30);
    }
    const int next = EngineRand();
    SeedEngineRand(21);
    for (int i = 0; i < 6; ++i)
        EngineRand();
    EXPECT_EQ(next, EngineRand());
    // The stamp adds half the texture's colour over 10 x 10 pixels around each place.
    const auto [x0, y0] = places[0];
    const RgbaPixel p = *image.PixelAt(std::clamp(x0, 0, 39), std::clamp(y0, 0, 29));
    EXPECT_GE(p.r, 50);
    EXPECT_EQ(7, p.a);
    // Huge stamps allocate nothing beyond the picture and still work.
    ScatterTexture(image, CTextureScatter{1, 2000000000, 2000000000, 10, 10}, texture);
    EXPECT_EQ(40, image.m_nWidth);
}

// A plain reference of the scatter: one stamp after the other, each the texture rescaled by
// ScaleImage and added where it lands.
void NaiveScatter(CRgbaImage& image, const CTextureScatter& params, const CRgbaImage& texture)
{
    const auto draw = [](int lo, int hi) { return lo == hi ? lo : lo + EngineRand() % (hi - lo); };
    for (int n = 0; n < params.nCount; ++n) {
        const int x = EngineRand() % image.m_nWidth;
        const int y = EngineRand() % image.m_nHeight;
        const int intensity = draw(params.nMinIntensity, params.nMaxIntensity);
        const int size = draw(params.nMinSize, params.nMaxSize);
        CRgbaImage scaled;
        ASSERT_TRUE(ScaleImage(scaled, texture, size, size));
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) {
                const int px = x - size / 2 + i;
                const int py = y - size / 2 + j;
                if (px < 0 || py < 0 || px >= image.m_nWidth || py >= image.m_nHeight)
                    continue;
                RgbaPixel& p = *image.PixelAt(px, py);
                const RgbaPixel t = *scaled.PixelAt(i, j);
                const auto add = [&](int tv, int v) { return static_cast<std::uint8_t>(std::min(255, static_cast<int>(tv * (intensity * 0.01) + v))); };
                p = RgbaPixel{add(t.r, p.r), add(t.g, p.g), add(t.b, p.b), p.a};
            }
    }
}

// Stamps laid row by row on every core against one stamp after the other: few and many,
// small, fixed and larger than the picture (off every edge), and the generator left where the
// plain loop leaves it.
TEST(ScatterTexture, RowsOnEveryCoreGiveTheStampsLaidInOrder)
{
    const CRgbaImage texture = MakePattern(37, 23, 5);
    const CTextureScatter cases[] = {{400, 5, 150, 1, 100}, {100, 10, 50, 25, 100}, {60, 40, 40, 60, 60}, {12, 300, 900, 100, 100}, {0, 5, 9, 1, 2}};
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1, 300}, std::pair{300, 2}}) {
        for (const CTextureScatter& c : cases) {
            CRgbaImage naive = MakePattern(w, h, 4);
            SeedEngineRand(77);
            NaiveScatter(naive, c, texture);
            const int next = EngineRand();
            CRgbaImage image = MakePattern(w, h, 4);
            SeedEngineRand(77);
            const CRgbaImage result = ScatterTexture(image, c, texture);
            EXPECT_EQ(image.GetBits(), result.GetBits());
            EXPECT_TRUE(SameImage(naive, image)) << w << " x " << h << " count " << c.nCount << " sizes " << c.nMinSize << "-" << c.nMaxSize;
            EXPECT_EQ(next, EngineRand()) << w << " x " << h << " count " << c.nCount;
        }
    }
}

// The reports are those of one stamp after the other; a cancel frees the picture and leaves
// the generator after the stamps reported, the cancelled one included.
TEST_F(Cancelling, ScatterTextureReportsEachStampAndStopsTheGeneratorThere)
{
    const CRgbaImage texture = MakePattern(16, 16, 2);
    const CTextureScatter params{10, 60, 140, 10, 90};
    CRgbaImage image = MakePattern(800, 600);
    ScatterTexture(image, params, texture);
    const std::vector<int> steps{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100};
    EXPECT_EQ(steps, g_reports);

    g_reports.clear();
    g_cancelAt = 5;   // the fourth stamp's report
    SeedEngineRand(3);
    ScatterTexture(image, params, texture);
    EXPECT_TRUE(image.IsEmpty());
    const int next = EngineRand();
    SeedEngineRand(3);
    for (int i = 0; i < 4 * 4; ++i)
        EngineRand();
    EXPECT_EQ(EngineRand(), next);
}

// A plain reference: every sprite pixel of every element, where it lands.
void NaiveRender(const CLensFlare& flare, CRgbaImage& image, int strength, int lx, int ly)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    const float vx = static_cast<float>(w / 2) - lx;
    const float vy = static_cast<float>(h / 2) - ly;
    const float len = std::sqrt(vx * vx + vy * vy);
    const float ux = len > 0.001f ? vx / len : 1.0f;
    const float uy = len > 0.001f ? vy / len : 0.0f;
    for (int k = static_cast<int>(flare.m_elements.size()) - 1; k >= 0; --k) {
        const CFlareElement& e = flare.m_elements[k];
        for (int j = 0; j < e.nSide; ++j)
            for (int i = 0; i < e.nSide; ++i) {
                const float x = static_cast<float>(i - e.nSide / 2) + static_cast<float>(w / 2) + ux * e.fPosition * len;
                const float y = static_cast<float>(j - e.nSide / 2) + static_cast<float>(h / 2) + uy * e.fPosition * len;
                if (!(x >= 0 && x < w && y >= 0 && y < h))
                    continue;
                const float g = static_cast<float>(FlareSpriteValue(e.nKind, e.nSide, i, j)) / 255.0f * strength / 100.0f;
                RgbaPixel& p = *image.PixelAt(static_cast<int>(x), static_cast<int>(y));
                p.r = static_cast<std::uint8_t>(std::min(static_cast<int>(e.colour.r * g + p.r), 255));
                p.g = static_cast<std::uint8_t>(std::min(static_cast<int>(e.colour.g * g + p.g), 255));
                p.b = static_cast<std::uint8_t>(std::min(static_cast<int>(e.colour.b * g + p.b), 255));
            }
    }
}

TEST(LensFlare, ClippedSpritesAddWhatWholeSpritesWould)
{
    // The larger picture has enough work to run on every core.
    for (const auto& [w, h] : {std::pair{64, 48}, {480, 360}}) {
        const CRgbaImage source = MakePattern(w, h);
        for (const int strength : {100, 400})
            for (const auto& [lx, ly] : {std::pair{w / 2, h / 2}, {0, 0}, {w - 1, h - 1}, {-500, 20}, {w * 7 / 10, h / 5}}) {
                const CLensFlare flare = MakeStandardLensFlare(strength * h / 100);
                CRgbaImage fast = MakePattern(w, h);
                flare.Render(fast, strength, lx, ly);
                CRgbaImage naive = MakePattern(w, h);
                NaiveRender(flare, naive, strength, lx, ly);
                EXPECT_TRUE(SameImage(naive, fast)) << w << "x" << h << " " << strength << " at " << lx << "," << ly;
                if (lx == w / 2) {
                    EXPECT_NE(PixelsOf(source), PixelsOf(fast));
                }
            }
    }
}

TEST(LensFlare, ElementsAndSprites)
{
    const CLensFlare flare = MakeStandardLensFlare(200);
    ASSERT_EQ(16u, flare.m_elements.size());
    EXPECT_TRUE(flare.m_bEnabled);
    EXPECT_EQ(static_cast<int>(200 * 0.92f), flare.m_elements[1].nSide);
    EXPECT_EQ((RgbaPixel{15, 10, 0, 255}), flare.m_elements[15].colour);
    // Disc: full inside, black outside the rim; glow brightest at the centre; ring at 0.9.
    EXPECT_EQ(255, FlareSpriteValue(FLARE_DISC, 20, 10, 10));
    EXPECT_EQ(0, FlareSpriteValue(FLARE_DISC, 20, 0, 0));
    EXPECT_EQ(255, FlareSpriteValue(FLARE_GLOW, 20, 10, 10));
    EXPECT_EQ(0, FlareSpriteValue(FLARE_RAMP, 20, 10, 10));
    EXPECT_EQ(255, FlareSpriteValue(FLARE_RING, 100, 50, 5));
    EXPECT_EQ(0, FlareSpriteValue(FLARE_RING, 100, 50, 50));
    // A side of 1 has radius 0: black, nothing divided by zero.
    EXPECT_EQ(0, FlareSpriteValue(FLARE_DISC, 1, 0, 0));
    // Rays: only the square the rays reach is kept.
    CLensFlare rays;
    rays.AddElement(FLARE_RAYS, 0.0f, 1.0f, 255, 255, 255, 5000);
    EXPECT_LE(rays.m_elements[0].sprite.m_nWidth, 204);
    EXPECT_EQ(255, Luminance(*rays.m_elements[0].sprite.PixelAt(2500 - rays.m_elements[0].nSpriteLeft, 2500 - rays.m_elements[0].nSpriteTop)));
}

TEST(LensFlare, LightAtTheCentreAndDisabled)
{
    CRgbaImage image = Flat(41, 41, RgbaPixel{0, 0, 0, 200});
    CLensFlare flare;
    flare.AddElement(FLARE_DISC, -1.0f, 1.0f, 100, 0, 0, 10);
    flare.Render(image, 100, 20, 20);
    EXPECT_EQ((RgbaPixel{0, 0, 0, 200}), *image.PixelAt(20, 20));   // not enabled
    flare.m_bEnabled = true;
    flare.Render(image, 100, 20, 20);
    EXPECT_EQ((RgbaPixel{100, 0, 0, 200}), *image.PixelAt(20, 20));
    EXPECT_EQ((RgbaPixel{0, 0, 0, 200}), *image.PixelAt(0, 0));
    // A light point elsewhere: the element at -1 sits on it.
    CRgbaImage moved = Flat(41, 41, RgbaPixel{0, 0, 0, 255});
    flare.Render(moved, 100, 8, 30);
    EXPECT_EQ(100, moved.PixelAt(8, 30)->r);
    EXPECT_EQ(0, moved.PixelAt(20, 20)->r);
}

TEST_F(Cancelling, LensFlareFreesTheImage)
{
    g_cancelAt = 3;
    CRgbaImage image = MakePattern(30, 20);
    MakeStandardLensFlare(10).Render(image, 100, 5, 5);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(100, g_reports.back());
}

TEST(PageTurn, PreviewValuesOnAWidePage)
{
    const float kSixty = 0.6f;
    const CRgbaImage front = Flat(200, 100, RgbaPixel{10, 200, 30, 255});
    const CRgbaImage inside = MakePattern(200, 100);
    const CRgbaImage result = RenderPageTurn(front, inside, 50, 20, 60, 60);
    ASSERT_EQ(200, result.m_nWidth);
    ASSERT_EQ(120, result.m_nHeight);
    // Columns 100 to 199 show the inside page, darkened to 60 % left of column 120.
    EXPECT_EQ(ScalePixel(*inside.PixelAt(110, 50), kSixty), *result.PixelAt(110, 70));
    EXPECT_EQ(ScalePixel(*inside.PixelAt(119, 0), kSixty), *result.PixelAt(119, 20));
    EXPECT_EQ(*inside.PixelAt(120, 0), *result.PixelAt(120, 20));
    EXPECT_EQ(*inside.PixelAt(199, 99), *result.PixelAt(199, 119));
    // Curl column 0: a = 20, top = 120; above the curve transparent white, inside it the front.
    EXPECT_EQ((RgbaPixel{255, 255, 255, 0}), *result.PixelAt(0, 0));
    EXPECT_EQ((RgbaPixel{255, 255, 255, 0}), *result.PixelAt(0, 20));
    EXPECT_EQ((RgbaPixel{10, 200, 30, 255}), *result.PixelAt(0, 60));
    // The last curl column: a = (int)(20 sin(pi/2 (1 + 99/100))) = 0, top = 110; below it the
    // darkened inside page.
    EXPECT_EQ(ScalePixel(*inside.PixelAt(99, 95), kSixty), *result.PixelAt(99, 115));
    // Sizes that do not match and percentages out of range stay inside the pictures.
    EXPECT_EQ(4, RenderPageTurn(MakePattern(4, 3), MakePattern(1, 1), 500, -20, 300, 60).m_nWidth);
    // A darkness past 100 % darkens nothing rather than wrapping the channels.
    const CRgbaImage bright = RenderPageTurn(front, inside, 50, 20, 60, 400);
    EXPECT_EQ(ScalePixel(*inside.PixelAt(99, 95), 1.0f), *bright.PixelAt(99, 115));
}

}
