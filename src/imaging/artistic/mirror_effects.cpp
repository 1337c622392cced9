// Mirrors of halves and quarters in place, the mosaic of half-size tiles and the repeated
// shrunken picture. These always work on the whole picture.
#include "imaging/artistic/artistic.h"

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

void MirrorRow(CRgbaImage& image, int k)
{
    const int h = image.m_nHeight;
    if (h - 1 - k != k)
        std::memcpy(image.PixelAt(0, h - 1 - k), image.PixelAt(0, k), static_cast<std::size_t>(image.m_nWidth) * sizeof(RgbaPixel));
}

// Columns of the left half onto the right half over the rows given; false when cancelled.
// Progress goes column by column; the columns are independent, so bands of them, each walked
// row by row, are what the cores share (a column at a time would read one pixel per row).
bool MirrorColumns(CRgbaImage& image, int rows, CRowProgress& progress)
{
    const int w = image.m_nWidth;
    const int columns = w - w / 2;   // k from 0 while w - 1 - k >= w / 2
    constexpr int kBand = 64;
    const int bands = (columns + kBand - 1) / kBand;
    const auto report = [&](int band) {
        for (int k = band * kBand, end = std::min(columns, k + kBand); k < end; ++k)
            if (!progress.RowDone())
                return false;
        return true;
    };
    return ForEachUnit(0, bands, static_cast<std::int64_t>(kBand) * rows, report, [&](int band) {
        const int k0 = band * kBand;
        const int k1 = std::min(columns, k0 + kBand);
        for (int y = rows - 1; y >= 0; --y) {
            RgbaPixel* row = image.PixelAt(0, y);
            for (int k = k0; k < k1; ++k)
                row[w - 1 - k] = row[k];
        }
    });
}

bool MirrorRows(CRgbaImage& image, CRowProgress& progress)
{
    const int h = image.m_nHeight;
    // Row k goes onto row h - 1 - k: the rows each copy reads and writes are its own.
    return ForEachRow(0, h - h / 2, image.m_nWidth, &progress, [&](int k) { MirrorRow(image, k); });
}

}

CRgbaImage MirrorLeftHalf(CRgbaImage& image)
{
    const int w = image.m_nWidth;
    CRowProgress progress(w - w / 2);
    if (image.IsEmpty() || !MirrorColumns(image, image.m_nHeight, progress))
        return CRgbaImage();
    progress.Finish();
    return image;
}

CRgbaImage MirrorTopHalf(CRgbaImage& image)
{
    const int h = image.m_nHeight;
    CRowProgress progress(h - h / 2);
    if (image.IsEmpty() || !MirrorRows(image, progress))
        return CRgbaImage();
    progress.Finish();
    return image;
}

CRgbaImage MirrorQuarters(CRgbaImage& image)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRowProgress progress(w / 2 + h / 2);
    if (image.IsEmpty() || !MirrorColumns(image, h / 2, progress) || !MirrorRows(image, progress))
        return CRgbaImage();
    progress.Finish();
    return image;
}

CRgbaImage TileLensImage(const CRgbaImage& source, int tilesAcross, int tilesDown)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    // Counts below 1 are taken as 1; a tile is at least 2 x 2 and even.
    const auto tileSide = [](int side, int count) {
        int t = std::max(side / std::max(count, 1), 2);
        return t + (t & 1);
    };
    const int tw = tileSide(w, tilesAcross);
    const int th = tileSide(h, tilesDown);
    const int tileRows = (h + th / 2 + th - 1) / th;
    CRowProgress progress(tileRows);
    CRgbaImage result = MakeEffectImage(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    const auto inside = [w, h](int x, int y) { return x >= 0 && x < w && y >= 0 && y < h; };
    // Each row of tiles writes only its own rows of the result, so the rows of tiles share the
    // cores.
    const auto tileRow = [&](int n) {
        const int cy = n * th;
        for (int cx = 0; cx < w + tw / 2; cx += tw) {
            const bool centreInside = inside(cx, cy);
            for (int dy = -th / 2; dy < th / 2; ++dy) {
                const int y = cy + dy;
                if (y < 0 || y >= h)
                    continue;
                RgbaPixel* dst = result.PixelAt(0, y);
                for (int dx = -tw / 2; dx < tw / 2; ++dx) {
                    const int x = cx + dx;
                    if (x < 0 || x >= w)
                        continue;
                    if (inside(cx + 2 * dx, cy + 2 * dy))
                        dst[x] = *source.PixelAt(cx + 2 * dx, cy + 2 * dy);
                    else if (centreInside)
                        dst[x] = *source.PixelAt(cx, cy);
                }
            }
        }
    };
    if (!ForEachRow(0, tileRows, static_cast<std::int64_t>(w) * th, &progress, tileRow))
        return CRgbaImage();
    progress.Finish();
    return result;
}

CRgbaImage RepeatImage(const CRgbaImage& source, int across, int down)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    // Counts below 1 are taken as 1, tiles are at least one pixel.
    const int tw = std::max(w / std::max(across, 1), 1);
    const int th = std::max(h / std::max(down, 1), 1);
    CRowProgress progress(h / th + 1);
    CRgbaImage result = MakeEffectImageForOverwrite(w, h);
    CRgbaImage tile = MakeEffectImageForOverwrite(tw, th);
    if (result.IsEmpty() || tile.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    const float sx = static_cast<float>(w) / static_cast<float>(tw);
    const float sy = static_cast<float>(h) / static_cast<float>(th);
    const CBilinearSampler sampler;
    ForEachRow(0, th, static_cast<std::int64_t>(tw) * 4, nullptr, [&](int j) {
        for (int i = 0; i < tw; ++i) {
            const FloatPoint p{static_cast<float>(i) * sx, static_cast<float>(j) * sy};
            RgbaPixel& out = *tile.PixelAt(i, j);
            sampler.Sample(out, source, p);
            out.a = source.PixelAt(ClampToPixel(p.x, w), ClampToPixel(p.y, h))->a;
        }
    });
    // The tiles cover the result without overlapping, so its rows share the cores; the
    // progress keeps its step per row of tiles.
    const bool done = ForEachRowInSteps(0, h, w, h / th + 1, progress, [&](int y) {
        const RgbaPixel* from = tile.PixelAt(0, y % th);
        RgbaPixel* to = result.PixelAt(0, y);
        for (int x = 0; x < w; x += tw)
            std::memcpy(to + x, from, static_cast<std::size_t>(std::min(tw, w - x)) * sizeof(RgbaPixel));
    });
    if (!done)
        return CRgbaImage();
    progress.Finish();
    return result;
}
