// Paint dabs: discs of the picture's colours on a canvas, the nearest dab centre winning each
// pixel through a depth buffer; and the black outlines drawn where flat areas meet.
#include "imaging/artistic/artistic.h"
#include "imaging/artistic/artistic_helpers.h"

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

RECT WholeImage(const CRgbaImage& image)
{
    return RECT{0, 0, image.m_nWidth, image.m_nHeight};
}

// A rectangle held inside the image; (0, 0, 0, 0) when nothing of it lies on the image.
RECT InsideImage(const RECT& rc, const CRgbaImage& image)
{
    const RECT c{std::clamp<LONG>(rc.left, 0, image.m_nWidth), std::clamp<LONG>(rc.top, 0, image.m_nHeight),
                 std::clamp<LONG>(rc.right, 0, image.m_nWidth), std::clamp<LONG>(rc.bottom, 0, image.m_nHeight)};
    return c.left < c.right && c.top < c.bottom ? c : RECT{0, 0, 0, 0};
}

RECT ProcessingArea(const CRgbaImage& image)
{
    return image.HasProcessingRect() ? InsideImage(image.m_rcProcess, image) : WholeImage(image);
}

// Copies everything of the source outside the area into the canvas.
void CopyOutside(CRgbaImage& canvas, const CRgbaImage& source, const RECT& area)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    if (area.right <= area.left || area.bottom <= area.top) {
        CopyBlock(source, canvas, 0, 0, 0, 0, w, h);
        return;
    }
    CopyBlock(source, canvas, 0, 0, 0, 0, w, area.top);
    CopyBlock(source, canvas, 0, area.bottom, 0, area.bottom, w, h - area.bottom);
    CopyBlock(source, canvas, 0, area.top, 0, area.top, area.left, area.bottom - area.top);
    CopyBlock(source, canvas, area.right, area.top, area.right, area.top, w - area.right, area.bottom - area.top);
}

// Every pixel of the image set to the colour, the rows on every core.
void FillImage(CRgbaImage& image, RgbaPixel colour)
{
    const int w = image.m_nWidth;
    ForEachRow(0, image.m_nHeight, w, nullptr, [&](int y) { std::fill_n(image.PixelAt(0, y), w, colour); });
}

struct DabGrid {
    long long step;
    long long span;     // jitter: rnd mod span - offset; 0 for none
    long long offset;
};

int ToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// One dab: its centre, held inside the bounds, and its colour.
struct Dab {
    int cx;
    int cy;
    RgbaPixel colour;
};

// Row y of the disc of a dab centred inside the bounds b: the pixels of the disc nearer the
// centre than what the depth buffer holds take the dab's colour.
void StampDiscRow(CRgbaImage& canvas, CFloatImage& depth, const RECT& b, const Dab& dab, int radius, int y)
{
    const int dy = y - dab.cy;
    if (dy < -radius || dy > radius || y < b.top || y >= b.bottom)
        return;
    const float r = static_cast<float>(radius);
    // An offset that lands outside the bounds and is folded back is always farther from the
    // centre than the offset that reaches the same pixel directly, so it can never win the
    // depth test: only offsets that land inside need visiting, which bounds the work of a
    // radius larger than the picture by the bounds' area.
    const int dx0 = static_cast<int>(std::max<long long>(-radius, b.left - dab.cx));
    const int dx1 = static_cast<int>(std::min<long long>(radius, b.right - 1 - dab.cx));
    RgbaPixel* c = canvas.PixelAt(0, y);
    float* z = depth.PixelAt(0, y);
    const long long dy2 = static_cast<long long>(dy) * dy;
    for (int dx = dx0; dx <= dx1; ++dx) {
        const float f = std::sqrt(static_cast<float>(static_cast<long long>(dx) * dx + dy2)) / r;
        if (f > 1.0f)
            continue;
        const int x = dab.cx + dx;
        const float mine = f * 255.0f;
        if (mine < z[x]) {
            c[x] = dab.colour;
            z[x] = mine;
        }
    }
}

// The dab whose disc would be stamped centred on (cx, cy), or none when the bounds are empty.
bool PlaceDab(const CRgbaImage& source, const RECT& b, int cx, int cy, Dab& dab)
{
    if (b.right <= b.left || b.bottom <= b.top)
        return false;
    dab.cx = std::clamp(cx, static_cast<int>(b.left), static_cast<int>(b.right) - 1);
    dab.cy = std::clamp(cy, static_cast<int>(b.top), static_cast<int>(b.bottom) - 1);
    dab.colour = *source.PixelAt(dab.cx, dab.cy);
    return true;
}

// Lays the dabs over the area into the canvas; false when cancelled. The dabs are placed in
// their order, then every canvas row takes the dabs that reach it in that order, so a pixel
// meets the same depth tests one dab after the other would give and the rows share the cores.
// Every dab draws the same count of random numbers whether or not it is laid, so each row of
// dabs draws from the generator moved ahead past the rows before it, and the rows are placed
// on every core too; the generator ends where drawing row after row leaves it.
bool LayDabs(CRgbaImage& canvas, const CRgbaImage& source, const RECT& area, int radius, const DabGrid& grid)
{
    CFloatImage depth;
    const int rows = area.bottom > area.top ? static_cast<int>((area.bottom - area.top + grid.step - 1) / grid.step) : 0;
    CRowProgress progress(rows);
    if (!depth.ResizeForOverwrite(source.m_nWidth, source.m_nHeight)) {
        progress.Finish();
        return false;
    }
    const int w = source.m_nWidth;
    ForEachRow(0, source.m_nHeight, w, nullptr, [&](int y) { std::fill_n(depth.PixelAt(0, y), w, 999.0f); });
    const RECT b = ProcessingArea(source);
    const int columns = area.right > area.left ? static_cast<int>((area.right - area.left + grid.step - 1) / grid.step) : 0;
    const std::int64_t side = 2LL * std::min(radius, std::max(w, source.m_nHeight)) + 1;
    const std::uint64_t drawsPerRow = grid.span > 0 ? 2ULL * static_cast<std::uint64_t>(columns) : 0;
    const std::uint32_t start = GetEngineRandState();
    const auto place = [&](int k, const auto& add) {
        CEngineRandStream stream(start);
        stream.Skip(static_cast<std::uint64_t>(k) * drawsPerRow);
        const long long y = area.top + static_cast<long long>(k) * grid.step;
        for (long long x = area.left; x < area.right; x += grid.step) {
            long long dx = 0;
            long long dy = 0;
            if (grid.span > 0) {
                dx = stream.Next() % grid.span - grid.offset;
                dy = stream.Next() % grid.span - grid.offset;
            }
            Dab dab;
            if (radius < 1 || !PlaceDab(source, b, ToInt(x + dx), ToInt(y + dy), dab))
                continue;
            add(dab, static_cast<int>(std::max<long long>(static_cast<long long>(dab.cy) - radius, b.top)),
                static_cast<int>(std::min<long long>(static_cast<long long>(dab.cy) + radius + 1, b.bottom)));
        }
    };
    // Placing a dab costs about what stamping a few of its pixels does.
    const bool done = ApplyRowsOfItems<Dab>(rows, columns, side * side, progress, place,
                                            [&](const Dab& dab, int y) { StampDiscRow(canvas, depth, b, dab, radius, y); },
                                            static_cast<std::int64_t>(columns) * 8);
    // When cancelled, the generator is left after the rows of dabs reported so far.
    CEngineRandStream after(start);
    after.Skip(static_cast<std::uint64_t>(done ? rows : std::min(progress.GetRowsDone(), rows)) * drawsPerRow);
    SetEngineRandState(after.GetState());
    if (!done)
        return false;
    progress.Finish();
    return true;
}

// The white canvas of the opaque dab effects, with the dabs of radius s over the area.
CRgbaImage OpaqueDabs(const CRgbaImage& source, int s, const RECT& area)
{
    CRgbaImage canvas = MakeEffectImageForOverwrite(source.m_nWidth, source.m_nHeight);
    if (canvas.IsEmpty() || source.IsEmpty())
        return CRgbaImage();
    FillImage(canvas, RgbaPixel{255, 255, 255, 255});
    // A radius of 1 has a jitter span of 0: no jitter.
    const DabGrid grid{s, static_cast<long long>(s * 0.6666666666666666), s / 3};
    if (!LayDabs(canvas, source, area, s, grid))
        return CRgbaImage();
    return canvas;
}

}

void StampDisc(CRgbaImage& canvas, int cx, int cy, int radius, CFloatImage& depth, const CRgbaImage& source)
{
    const RECT b = ProcessingArea(source);
    Dab dab;
    if (radius < 1 || !PlaceDab(source, b, cx, cy, dab))
        return;
    const int y0 = static_cast<int>(std::max<long long>(static_cast<long long>(dab.cy) - radius, b.top));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(dab.cy) + radius, b.bottom - 1));
    for (int y = y0; y <= y1; ++y)
        StampDiscRow(canvas, depth, b, dab, radius, y);
}

CRgbaImage PaintDabs(const CRgbaImage& source, int radius)
{
    const int s = std::max(radius, 1);
    const RECT area = ProcessingArea(source);
    CRgbaImage canvas = OpaqueDabs(source, s, area);
    if (canvas.IsEmpty())
        return CRgbaImage();
    CopyOutside(canvas, source, area);
    return canvas;
}

CRgbaImage PaintDabsTransparent(const CRgbaImage& source, int radius)
{
    const int s = std::max(radius, 1);
    CRgbaImage canvas = MakeEffectImageForOverwrite(source.m_nWidth, source.m_nHeight);
    if (canvas.IsEmpty() || source.IsEmpty()) {
        ReportProgress(0);
        ReportProgress(100);
        return CRgbaImage();
    }
    FillImage(canvas, RgbaPixel{128, 128, 128, 0});
    // A selection that is no part of the picture stands for the whole picture.
    RECT area = InsideImage(source.m_rcSelection, source);
    if (area.right <= area.left)
        area = WholeImage(source);
    CopyOutside(canvas, source, area);
    if (!LayDabs(canvas, source, area, s, DabGrid{2LL * s, 2LL * s, s}))
        return CRgbaImage();
    return canvas;
}

CRgbaImage PaintDabsOutlined(const CRgbaImage& source, int radius)
{
    const int s = std::max(radius, 1);
    const RECT area = ProcessingArea(source);
    SetProgressRange(0, 50);
    CRgbaImage canvas = OpaqueDabs(source, s, area);
    CRgbaImage result;
    if (!canvas.IsEmpty()) {
        SetProgressRange(50, 100);
        result = OutlineFlatAreas(canvas);
    }
    ResetProgressRange();
    if (!result.IsEmpty())
        CopyOutside(result, source, area);
    ReportProgress(100);
    return result;
}

CRgbaImage OutlineFlatAreas(const CRgbaImage& image)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRgbaImage result = MakeEffectImageForOverwrite(w, h);
    if (result.IsEmpty() || image.IsEmpty()) {
        ReportProgress(0);
        ReportProgress(100);
        return CRgbaImage();
    }
    CMaskImage lumImage;
    if (!lumImage.ResizeForOverwrite(w, h)) {
        ReportProgress(0);
        ReportProgress(100);
        return CRgbaImage();
    }
    const std::uint8_t* lum = lumImage.GetBits();
    ForEachRow(0, h, w, nullptr, [&](int y) {
        const RgbaPixel* src = image.PixelAt(0, y);
        std::uint8_t* out = lumImage.PixelAt(0, y);
        for (int x = 0; x < w; ++x)
            out[x] = static_cast<std::uint8_t>(Luminance(src[x]));
    });
    const auto row = [&](int y) {
        const RgbaPixel* src = image.PixelAt(0, y);
        RgbaPixel* dst = result.PixelAt(0, y);
        const int y0 = std::max(y - 1, 0);
        const int y1 = std::min(y + 1, h - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(x - 1, 0);
            const int x1 = std::min(x + 1, w - 1);
            int sum = 0;
            int count = 0;
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx)
                    if (xx != x || yy != y) {
                        sum += lum[static_cast<std::size_t>(yy) * w + xx];
                        ++count;
                    }
            const int own = lum[static_cast<std::size_t>(y) * w + x];
            dst[x] = count > 0 && sum / count != own ? RgbaPixel{0, 0, 0, 255} : src[x];
        }
    };
    // Rows 2 to h - 3 are the ones reported; the rows at the edges go without progress.
    const int i0 = std::min(2, h);
    const int i1 = std::max(h - 2, i0);
    const std::int64_t cost = static_cast<std::int64_t>(w) * 9;
    CRowProgress progress(i1 - i0);
    ForEachRow(0, i0, cost, nullptr, row);
    if (!ForEachRow(i0, i1, cost, &progress, row))
        return CRgbaImage();
    ForEachRow(i1, h, cost, nullptr, row);
    progress.Finish();
    return result;
}
