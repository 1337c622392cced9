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

// The left half of row y onto its right half.
void MirrorColumnsOfRow(CRgbaImage& image, int y)
{
    const int w = image.m_nWidth;
    RgbaPixel* row = image.PixelAt(0, y);
    for (int k = 0; k < w - w / 2; ++k)   // k from 0 while w - 1 - k >= w / 2
        row[w - 1 - k] = row[k];
}

}

// Progress goes column by column, then (for the quarters) row by row; each row's mirror reads
// and writes that row only, so whole rows, which read memory in order, are what the cores
// share, while the reports keep their steps.
CRgbaImage MirrorLeftHalf(CRgbaImage& image)
{
    const int w = image.m_nWidth;
    CRowProgress progress(w - w / 2);
    if (image.IsEmpty() || !ForEachRowInSteps(0, image.m_nHeight, w, w - w / 2, progress, [&](int y) { MirrorColumnsOfRow(image, y); }))
        return CRgbaImage();
    progress.Finish();
    return image;
}

CRgbaImage MirrorTopHalf(CRgbaImage& image)
{
    const int h = image.m_nHeight;
    CRowProgress progress(h - h / 2);
    // Row k goes onto row h - 1 - k: the rows each copy reads and writes are its own.
    if (image.IsEmpty() || !ForEachRow(0, h - h / 2, image.m_nWidth, &progress, [&](int k) { MirrorRow(image, k); }))
        return CRgbaImage();
    progress.Finish();
    return image;
}

// The top half's rows mirrored left to right, then every row of the top half (the middle one of
// an odd height included, unmirrored) onto the bottom half: each row of the top half does both
// for itself in one go.
CRgbaImage MirrorQuarters(CRgbaImage& image)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRowProgress progress(w / 2 + h / 2);
    if (image.IsEmpty() || !ForEachRowInSteps(0, h - h / 2, 2 * static_cast<std::int64_t>(w), (w - w / 2) + (h - h / 2), progress, [&](int k) {
            if (k < h / 2)
                MirrorColumnsOfRow(image, k);
            MirrorRow(image, k);
        }))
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
    CRgbaImage result = MakeEffectImageForOverwrite(w, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    const auto inside = [w, h](int x, int y) { return x >= 0 && x < w && y >= 0 && y < h; };
    // Every row of the result lies in one row of tiles and is made from the source alone, so
    // the rows share the cores (the rows of tiles are too few for them), each starting opaque
    // black where no tile reaches; progress keeps its step per row of tiles.
    const auto row = [&](int y) {
        const int cy = (y + th / 2) / th * th;
        const int dy = y - cy;
        RgbaPixel* dst = result.PixelAt(0, y);
        std::fill_n(dst, w, RgbaPixel{0, 0, 0, 255});
        for (int cx = 0; cx < w + tw / 2; cx += tw) {
            const bool centreInside = inside(cx, cy);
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
    };
    if (!ForEachRowInSteps(0, h, w, tileRows, progress, row))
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
