// Streaks from the edges along the rows, and the black and white stroke sketch.
#include "imaging/artistic/artistic.h"
#include "imaging/artistic/artistic_helpers.h"

#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int EdgeDifference(const RgbaPixel* row, int x, int comparison, int previous)
{
    switch (comparison) {
    case 0:
        return Luminance(row[x]) - Luminance(row[x - 1]);
    case 1:
        return Luminance(row[x + 1]) - Luminance(row[x - 1]);
    case 2:
        return Luminance(row[x + 1]) - Luminance(row[x]);
    default:
        return previous;
    }
}

void DrawStreak(RgbaPixel* row, int w, int x, int step, int len, bool fading)
{
    const RgbaPixel edge = row[x];
    for (int i = 0; i < len; ++i) {
        const int at = x + i * step;
        if (at < 0 || at >= w)
            break;
        RgbaPixel& p = row[at];
        if (!fading) {
            p = edge;
            continue;
        }
        const float f = static_cast<float>(i) / static_cast<float>(len);
        const auto mix = [f](int v, int e) {
            return static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(v) * f) + static_cast<int>(static_cast<float>(e) * (1.0f - f)));
        };
        p = RgbaPixel{mix(p.r, edge.r), mix(p.g, edge.g), mix(p.b, edge.b), 255};
    }
}

}

CRgbaImage StreakEdges(const CRgbaImage& source, int style, int direction, int threshold, int maxLength, int comparison)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const bool toLeft = direction == 1;
    const int columns = style != 0 && style != 1 ? 0 : (direction == 1 ? w - 3 : (direction == 0 ? w - 2 : 0));
    CRowProgress progress(std::max(columns, 0));
    CRgbaImage result = CopyOfImage(source);
    if (result.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    if (columns <= 0) {
        progress.Finish();
        return result;
    }
    // A recorded length of 0 or less draws no streak (yet still draws its random length).
    const int range = std::max(maxLength, 1);
    const int step = toLeft ? -1 : 1;
    const int firstRow = toLeft ? h - 1 : h - 2;
    const int lastRow = toLeft ? 0 : 1;
    const int rows = firstRow - lastRow + 1;
    if (rows <= 0) {
        for (int c = 0; c < columns; ++c)
            if (!progress.RowDone())
                return CRgbaImage();
        progress.Finish();
        return result;
    }
    // The columns go from the edge inward, each from the bottom row up, and each edge found
    // draws a random length; a streak stays on its row and runs back over the columns already
    // passed, leaving its own edge pixel's colour as it was. So whether a pixel starts a streak
    // depends on the picture alone, and the rows can be streaked apart once each knows which
    // of the random numbers are its own: counts of the edges by column in bands of rows give
    // every edge its place in the walk, the numbers are drawn into a table, and then every
    // band streaks its rows on whichever core takes it.
    const auto columnOf = [&](int c) { return toLeft ? 1 + c : w - 2 - c; };
    // Comparisons other than 0 to 2 keep the difference they start with, 0.
    const auto isEdge = [&](const RgbaPixel* row, int c) { return EdgeDifference(row, columnOf(c), comparison, 0) > threshold; };
    constexpr int kBand = 16;
    const int bands = (rows + kBand - 1) / kBand;
    const auto rowOf = [&](int walked) { return firstRow - walked; };   // the rows in the walk's order
    std::vector<std::uint32_t> edges(static_cast<std::size_t>(bands) * static_cast<std::size_t>(columns));   // by band, then column
    const std::int64_t bandCost = static_cast<std::int64_t>(columns) * kBand * 2;
    ForEachRow(0, bands, bandCost, nullptr, [&](int b) {
        std::uint32_t* count = edges.data() + static_cast<std::size_t>(b) * columns;
        for (int k = b * kBand; k < std::min(rows, (b + 1) * kBand); ++k) {
            const RgbaPixel* row = source.PixelAt(0, rowOf(k));
            for (int c = 0; c < columns; ++c)
                count[c] += isEdge(row, c);
        }
    });
    // Each count becomes the place of the band's first edge in its column, counted from the
    // column's first edge; columnStart holds the place of each column's first edge in the walk.
    std::vector<std::uint64_t> columnStart(static_cast<std::size_t>(columns) + 1, 0);
    {
        std::vector<std::uint32_t> seen(static_cast<std::size_t>(columns), 0);
        for (int b = 0; b < bands; ++b) {
            std::uint32_t* count = edges.data() + static_cast<std::size_t>(b) * columns;
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t n = count[c];
                count[c] = seen[c];
                seen[c] += n;
            }
        }
        for (int c = 0; c < columns; ++c)
            columnStart[c + 1] = columnStart[c] + seen[c];
    }
    const std::uint64_t draws = columnStart[columns];
    std::vector<std::uint16_t> lengths(draws);
    const std::uint32_t start = GetEngineRandState();
    constexpr std::int64_t kDrawsAPiece = 1 << 16;
    ForEachRow(0, static_cast<int>((draws + kDrawsAPiece - 1) / kDrawsAPiece), kDrawsAPiece, nullptr, [&](int piece) {
        CEngineRandStream stream(start);
        stream.Skip(static_cast<std::uint64_t>(piece) * kDrawsAPiece);
        const std::uint64_t end = std::min<std::uint64_t>(draws, static_cast<std::uint64_t>(piece + 1) * kDrawsAPiece);
        for (std::uint64_t i = static_cast<std::uint64_t>(piece) * kDrawsAPiece; i < end; ++i)
            lengths[i] = static_cast<std::uint16_t>(stream.Next() % range);
    });
    const bool fading = style == 1;
    const bool done = ForEachRowInSteps(0, bands, bandCost, columns, progress, [&](int b) {
        std::vector<std::uint32_t> seen(edges.begin() + static_cast<std::ptrdiff_t>(b) * columns, edges.begin() + static_cast<std::ptrdiff_t>(b + 1) * columns);
        for (int k = b * kBand; k < std::min(rows, (b + 1) * kBand); ++k) {
            const int y = rowOf(k);
            const RgbaPixel* original = source.PixelAt(0, y);
            RgbaPixel* row = result.PixelAt(0, y);
            for (int c = 0; c < columns; ++c)
                if (isEdge(original, c))
                    DrawStreak(row, w, columnOf(c), step, lengths[columnStart[c] + seen[c]++], fading);
        }
    });
    // When cancelled, the generator is left where the columns reported so far leave it.
    CEngineRandStream after(start);
    after.Skip(columnStart[std::min(done ? columns : progress.GetRowsDone(), columns)]);
    SetEngineRandState(after.GetState());
    if (!done)
        return CRgbaImage();
    progress.Finish();
    return result;
}

CRgbaImage StrokeSketch(const CRgbaImage& source, int strokeFactor, int threshold, int /*reserved*/)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int f = std::max(strokeFactor, 2);
    // Beyond 2^20 from the luminances every stroke has length 1 (131068 / e = 0), so the
    // threshold can be held there and |l - t| never overflows.
    threshold = std::clamp(threshold, -(1 << 20), 1 << 20);
    CRowProgress progress(h);
    CRgbaImage result = MakeEffectImage(w, h);
    CPixelGrid<std::uint16_t> depth;
    if (result.IsEmpty() || source.IsEmpty() || !depth.Resize(w, h)) {
        progress.Finish();
        return CRgbaImage();
    }
    std::fill_n(depth.GetBits(), depth.GetPixelCount(), std::uint16_t{65535});
    // A stroke stays on its own row and every pixel draws two numbers, so each row can draw
    // from a private stream moved ahead to its share of the serial walk (rows from the bottom)
    // and the rows run on every core with the same picture as one thread.
    const std::uint32_t start = GetEngineRandState();
    const std::uint64_t perRow = 2u * static_cast<std::uint64_t>(w);
    const auto row = [&](int done) {
        const int y = h - 1 - done;
        CEngineRandStream stream(start);
        stream.Skip(perRow * static_cast<std::uint64_t>(done));
        const RgbaPixel* src = source.PixelAt(0, y);
        RgbaPixel* dst = result.PixelAt(0, y);
        std::uint16_t* z = depth.PixelAt(0, y);
        for (int x = w - 1; x >= 0; --x) {
            const int l = Luminance(src[x]);
            const std::uint8_t colour = l < threshold ? 0 : 255;
            int e = std::abs(l - threshold);
            if (e == 0)
                e = 1;
            const int len = (stream.Next() % f) * 4 / e + 1;
            const int depthOfStroke = stream.Next() % 250;
            const int x0 = std::max(x - len / 2, 0);
            const int x1 = std::min(x - len / 2 + len, w);
            for (int i = x0; i < x1; ++i)
                if (depthOfStroke < z[i]) {
                    dst[i] = RgbaPixel{colour, colour, colour, src[i].a};
                    z[i] = static_cast<std::uint16_t>(depthOfStroke);
                }
        }
    };
    const bool finished = ForEachRow(0, h, static_cast<std::int64_t>(w) * 8, &progress, row);
    // When cancelled, the generator is left where the rows reported so far leave it.
    CEngineRandStream after(start);
    after.Skip(perRow * static_cast<std::uint64_t>(finished ? h : progress.GetRowsDone()));
    SetEngineRandState(after.GetState());
    if (!finished)
        return CRgbaImage();
    progress.Finish();
    return result;
}
