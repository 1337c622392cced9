// Brush strokes that follow the picture's edges, and the box blur they compare the picture with.
#include "imaging/artistic/artistic.h"
#include "imaging/artistic/artistic_helpers.h"

#include "imaging/engine/image_transforms.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Rows [y0, y1) of the box blur: column sums over the window's rows slide down the band, the
// row sum slides along each row.
void BoxBlurBand(const CRgbaImage& source, CRgbaImage& result, int size, int y0, int y1)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int before = size / 2;            // window: [v - before, v - before + size)
    const int after = size - before - 1;
    std::vector<std::uint32_t> cols(static_cast<std::size_t>(w) * 3, 0);
    const auto addRow = [&](int y, int sign) {
        const RgbaPixel* p = source.PixelAt(0, y);
        for (int x = 0; x < w; ++x) {
            cols[3 * x] += sign * p[x].r;
            cols[3 * x + 1] += sign * p[x].g;
            cols[3 * x + 2] += sign * p[x].b;
        }
    };
    for (int y = std::max(y0 - before, 0); y <= std::min(y0 + after, h - 1); ++y)
        addRow(y, 1);
    for (int y = y0; y < y1; ++y) {
        if (y > y0) {
            if (y - before - 1 >= 0)
                addRow(y - before - 1, -1);
            if (y + after < h)
                addRow(y + after, 1);
        }
        const std::uint32_t rows = static_cast<std::uint32_t>(std::min(y + after, h - 1) - std::max(y - before, 0) + 1);
        std::uint32_t r = 0, g = 0, b = 0;
        for (int x = 0; x <= std::min(after, w - 1); ++x) {
            r += cols[3 * x];
            g += cols[3 * x + 1];
            b += cols[3 * x + 2];
        }
        RgbaPixel* dst = result.PixelAt(0, y);
        const RgbaPixel* src = source.PixelAt(0, y);
        for (int x = 0; x < w; ++x) {
            if (x > 0) {
                const int out = x - before - 1;
                const int in = x + after;
                if (out >= 0) {
                    r -= cols[3 * out];
                    g -= cols[3 * out + 1];
                    b -= cols[3 * out + 2];
                }
                if (in < w) {
                    r += cols[3 * in];
                    g += cols[3 * in + 1];
                    b += cols[3 * in + 2];
                }
            }
            const std::uint32_t n = rows * static_cast<std::uint32_t>(std::min(x + after, w - 1) - std::max(x - before, 0) + 1);
            dst[x] = RgbaPixel{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), src[x].a};
        }
    }
}

int ColourError(const RgbaPixel& a, const RgbaPixel& b)
{
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return static_cast<int>(std::sqrt(static_cast<float>(dr * dr + dg * dg + db * db)));
}

// The brush turned by each whole angle it is needed at, made before the stamps that use it
// are laid (so that the threads laying them only read): its corners, which come from outside
// the brush, are black so that they paint nothing whatever the samplers' background is.
class CTurnedBrushes {
public:
    static constexpr int kAngles = 361;   // -90 to 270 degrees

    explicit CTurnedBrushes(const CRgbaImage& brush) : m_brush(brush), m_turned(kAngles), m_made(kAngles, false) {}
    static std::size_t Slot(int degrees) { return static_cast<std::size_t>(std::clamp(degrees + 90, 0, kAngles - 1)); }
    // False when the turned brush could not be made (it then stays missing).
    bool Make(std::size_t slot)
    {
        if (!m_made[slot]) {
            const RgbaPixel background = GetSamplerBackground();
            SetSamplerBackground(RgbaPixel{0, 0, 0, 0});
            const bool done = RotateImageByDegrees(m_brush, m_turned[slot], static_cast<int>(slot) - 90);
            SetSamplerBackground(background);
            if (!done)
                return false;
            m_made[slot] = true;
        }
        return true;
    }
    // Null when the brush at that angle was not made.
    const CRgbaImage* At(int degrees) const
    {
        const std::size_t slot = Slot(degrees);
        return m_made[slot] ? &m_turned[slot] : nullptr;
    }

private:
    const CRgbaImage& m_brush;
    std::vector<CRgbaImage> m_turned;
    std::vector<bool> m_made;
};

}

CRgbaImage BoxBlurImage(const CRgbaImage& source, int size)
{
    if (source.IsEmpty() || size < 2)
        return CopyOfImage(source);
    // Every pixel of the result is written by its band.
    CRgbaImage result = MakeEffectImageForOverwrite(source.m_nWidth, source.m_nHeight);
    if (result.IsEmpty())
        return result;
    // Sums of up to 2^31 / 255 pixels stay exact in 32 bits.
    size = std::min(size, 2048);
    const int h = source.m_nHeight;
    constexpr int kBand = 64;
    const int bands = (h + kBand - 1) / kBand;
    ForEachRow(0, bands, static_cast<std::int64_t>(source.m_nWidth) * kBand * 4, nullptr, [&](int band) {
        BoxBlurBand(source, result, size, band * kBand, std::min(h, (band + 1) * kBand));
    });
    return result;
}

namespace {

// Every product a brush stamp takes, by the brush's red value: trunc(v x a) and
// trunc(v x (1 - a)) with a = red / 420, and the coverage trunc(255 - depth x a). The same
// float expressions as per pixel, worked out once.
struct BrushBlendTables {
    std::uint8_t over[256][256];
    std::uint8_t under[256][256];
    std::uint8_t cover[256][250];
    BrushBlendTables()
    {
        for (int r = 0; r < 256; ++r) {
            const float a = static_cast<float>(r) / 420.0f;
            for (int v = 0; v < 256; ++v) {
                over[r][v] = static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(v) * a));
                under[r][v] = static_cast<std::uint8_t>(static_cast<int>(static_cast<float>(v) * (1.0f - a)));
            }
            for (int d = 0; d < 250; ++d)
                cover[r][d] = static_cast<std::uint8_t>(static_cast<int>(255.0f - static_cast<float>(d) * a));
        }
    }
};

const BrushBlendTables& BlendTables()
{
    static const BrushBlendTables tables;
    return tables;
}

}

namespace {

// One brush stamp: centre, colour, the turned brush and its random depth.
struct BrushStamp {
    int x;
    int y;
    RgbaPixel colour;
    const CRgbaImage* brush;
    int depth;
};

// Canvas row `row` of the stamp (any row; rows the stamp does not cover are left alone).
void StampBrushRow(CRgbaImage& canvas, CMaskImage& coverage, const BrushStamp& stamp, int row)
{
    const BrushBlendTables& t = BlendTables();
    const CRgbaImage& brush = *stamp.brush;
    const int bw = brush.m_nWidth;
    const int left = stamp.x - bw / 2;
    const int j = row - (stamp.y - brush.m_nHeight / 2);
    if (j < 0 || j >= brush.m_nHeight || row < 0 || row >= std::min(canvas.m_nHeight, coverage.m_nHeight))
        return;
    const int w = std::min(canvas.m_nWidth, coverage.m_nWidth);
    const RgbaPixel* b = brush.PixelAt(0, j);
    RgbaPixel* c = canvas.PixelAt(0, row);
    std::uint8_t* m = coverage.PixelAt(0, row);
    const RgbaPixel colour = stamp.colour;
    for (int i = std::max(0, -left); i < bw && left + i < w; ++i) {
        const int cx = left + i;
        const int r = b[i].r;
        if (r == 0 || stamp.depth >= m[cx])
            continue;
        const std::uint8_t* over = t.over[r];
        const std::uint8_t* under = t.under[r];
        c[cx] = RgbaPixel{static_cast<std::uint8_t>(over[colour.r] + under[c[cx].r]), static_cast<std::uint8_t>(over[colour.g] + under[c[cx].g]),
                          static_cast<std::uint8_t>(over[colour.b] + under[c[cx].b]), 255};
        m[cx] = t.cover[r][stamp.depth];
    }
}

// The brush's best place in one cell: the pixel where the picture differs most from its blur,
// and the cell's summed difference. Reads only the two pictures, so cells run on every core.
struct CellPick {
    long long sum;
    int px;
    int py;
    int degrees;   // the brush's turn along the edge there, for the cells that take a stamp
};

CellPick PickInCell(const CRgbaImage& source, const CRgbaImage& filtered, int x, int y, int half)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    CellPick pick{0, x, y, 0};
    int best = -1;
    for (int yy = std::max(y - half, 0); yy <= std::min(y + half, h - 1); ++yy) {
        const RgbaPixel* a = source.PixelAt(0, yy);
        const RgbaPixel* b = filtered.PixelAt(0, yy);
        for (int xx = std::max(x - half, 0); xx <= std::min(x + half, w - 1); ++xx) {
            const int e = ColourError(a[xx], b[xx]);
            pick.sum += e;
            if (e > best) {
                best = e;
                pick.px = xx;
                pick.py = yy;
            }
        }
    }
    return pick;
}

// The stamps of a batch of rows of cells, laid out row after row: row k's stamps are
// stamps[begin[k]] to stamps[begin[k + 1]] and reach canvas rows top[k] to bottom[k] (top above
// bottom only when the row has stamps).
struct StampBatch {
    const BrushStamp* stamps = nullptr;
    std::vector<std::size_t> begin;
    std::vector<int> top;
    std::vector<int> bottom;
    std::int64_t width = 0;   // the stamps' summed widths
};

// Each canvas row takes the stamps that cover it in their order, and different canvas rows do
// not meet, so all canvas rows run on every core in one go; a row of cells is reported once
// every canvas row its stamps reach is done. False when cancelled.
bool ApplyStamps(CRgbaImage& canvas, CMaskImage& coverage, const StampBatch& batch, int cellRows, CRowProgress& progress)
{
    const int height = canvas.m_nHeight;
    // Only the canvas rows the stamps reach are shared out.
    int first = height;
    int last = 0;
    for (int k = 0; k < cellRows; ++k)
        if (batch.bottom[k] > batch.top[k]) {
            first = std::min(first, std::max(batch.top[k], 0));
            last = std::max(last, std::min(batch.bottom[k], height));
        }
    std::vector<std::vector<int>> cellsOfRow(static_cast<std::size_t>(std::max(last - first, 0)));
    std::vector<int> doneAt(static_cast<std::size_t>(cellRows));
    int reach = first;
    for (int k = 0; k < cellRows; ++k) {
        for (int row = std::max(batch.top[k], first); row < std::min(batch.bottom[k], last); ++row)
            cellsOfRow[row - first].push_back(k);
        if (batch.bottom[k] > batch.top[k])
            reach = std::max(reach, std::min(batch.bottom[k], height) - 1);
        doneAt[k] = reach;
    }
    int reported = 0;
    const auto report = [&](int row) {
        for (; reported < cellRows && doneAt[reported] <= row; ++reported)
            if (!progress.RowDone())
                return false;
        return true;
    };
    const bool none = batch.begin[cellRows] == batch.begin[0];
    const std::int64_t rowCost = none ? 0 : std::max<std::int64_t>(1, batch.width * 8 / static_cast<std::int64_t>(std::max(cellRows, 1)));
    if (!ForEachUnit(first, last, rowCost, report, [&](int row) {
            for (const int k : cellsOfRow[row - first])
                for (std::size_t i = batch.begin[k]; i < batch.begin[k + 1]; ++i)
                    StampBrushRow(canvas, coverage, batch.stamps[i], row);
        }))
        return false;
    for (; reported < cellRows; ++reported)
        if (!progress.RowDone())
            return false;
    return true;
}
}

void StampBrush(CRgbaImage& canvas, int x, int y, RgbaPixel colour, const CRgbaImage& brush, CMaskImage& coverage)
{
    const BrushStamp stamp{x, y, colour, &brush, EngineRand() % 250};
    const int top = y - brush.m_nHeight / 2;
    for (int row = std::max(top, 0); row < top + brush.m_nHeight; ++row)
        StampBrushRow(canvas, coverage, stamp, row);
}

void BrushPaint(const CRgbaImage& source, CRgbaImage& canvas, const CBrushParams& params, const CRgbaImage& brush)
{
    ReportProgress(0);
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    if (params.nIterations <= 0 || canvas.IsEmpty() || source.IsEmpty() || brush.IsEmpty() || canvas.m_nWidth < w || canvas.m_nHeight < h) {
        ReportProgress(100);
        return;
    }
    CMaskImage coverage;
    if (!coverage.ResizeForOverwrite(w, h)) {
        ReportProgress(100);
        return;
    }
    const auto lum = [&](int x, int y) { return Luminance(*source.PixelAt(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1))); };
    CTurnedBrushes turned(brush);
    using AngleSet = std::bitset<CTurnedBrushes::kAngles>;
    // Brush sizes below 1 are taken as 1; doubling stops before it overflows.
    int s = std::max(params.nBrushSize, 1);
    for (int iteration = 0; iteration < params.nIterations; ++iteration, s = std::min(s, 1 << 29) * 2) {
        // A blur of less than two pixels is the picture itself, which the pass only reads.
        const int blur = static_cast<int>(s * 0.5);
        const CRgbaImage filtered = blur < 2 ? source : BoxBlurImage(source, blur);
        if (filtered.IsEmpty())
            break;
        const int half = s / 2;
        const int mx = brush.m_nWidth / 2 + 10;
        const int my = brush.m_nHeight / 2 + 10;
        int cellRows = 0;
        for (int y = my + half; y < h - my; y += s)
            ++cellRows;
        CRowProgress progress(cellRows);
        // Unblurred, the picture differs from its blur nowhere: no cell reaches a threshold
        // above 0, so the pass lays no stamp and draws no depth, and only reports its rows.
        if (blur < 2 && params.nErrorThreshold > 0) {
            for (int k = 0; k < cellRows; ++k)
                if (!progress.RowDone()) {
                    canvas.Free();
                    return;
                }
            continue;
        }
        ForEachRow(0, h, w, nullptr, [&](int y) { std::fill_n(coverage.PixelAt(0, y), w, std::uint8_t{255}); });
        int cellColumns = 0;
        for (int x = mx + half; x < w - mx; x += s)
            ++cellColumns;
        // Rows of cells go in batches, each picked, laid out and stamped in one go on every
        // core; a batch holds a bounded number of cells (about 56 MB of picks and stamps), so
        // small brushes on big pictures stay in memory, yet few enough batches that waiting
        // for the slowest core at the end of each does not eat up what the cores gain. The
        // buffers are first written by the threads that fill them, not cleared beforehand on
        // this one.
        constexpr std::int64_t kBatchCells = 1 << 20;
        const int batchRows = static_cast<int>(std::clamp<std::int64_t>(kBatchCells / std::max(cellColumns, 1), 1, std::max(cellRows, 1)));
        const std::int64_t cellArea = static_cast<std::int64_t>(std::min(s, h)) * std::min(s, w);
        const std::size_t batchCells = static_cast<std::size_t>(batchRows) * static_cast<std::size_t>(std::max(cellColumns, 0));
        const auto picks = std::make_unique_for_overwrite<CellPick[]>(batchCells);
        const auto stamps = std::make_unique_for_overwrite<BrushStamp[]>(batchCells);
        std::vector<int> taken(static_cast<std::size_t>(batchRows));   // of each row of cells, the picks that take a stamp, first in the row
        std::vector<AngleSet> angles(static_cast<std::size_t>(batchRows));   // the brush turns each row needs
        StampBatch batch;
        batch.stamps = stamps.get();
        for (int r0 = 0; r0 < cellRows; r0 += batchRows) {
            const int rows = std::min(batchRows, cellRows - r0);
            ForEachRow(0, rows, cellArea * cellColumns, nullptr, [&](int r) {
                const int y = my + half + (r0 + r) * s;
                CellPick* row = picks.get() + static_cast<std::size_t>(r) * cellColumns;
                AngleSet& needed = angles[static_cast<std::size_t>(r)];
                needed.reset();
                int count = 0;
                for (int c = 0; c < cellColumns; ++c) {
                    CellPick pick = PickInCell(source, filtered, mx + half + c * s, y, half);
                    if (pick.sum < params.nErrorThreshold)
                        continue;
                    const float dx = static_cast<float>(lum(pick.px, pick.py + 1) - lum(pick.px, pick.py - 1));
                    const float dy = static_cast<float>(lum(pick.px - 1, pick.py) - lum(pick.px + 1, pick.py));
                    pick.degrees = RotationDegrees(dx, dy);
                    needed.set(CTurnedBrushes::Slot(pick.degrees));
                    row[count++] = pick;   // kept in the order of the cells
                }
                taken[static_cast<std::size_t>(r)] = count;
            });
            AngleSet needed;
            for (int r = 0; r < rows; ++r)
                needed |= angles[static_cast<std::size_t>(r)];
            bool allMade = true;
            for (std::size_t slot = 0; slot < needed.size(); ++slot)
                if (needed[slot])
                    allMade = turned.Make(slot) && allMade;
            // A pick whose turned brush could not be made takes no stamp and draws no depth.
            const auto takesStamp = [&](const CellPick& pick) { return allMade || turned.At(pick.degrees) != nullptr; };
            batch.begin.assign(static_cast<std::size_t>(rows) + 1, 0);
            for (int r = 0; r < rows; ++r) {
                const CellPick* row = picks.get() + static_cast<std::size_t>(r) * cellColumns;
                const int count = taken[static_cast<std::size_t>(r)];
                batch.begin[r + 1] = batch.begin[r] + static_cast<std::size_t>(allMade ? count : std::count_if(row, row + count, takesStamp));
            }
            // The stamps in the order of the cells, each drawing its depth in turn: every row of
            // cells draws from the generator moved ahead past the rows before it.
            batch.top.assign(static_cast<std::size_t>(rows), INT_MAX);
            batch.bottom.assign(static_cast<std::size_t>(rows), INT_MIN);
            std::vector<std::int64_t> widths(static_cast<std::size_t>(rows), 0);
            const std::uint32_t randState = GetEngineRandState();
            ForEachRow(0, rows, std::max(cellColumns, 1) * 4, nullptr, [&](int r) {
                const CellPick* row = picks.get() + static_cast<std::size_t>(r) * cellColumns;
                CEngineRandStream random(randState);
                random.Skip(batch.begin[r]);
                std::size_t next = batch.begin[r];
                int top = INT_MAX;
                int bottom = INT_MIN;
                std::int64_t width = 0;
                for (int c = 0; c < taken[static_cast<std::size_t>(r)]; ++c) {
                    const CellPick& pick = row[c];
                    const CRgbaImage* stamp = turned.At(pick.degrees);
                    if (!stamp)
                        continue;
                    RgbaPixel colour = *filtered.PixelAt(pick.px, pick.py);
                    colour.a = 255;
                    stamps[next++] = BrushStamp{pick.px, pick.py, colour, stamp, random.Next() % 250};
                    const int t = pick.py - stamp->m_nHeight / 2;
                    top = std::min(top, t);
                    bottom = std::max(bottom, t + stamp->m_nHeight);
                    width += stamp->m_nWidth;
                }
                batch.top[static_cast<std::size_t>(r)] = top;
                batch.bottom[static_cast<std::size_t>(r)] = bottom;
                widths[static_cast<std::size_t>(r)] = width;
            });
            CEngineRandStream after(randState);
            after.Skip(batch.begin[rows]);
            SetEngineRandState(after.GetState());
            batch.width = 0;
            for (const std::int64_t width : widths)
                batch.width += width;
            if (!ApplyStamps(canvas, coverage, batch, rows, progress)) {
                canvas.Free();
                return;
            }
        }
    }
    ReportProgress(100);
}
