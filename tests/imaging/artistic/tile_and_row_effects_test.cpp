#include "imaging/artistic/artistic.h"
#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/samplers.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

TEST(ShadeColumns, RampOfEachPeriod)
{
    const CRgbaImage source = Flat(40, 3, RgbaPixel{128, 100, 200, 77});
    const CRgbaImage result = ShadeColumns(source, 16);
    for (const auto& [x, delta] : {std::pair{0, -64}, {8, 0}, {15, 56}, {16, -64}, {31, 56}}) {
        EXPECT_EQ(128 + delta, result.PixelAt(x, 2)->r) << x;
        EXPECT_EQ(std::min(255, 200 + delta), result.PixelAt(x, 2)->b) << x;
        EXPECT_EQ(77, result.PixelAt(x, 2)->a);
    }
    // Periods below 3 are taken as 3.
    EXPECT_TRUE(SameImage(ShadeColumns(source, 3), ShadeColumns(source, -5)));
}

TEST(BleachEdges, WidthOneActsAsTwo)
{
    const CRgbaImage source = MakePattern(6, 5);
    SeedEngineRand(11);
    const CRgbaImage result = BleachEdges(source, 1);
    // Each ramp is 0 or 1 pixel wide; a 1-pixel ramp makes its edge pixel white.
    SeedEngineRand(11);
    std::vector<RgbaPixel> expected = PixelsOf(source);
    const auto white = [&](int x, int y) { expected[y * 6 + x] = RgbaPixel{255, 255, 255, 255}; };
    for (int y = 0; y < 5; ++y) {
        if (EngineRand() % 2)
            white(0, y);
        if (EngineRand() % 2)
            white(5, y);
    }
    for (int x = 0; x < 6; ++x) {
        if (EngineRand() % 2)
            white(x, 0);
        if (EngineRand() % 2)
            white(x, 4);
    }
    EXPECT_EQ(expected, PixelsOf(result));
}

TEST(BleachEdges, RampsFadeInward)
{
    const CRgbaImage source = Flat(30, 60, RgbaPixel{0, 0, 0, 255});
    SeedEngineRand(3);
    const CRgbaImage result = BleachEdges(source, 20);
    // Row 30 lies beyond the reach of the column ramps.
    SeedEngineRand(3);
    int rowRamp = 0;
    for (int y = 0; y <= 30; ++y) {
        rowRamp = EngineRand() % 20;
        EngineRand();
    }
    for (int x = 1; x < rowRamp && x < 10; ++x)
        EXPECT_EQ(255 - (x * 255) / rowRamp, result.PixelAt(x, 30)->r) << x;
}

TEST(Deinterlace, LineDoublingAndAverage)
{
    const CRgbaImage source = MakePattern(4, 5);
    // Odd rows kept: even rows take the row below, the last (even) row the row above.
    const CRgbaImage doubled = Deinterlace(source, 1, 0);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(*source.PixelAt(x, 1), *doubled.PixelAt(x, 0));
        EXPECT_EQ(*source.PixelAt(x, 1), *doubled.PixelAt(x, 1));
        EXPECT_EQ(*source.PixelAt(x, 3), *doubled.PixelAt(x, 2));
        EXPECT_EQ(*source.PixelAt(x, 3), *doubled.PixelAt(x, 4));
    }
    // Even rows kept: odd rows are the halves of their neighbours added, opaque.
    const CRgbaImage averaged = Deinterlace(source, 0, 1);
    const RgbaPixel a = *source.PixelAt(2, 0);
    const RgbaPixel b = *source.PixelAt(2, 2);
    const auto half = [](int u, int v) { return static_cast<int>(u * 0.5f) + static_cast<int>(v * 0.5f); };
    EXPECT_EQ((RgbaPixel{std::uint8_t(half(a.r, b.r)), std::uint8_t(half(a.g, b.g)), std::uint8_t(half(a.b, b.b)), 255}), *averaged.PixelAt(2, 1));
    EXPECT_EQ(*source.PixelAt(2, 2), *averaged.PixelAt(2, 2));
    // One row has no neighbour to rebuild from and is kept.
    const CRgbaImage single = MakePattern(5, 1);
    EXPECT_TRUE(SameImage(single, Deinterlace(single, 1, 0)));
}

TEST(ScatterTiles, TilesLandOneAfterTheOther)
{
    // The tiles copied one after the other onto the background, as a plain reference; large
    // enough for the rows to run on every core, with overlapping displacements.
    const CRgbaImage source = MakePattern(640, 480);
    for (const auto& [across, displacement] : {std::pair{10, 100}, {40, 400}, {300, 50}}) {
        SeedEngineRand(5);
        const CRgbaImage fast = ScatterTiles(source, across, displacement, 3);
        SeedEngineRand(5);
        CRgbaImage naive = MakePattern(640, 480);
        const int s = std::max(480 / across, 1);
        const int range = std::max(static_cast<int>(displacement * 0.01 * (2.0 * s)), 1);
        for (int top = 0; top + s / 2 < 480; top += s)
            for (int left = 0; left + s / 2 < 640; left += s) {
                const float fx = 30.0f * static_cast<float>(left + s / 2 - 320) / 320.0f;
                const float fy = 30.0f * static_cast<float>(top + s / 2 - 240) / 240.0f;
                const float d = std::sqrt(fx * fx + fy * fy);
                const float ux = d <= 0.001f ? 1.0f : fx / d;
                const float uy = d <= 0.001f ? 0.0f : fy / d;
                const int k = EngineRand() % range + 1;
                CopyBlock(source, naive, left, top, left + static_cast<int>(ux * static_cast<float>(k)), top + static_cast<int>(uy * static_cast<float>(k)), s, s);
            }
        EXPECT_TRUE(SameImage(naive, fast)) << across << " " << displacement;
    }
}

TEST(ScatterTiles, TransparentGapsAndTinyTiles)
{
    const CRgbaImage source = Flat(60, 40, RgbaPixel{10, 20, 30, 255});
    SeedEngineRand(5);
    const CRgbaImage result = ScatterTiles(source, 4, 40, 2);
    int gaps = 0;
    int tiles = 0;
    for (const RgbaPixel& p : PixelsOf(result)) {
        if (p == SAMPLER_GREY_BACKGROUND)
            ++gaps;
        else if (p == (RgbaPixel{10, 20, 30, 255}))
            ++tiles;
        else
            ADD_FAILURE() << PixelText(p);
    }
    EXPECT_GT(gaps, 0);
    EXPECT_GT(tiles, gaps);
    // More tiles than pixels across: tiles of one pixel, and the walk ends.
    EXPECT_EQ(3, ScatterTiles(MakePattern(3, 2), 1000, 10, 0).m_nWidth);
}

TEST(ScatterTiles, BackgroundsAndShifts)
{
    const CRgbaImage source = MakePattern(20, 20);
    // No displacement range to speak of: k = rand() mod 1 + 1 = 1 pixel away from the centre.
    SeedEngineRand(1);
    const CRgbaImage result = ScatterTiles(source, 2, 0, 4);
    // Tile (0, 0) of 10 x 10 moves up-left by (int)(-0.707) = 0: stays; the inverted background
    // shows nowhere under it.
    EXPECT_EQ(*source.PixelAt(3, 3), *result.PixelAt(3, 3));
    // Tile (10, 10), centre (15, 15): direction (0.707, 0.707), shift (int)0.707 = 0 as well.
    EXPECT_EQ(*source.PixelAt(12, 12), *result.PixelAt(12, 12));
}

TEST(StreakEdges, OtherStylesOrDirectionsCopy)
{
    const CRgbaImage source = MakePattern(9, 6);
    for (const auto& [style, direction] : {std::pair{2, 0}, {-1, 1}, {0, 2}, {1, -1}})
        EXPECT_TRUE(SameImage(source, StreakEdges(source, style, direction, 0, 5, 1)));
}

TEST(StreakEdges, SolidStreakToTheRight)
{
    // One dark-to-bright edge at x = 4 of every row; streaks run right from it.
    CRgbaImage source = Flat(10, 3, RgbaPixel{0, 0, 0, 255});
    for (int y = 0; y < 3; ++y)
        for (int x = 4; x < 10; ++x)
            *source.PixelAt(x, y) = RgbaPixel{200, 200, 200, 255};
    *source.PixelAt(4, 1) = RgbaPixel{250, 10, 10, 255};
    SeedEngineRand(9);
    const CRgbaImage result = StreakEdges(source, 0, 0, 30, 4, 0);
    // Direction 0 scans columns 8 down to 1 and only row 1 (rows H - 2 to 1); the only edge
    // is at x = 4 (L(4) - L(3) > 30).
    // The scan meets x = 5 first (grey after red, also an edge), then x = 4.
    SeedEngineRand(9);
    EngineRand();
    const int len = EngineRand() % 4;
    for (int x = 4; x < 10; ++x) {
        const RgbaPixel want = x < 4 + len ? RgbaPixel{250, 10, 10, 255} : *source.PixelAt(x, 1);
        EXPECT_EQ(want, *result.PixelAt(x, 1)) << x;
    }
    EXPECT_EQ(*source.PixelAt(5, 0), *result.PixelAt(5, 0));
}

// A plain reference of the streaks: one thread, the columns from the edge inward, each from
// the bottom row up, on the picture as the streaks before have left it.
CRgbaImage NaiveStreaks(const CRgbaImage& source, int style, int direction, int threshold, int maxLength, int comparison)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    CRgbaImage out = Flat(w, h, RgbaPixel{0, 0, 0, 0});
    std::copy_n(source.GetBits(), source.GetPixelCount(), out.GetBits());
    const bool toLeft = direction == 1;
    const int columns = toLeft ? w - 3 : w - 2;
    const int range = std::max(maxLength, 1);
    int difference = 0;
    for (int c = 0; c < columns; ++c) {
        const int x = toLeft ? 1 + c : w - 2 - c;
        for (int y = toLeft ? h - 1 : h - 2; y >= (toLeft ? 0 : 1); --y) {
            RgbaPixel* row = out.PixelAt(0, y);
            const auto l = [&](int at) { return Luminance(row[at]); };
            if (comparison == 0)
                difference = l(x) - l(x - 1);
            else if (comparison == 1)
                difference = l(x + 1) - l(x - 1);
            else if (comparison == 2)
                difference = l(x + 1) - l(x);
            if (difference <= threshold)
                continue;
            const int len = EngineRand() % range;
            const RgbaPixel edge = row[x];
            for (int i = 0; i < len; ++i) {
                const int at = x + (toLeft ? -i : i);
                if (at < 0 || at >= w)
                    break;
                if (style == 0) {
                    row[at] = edge;
                    continue;
                }
                const float f = static_cast<float>(i) / static_cast<float>(len);
                const auto mix = [f](int v, int e) { return static_cast<std::uint8_t>(static_cast<int>(v * f) + static_cast<int>(e * (1.0f - f))); };
                row[at] = RgbaPixel{mix(row[at].r, edge.r), mix(row[at].g, edge.g), mix(row[at].b, edge.b), 255};
            }
        }
    }
    return out;
}

// Rows streaked apart on every core against the walk over the columns, over both styles and
// directions, every comparison, few and many edges, long streaks that run into each other,
// and the generator left where the walk leaves it.
TEST(StreakEdges, RowsStreakedApartGiveTheWalksPicture)
{
    struct Case {
        int style, direction, threshold, maxLength, comparison;
    };
    const Case cases[] = {{1, 0, 50, 20, 1}, {0, 0, 10, 60, 0}, {1, 1, 30, 300, 2}, {0, 1, 0, 5, 1}, {1, 0, -1, 40, 3}, {0, 1, 5, 0, 0}, {1, 1, 200, 30, 1}};
    for (const auto& [w, h] : {std::pair{300, 200}, std::pair{40, 3}, std::pair{5, 70}}) {
        const CRgbaImage source = MakePattern(w, h, 3);
        for (const Case& c : cases) {
            SeedEngineRand(8);
            const CRgbaImage naive = NaiveStreaks(source, c.style, c.direction, c.threshold, c.maxLength, c.comparison);
            const int next = EngineRand();
            SeedEngineRand(8);
            const CRgbaImage streaked = StreakEdges(source, c.style, c.direction, c.threshold, c.maxLength, c.comparison);
            EXPECT_TRUE(SameImage(naive, streaked)) << w << " x " << h << " style " << c.style << " direction " << c.direction << " comparison " << c.comparison;
            EXPECT_EQ(next, EngineRand());
        }
    }
}

TEST(StrokeSketch, BlackAndWhiteWithSourceAlpha)
{
    const CRgbaImage source = MakePattern(30, 12);
    SeedEngineRand(2);
    const CRgbaImage white = StrokeSketch(source, 10, 0, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ((RgbaPixel{255, 255, 255, source.PixelAt(x, y)->a}), *white.PixelAt(x, y));
    const CRgbaImage sketch = StrokeSketch(source, 10, 128, 0);
    int black = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x) {
            const RgbaPixel p = *sketch.PixelAt(x, y);
            EXPECT_TRUE(p.r == p.g && p.g == p.b && (p.r == 0 || p.r == 255));
            EXPECT_EQ(source.PixelAt(x, y)->a, p.a);
            black += p.r == 0;
        }
    EXPECT_GT(black, 0);
}

// A plain reference of the sketch: one thread, rows from the bottom and pixels from the right.
CRgbaImage NaiveSketch(const CRgbaImage& source, int f, int t)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    CRgbaImage out;
    out.Resize(w, h);
    std::vector<int> depth(static_cast<std::size_t>(w) * h, 65535);
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            const int l = Luminance(*source.PixelAt(x, y));
            const std::uint8_t c = l < t ? 0 : 255;
            const int e = std::max(std::abs(l - t), 1);
            const int len = (EngineRand() % f) * 4 / e + 1;
            const int z = EngineRand() % 250;
            for (int i = x - len / 2; i < x - len / 2 + len; ++i)
                if (i >= 0 && i < w && z < depth[y * w + i]) {
                    *out.PixelAt(i, y) = RgbaPixel{c, c, c, source.PixelAt(i, y)->a};
                    depth[y * w + i] = z;
                }
        }
    return out;
}

TEST(StrokeSketch, RowsOnEveryCoreDrawTheSerialSequence)
{
    const CRgbaImage source = MakePattern(300, 400);
    SeedEngineRand(77);
    const CRgbaImage naive = NaiveSketch(source, 12, 120);
    const int afterNaive = EngineRand();
    SeedEngineRand(77);
    const CRgbaImage sketch = StrokeSketch(source, 12, 120, 0);
    EXPECT_TRUE(SameImage(naive, sketch));
    EXPECT_EQ(afterNaive, EngineRand());
}

TEST(ExtrudeTiles, NoCentreInsideGivesBlack)
{
    const CRgbaImage result = ExtrudeTiles(MakePattern(7, 40), 20, 10);
    for (const RgbaPixel& p : PixelsOf(result))
        EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), p);
}

TEST(ExtrudeTiles, TileCentresKeepTheirColour)
{
    const CRgbaImage source = MakePattern(64, 48);
    SeedEngineRand(4);
    const CRgbaImage result = ExtrudeTiles(source, 16, 5);
    // Every tile moves at most 5 pixels: the centre pixel's colour lands near it.
    const RgbaPixel centre = *source.PixelAt(8, 8);
    bool found = false;
    for (int y = 2; y <= 14; ++y)
        for (int x = 2; x <= 14; ++x)
            found = found || *result.PixelAt(x, y) == centre;
    EXPECT_TRUE(found);
}

// A plain reference of the extruded tiles: the tiles drawn whole, one after the other in the
// sort's order from its last, over black.
CRgbaImage NaiveExtrude(const CRgbaImage& source, int tileSize, int maxDisplacement)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int t = std::max(tileSize, 5);
    const int m = std::max(maxDisplacement, 5);
    struct Tile {
        int cx, cy, mx, my;
        float dx, dy;
    };
    std::vector<Tile> tiles;
    std::vector<long long> keys;
    for (int cy = t / 2; cy < h; cy += t)
        for (int cx = t / 2; cx < w; cx += t) {
            const float fx = 30.0f * static_cast<float>(cx - w / 2) / static_cast<float>(std::max(w / 2, 1));
            const float fy = 30.0f * static_cast<float>(cy - h / 2) / static_cast<float>(std::max(h / 2, 1));
            const float d = std::sqrt(fx * fx + fy * fy);
            const float ux = d <= 0.001f ? 1.0f : fx / d;
            const float uy = d <= 0.001f ? 0.0f : fy / d;
            const float k = static_cast<float>(EngineRand() % m + 1);
            tiles.push_back(Tile{cx, cy, static_cast<int>(ux * k), static_cast<int>(uy * k), ux * k, uy * k});
            keys.push_back(static_cast<long long>(cx - w / 2) * (cx - w / 2) + static_cast<long long>(cy - h / 2) * (cy - h / 2));
        }
    CRgbaImage out = Flat(w, h, RgbaPixel{0, 0, 0, 255});
    std::vector<int> order(tiles.size());
    SwapSelectionOrder(keys.data(), static_cast<int>(keys.size()), order.data());
    const auto shifted = [](RgbaPixel k, int d) {
        const auto c = [d](int v) { return static_cast<std::uint8_t>(std::clamp(v + d, 0, 255)); };
        return RgbaPixel{c(k.r), c(k.g), c(k.b), 255};
    };
    for (int n = static_cast<int>(tiles.size()) - 1; n >= 0; --n) {
        const Tile& tile = tiles[order[n]];
        const int left = tile.cx - t / 2;
        const int top = tile.cy - t / 2;
        const RgbaPixel k = *source.PixelAt(tile.cx, tile.cy);
        CopyBlock(source, out, left, top, left + tile.mx, top + tile.my, t, t);
        for (int i = 0; i < t; ++i) {
            if (tile.dx <= 0.0f)
                DrawLine(out, left + t, top + i, left + tile.mx + t, top + tile.my + i, shifted(k, -10));
            else
                DrawLine(out, left, top + i, left + tile.mx, top + tile.my + i, shifted(k, 10));
        }
        for (int i = 0; i < t; ++i) {
            if (tile.dy > 0.0f)
                DrawLine(out, left + i, top, left + tile.mx + i, top + tile.my, shifted(k, 20));
            else
                DrawLine(out, left + i, top + t, left + tile.mx + i, top + tile.my + t, shifted(k, -20));
        }
        if (tile.dy <= 0.0f && tile.dx <= 0.0f)
            DrawLine(out, left + t, top + t, left + tile.mx + t, top + tile.my + t, shifted(k, -20));
    }
    return out;
}

// Bands of rows drawn apart against the tiles drawn whole one after the other: small and large
// tiles, displacements that carry tiles over several bands, and pictures of one band or less.
TEST(ExtrudeTiles, BandsOfRowsGiveTheTilesDrawnInOrder)
{
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{333, 31}, std::pair{50, 300}}) {
        const CRgbaImage source = MakePattern(w, h, 6);
        for (const auto& [size, displacement] : {std::pair{32, 32}, std::pair{5, 5}, std::pair{12, 150}, std::pair{70, 9}}) {
            SeedEngineRand(12);
            const CRgbaImage naive = NaiveExtrude(source, size, displacement);
            const int next = EngineRand();
            SeedEngineRand(12);
            const CRgbaImage extruded = ExtrudeTiles(source, size, displacement);
            EXPECT_TRUE(SameImage(naive, extruded)) << w << " x " << h << " tiles " << size << " moved " << displacement;
            EXPECT_EQ(next, EngineRand());
        }
    }
}

// A plain reference of the sort: a swap whenever a later key is smaller.
std::vector<int> NaiveSwapSelection(std::vector<long long> keys)
{
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(order[i], order[j]);
            }
    return order;
}

TEST(ExtrudeTiles, SortOrderIsTheSwappingSelectionSort)
{
    std::uint32_t s = 17;
    for (int round = 0; round < 120; ++round) {
        const int n = 1 + (round % 40) * 13;
        std::vector<long long> keys(static_cast<std::size_t>(n));
        for (auto& k : keys) {
            s = s * 1103515245u + 12345u;
            k = (s >> 16) % (round % 7 + 2 + round / 3);   // many ties
            if (round >= 100)
                k = 5;   // one run
        }
        std::vector<int> order(keys.size());
        SwapSelectionOrder(keys.data(), n, order.data());
        EXPECT_EQ(NaiveSwapSelection(keys), order) << n;
    }
    std::vector<long long> few(3000);
    for (auto& k : few) {
        s = s * 1103515245u + 12345u;
        k = (s >> 16) % 10;
    }
    std::vector<int> fewOrder(few.size());
    SwapSelectionOrder(few.data(), 3000, fewOrder.data());
    EXPECT_EQ(NaiveSwapSelection(few), fewOrder);
    // The tiles' own keys: squared distances of a grid of centres, rows first.
    std::vector<long long> grid;
    for (int cy = 5; cy < 300; cy += 10)
        for (int cx = 5; cx < 400; cx += 10)
            grid.push_back(static_cast<long long>(cx - 200) * (cx - 200) + static_cast<long long>(cy - 150) * (cy - 150));
    std::vector<int> order(grid.size());
    SwapSelectionOrder(grid.data(), static_cast<int>(grid.size()), order.data());
    EXPECT_EQ(NaiveSwapSelection(grid), order);
}

// A plain reference of the blurs, pixel by pixel, with the turn of k degrees taken as k mod 360.
CRgbaImage NaiveRadialBlur(const CRgbaImage& source, int strength, bool spin)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    CRgbaImage out;
    out.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2;
            const int dy = y - h / 2;
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const int n = static_cast<int>(strength * d * 0.005 + 0.5);
            const float ux = d > 0.001f ? dx / d : 1.0f;
            const float uy = d > 0.001f ? dy / d : 0.0f;
            int sum[4] = {source.PixelAt(x, y)->r, source.PixelAt(x, y)->g, source.PixelAt(x, y)->b, source.PixelAt(x, y)->a};
            int count = 1;
            const auto add = [&](int sx, int sy) {
                if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                    return;
                const RgbaPixel p = *source.PixelAt(sx, sy);
                sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a, ++count;
            };
            for (int k = n - 1; k >= 0; --k) {
                if (!spin) {
                    add(static_cast<int>(x + ux * k), static_cast<int>(y + uy * k));
                    add(static_cast<int>(x - ux * k), static_cast<int>(y - uy * k));
                    continue;
                }
                const double rad = (k % 360) * 0.017453292519943295;
                const float c = static_cast<float>(std::cos(rad));
                for (const float sn : {static_cast<float>(std::sin(rad)), -static_cast<float>(std::sin(rad))}) {
                    const float px = static_cast<float>(w / 2) + static_cast<float>(dx) * c + static_cast<float>(dy) * sn;
                    const float py = static_cast<float>(h / 2) - static_cast<float>(dx) * sn + static_cast<float>(dy) * c;
                    add(static_cast<int>(px), static_cast<int>(py));
                }
            }
            *out.PixelAt(x, y) = RgbaPixel{std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count), std::uint8_t(sum[2] / count),
                                           std::uint8_t(sum[3] / count)};
        }
    return out;
}

TEST(RadialBlurs, MatchTheirDescription)
{
    const CRgbaImage source = MakePattern(41, 29);
    for (const int strength : {0, 10, 100, 3000}) {
        EXPECT_TRUE(SameImage(NaiveRadialBlur(source, strength, false), ZoomBlur(source, strength))) << strength;
        EXPECT_TRUE(SameImage(NaiveRadialBlur(source, strength, true), SpinBlur(source, strength))) << strength;
    }
    // Near the centre n is 0: the pixel stays.
    const CRgbaImage zoomed = ZoomBlur(source, 10);
    EXPECT_EQ(*source.PixelAt(20, 14), *zoomed.PixelAt(20, 14));
    EXPECT_EQ(*source.PixelAt(21, 15), *zoomed.PixelAt(21, 15));
}

TEST(Mirrors, HalvesAndQuarters)
{
    CRgbaImage one = MakePattern(1, 4);
    const std::vector<RgbaPixel> before = PixelsOf(one);
    EXPECT_EQ(before, PixelsOf(MirrorLeftHalf(one)));

    CRgbaImage two = MakePattern(2, 3);
    const CRgbaImage mirrored = MirrorLeftHalf(two);
    EXPECT_EQ(two.GetBits(), mirrored.GetBits());   // in place
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(*two.PixelAt(0, y), *two.PixelAt(1, y));

    CRgbaImage top = MakePattern(3, 5);
    const CRgbaImage original = MakePattern(3, 5);
    MirrorTopHalf(top);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(*original.PixelAt(x, 0), *top.PixelAt(x, 4));
        EXPECT_EQ(*original.PixelAt(x, 1), *top.PixelAt(x, 3));
        EXPECT_EQ(*original.PixelAt(x, 2), *top.PixelAt(x, 2));
    }

    CRgbaImage quarters = MakePattern(4, 5);
    const CRgbaImage source = MakePattern(4, 5);
    MirrorQuarters(quarters);
    // The middle row of an odd height keeps its own right half.
    EXPECT_EQ(*source.PixelAt(3, 2), *quarters.PixelAt(3, 2));
    EXPECT_EQ(*source.PixelAt(0, 0), *quarters.PixelAt(3, 0));
    EXPECT_EQ(*source.PixelAt(1, 1), *quarters.PixelAt(2, 3));
    EXPECT_EQ(*source.PixelAt(0, 0), *quarters.PixelAt(3, 4));
}

TEST(TileLensImage, TilesShowTheirSurroundingsAtHalfSize)
{
    const CRgbaImage source = MakePattern(12, 12);
    // 12 / 3 = 4 pixel tiles, centres at multiples of 4.
    const CRgbaImage lens = TileLensImage(source, 3, 3);
    EXPECT_EQ(*source.PixelAt(4 + 2 * 1, 4 - 2 * 2), *lens.PixelAt(5, 2));
    EXPECT_EQ(*source.PixelAt(4, 4), *lens.PixelAt(4, 4));
    EXPECT_EQ(*source.PixelAt(10, 10), *lens.PixelAt(9, 9));
    // Sources outside the picture give the tile's centre pixel.
    const CRgbaImage wider = MakePattern(14, 14);
    EXPECT_EQ(*wider.PixelAt(12, 4), *TileLensImage(wider, 3, 3).PixelAt(13, 5));
    // More tiles than pixels: 2 x 2 tiles.
    const CRgbaImage tiny = TileLensImage(source, 100, 100);
    EXPECT_EQ(*source.PixelAt(2, 2), *tiny.PixelAt(2, 2));
    EXPECT_EQ(*source.PixelAt(0, 0), *tiny.PixelAt(1, 1));
    EXPECT_EQ(*source.PixelAt(0, 0), *tiny.PixelAt(0, 0));
    EXPECT_EQ(*source.PixelAt(0, 0), *tiny.PixelAt(1, 0));
    EXPECT_EQ(*source.PixelAt(2, 0), *tiny.PixelAt(2, 1));
}

// The rows made apart against the tiles made one after the other: every pixel of each tile
// from twice its offset about the tile's centre, or the centre's colour when that lies off the
// picture, black where neither is on it.
TEST(TileLensImage, RowsMadeApartGiveTheTilesMadeOneByOne)
{
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{301, 77}, std::pair{9, 500}}) {
        const CRgbaImage source = MakePattern(w, h, 4);
        for (const auto& [across, down] : {std::pair{10, 10}, std::pair{3, 40}, std::pair{1, 1}, std::pair{500, 7}}) {
            const auto side = [](int length, int count) {
                const int t = std::max(length / count, 2);
                return t + (t & 1);
            };
            const int tw = side(w, across);
            const int th = side(h, down);
            CRgbaImage naive = Flat(w, h, RgbaPixel{0, 0, 0, 255});
            const auto on = [&](int x, int y) { return x >= 0 && x < w && y >= 0 && y < h; };
            for (int cy = 0; cy < h + th / 2; cy += th)
                for (int cx = 0; cx < w + tw / 2; cx += tw)
                    for (int dy = -th / 2; dy < th / 2; ++dy)
                        for (int dx = -tw / 2; dx < tw / 2; ++dx) {
                            if (!on(cx + dx, cy + dy))
                                continue;
                            if (on(cx + 2 * dx, cy + 2 * dy))
                                *naive.PixelAt(cx + dx, cy + dy) = *source.PixelAt(cx + 2 * dx, cy + 2 * dy);
                            else if (on(cx, cy))
                                *naive.PixelAt(cx + dx, cy + dy) = *source.PixelAt(cx, cy);
                        }
            EXPECT_TRUE(SameImage(naive, TileLensImage(source, across, down))) << w << " x " << h << " tiles " << across << " x " << down;
        }
    }
}

TEST(RepeatImage, TilesOfAThirdWithACutFourth)
{
    const CRgbaImage source = MakePattern(100, 100);
    const CRgbaImage result = RepeatImage(source, 3, 3);
    for (const int x : {0, 5, 32})
        for (const int y : {0, 7}) {
            EXPECT_EQ(*result.PixelAt(x, y), *result.PixelAt(x + 33, y + 66));
            EXPECT_EQ(*result.PixelAt(x, y), *result.PixelAt(x + 66, y));
        }
    EXPECT_EQ(*result.PixelAt(0, 0), *result.PixelAt(99, 99));
    EXPECT_EQ(*source.PixelAt(0, 0), *result.PixelAt(0, 0));
    // Tile pixel (i, j) keeps the alpha under the position it samples.
    EXPECT_EQ(source.PixelAt(static_cast<int>(10 * (100.0f / 33.0f)), 0)->a, result.PixelAt(10, 0)->a);
}

}

// Odd and even widths and heights, the last large enough for its rows to be shared among the
// cores: every pixel as the column-by-column mirror gives it.
TEST(Mirrors, WidePicturesMirrorEveryColumn)
{
    for (const auto& [w, h] : {std::pair{301, 7}, std::pair{128, 5}, std::pair{65, 3}, std::pair{641, 481}}) {
        CRgbaImage left = MakePattern(w, h, 5);
        CRgbaImage expected = MakePattern(w, h, 5);
        for (int k = 0; w - 1 - k >= w / 2; ++k)
            for (int y = 0; y < h; ++y)
                expected.PixelAt(0, y)[w - 1 - k] = expected.PixelAt(0, y)[k];
        EXPECT_TRUE(SameImage(expected, MirrorLeftHalf(left))) << w << " x " << h;

        CRgbaImage reference = MakePattern(w, h, 5);
        for (int k = 0; w - 1 - k >= w / 2; ++k)
            for (int y = 0; y < h / 2; ++y)
                *reference.PixelAt(w - 1 - k, y) = *reference.PixelAt(k, y);
        for (int k = 0; h - 1 - k > k; ++k)
            for (int x = 0; x < w; ++x)
                *reference.PixelAt(x, h - 1 - k) = *reference.PixelAt(x, k);
        CRgbaImage both = MakePattern(w, h, 5);
        EXPECT_TRUE(SameImage(reference, MirrorQuarters(both))) << w << " x " << h;
    }
}
