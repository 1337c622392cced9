// Darkest and brightest neighbour. The scan of a (2r + 1)^2 window in reading order, taking
// strictly better pixels only, picks the pixel with the best luminance and, among those, the
// smallest row and then the smallest column. That is the minimum of the key (level, row,
// column), found in two steps: for each column the best (level, row) over the window's rows,
// then for each pixel the best (level, row, column) over the window's columns, the latter in
// constant time per pixel (van Herk / Gil-Werman running minimum).
#include "imaging/filters/filters.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// Keys are level << 24 | row rank for the column step; level, rank and column for the row step.
constexpr int kMaxRank = (1 << 24) - 1;

template <bool Darkest>
class CNeighbourPass {
public:
    // Throws std::bad_alloc when the level plane cannot be made.
    CNeighbourPass(const CRgbaImage& image, int radius) : m_image(image), m_nRadius(radius)
    {
        m_levels.reset(new std::uint8_t[image.GetPixelCount()]);   // every level written below
        const RgbaPixel* src = image.GetBits();
        ForEachRow(0, image.m_nHeight, image.m_nWidth, nullptr, [&](int y) {
            const std::size_t base = static_cast<std::size_t>(y) * image.m_nWidth;
            for (int x = 0; x < image.m_nWidth; ++x) {
                const int lum = Luminance(src[base + x]);
                m_levels[base + x] = static_cast<std::uint8_t>(Darkest ? lum : 255 - lum);
            }
        });
    }

    // Row y of the result over the columns [x0, x1).
    void Row(RgbaPixel* dst, int y, int x0, int x1) const
    {
        const int w = m_image.m_nWidth;
        const int h = m_image.m_nHeight;
        // Windows are clipped to the picture: a half-width beyond it changes nothing, and
        // holding it there keeps the row buffers the size of the picture's row.
        const int r = std::min(m_nRadius, w - 1);
        const int rv = std::min(m_nRadius, h - 1);
        const int c0 = std::max(0, x0 - r);
        const int c1 = std::min(w, x1 + r);
        const int r0 = std::max(0, y - rv);
        const int r1 = std::min(h - 1, y + rv);
        thread_local std::vector<std::uint32_t> columnBest;
        thread_local std::vector<std::uint64_t> padded;
        thread_local std::vector<std::uint64_t> prefix;
        thread_local std::vector<std::uint64_t> suffix;
        columnBest.assign(static_cast<std::size_t>(c1 - c0), UINT32_MAX);
        std::uint32_t* best = columnBest.data();
        for (int yy = r0; yy <= r1; ++yy) {
            const std::uint8_t* level = m_levels.get() + static_cast<std::size_t>(yy) * w + c0;
            const std::uint32_t rank = static_cast<std::uint32_t>(yy - r0);
            for (int i = 0; i < c1 - c0; ++i)
                best[i] = std::min(best[i], (static_cast<std::uint32_t>(level[i]) << 24) | rank);
        }
        // The columns x0 - r to x1 + r, those off the picture never chosen; windows of k.
        const int k = 2 * r + 1;
        const int n = (x1 - x0) + 2 * r;
        padded.resize(static_cast<std::size_t>(n));
        prefix.resize(static_cast<std::size_t>(n));
        suffix.resize(static_cast<std::size_t>(n));
        for (int t = 0; t < n; ++t) {
            const int col = x0 - r + t;
            padded[t] = (col >= c0 && col < c1) ? (static_cast<std::uint64_t>(best[col - c0]) << 32) | static_cast<std::uint32_t>(col) : UINT64_MAX;
        }
        // Running minima from each block's start and to each block's end: a window of k
        // positions always spans the end of one block and the start of the next.
        for (int b = 0; b < n; b += k) {
            const int e = std::min(b + k, n) - 1;
            prefix[b] = padded[b];
            for (int t = b + 1; t <= e; ++t)
                prefix[t] = std::min(prefix[t - 1], padded[t]);
            suffix[e] = padded[e];
            for (int t = e - 1; t >= b; --t)
                suffix[t] = std::min(suffix[t + 1], padded[t]);
        }
        const RgbaPixel* centre = m_image.PixelAt(0, y);
        for (int x = x0; x < x1; ++x) {
            const int t = x - x0;
            const std::uint64_t key = std::min(suffix[t], prefix[t + 2 * r]);
            const int col = static_cast<int>(key & 0xFFFFFFFFu);
            const int row = r0 + static_cast<int>((key >> 32) & 0xFFFFFFu);
            dst[x] = Result(static_cast<int>(key >> 56), *m_image.PixelAt(col, row), centre[x].a);
        }
    }

private:
    // The scan starts from white (darkest) or black (brightest) and takes strictly better
    // pixels only: a window of nothing but that level gives the start colour.
    static RgbaPixel Result(int level, const RgbaPixel& pixel, std::uint8_t alpha)
    {
        if (level == 255)
            return Darkest ? RgbaPixel{255, 255, 255, alpha} : RgbaPixel{0, 0, 0, alpha};
        return RgbaPixel{pixel.r, pixel.g, pixel.b, alpha};
    }

    const CRgbaImage& m_image;
    int m_nRadius;
    std::unique_ptr<std::uint8_t[]> m_levels;
};

template <bool Darkest>
CRgbaImage NeighbourImage(const CRgbaImage& image, int radius)
{
    CRgbaImage result;
    RECT area;
    if (!BeginWarp(result, image, area, true))
        return CRgbaImage();
    const int h = image.m_nHeight;
    // A window larger than the picture sees the whole picture, like one just as large.
    // (A row rank must fit its 24 bits: a radius of millions of rows is held there.)
    const int r = std::clamp(radius, 0, std::min(std::max(image.m_nWidth, h), kMaxRank / 2));
    std::unique_ptr<CNeighbourPass<Darkest>> made;
    try {
        made = std::make_unique<CNeighbourPass<Darkest>>(image, r);
    } catch (const std::bad_alloc&) {
        return CRgbaImage();
    }
    const CNeighbourPass<Darkest>& pass = *made;
    const auto row = [&](int y) { pass.Row(result.PixelAt(0, y), y, area.left, area.right); };
    // Rows within r of the top and bottom edges first, without progress; then the interior
    // rows, each reported (a picture with none reports only its start and end).
    const int i0 = std::clamp(r, static_cast<int>(area.top), static_cast<int>(area.bottom));
    const int i1 = std::clamp(h - r, i0, static_cast<int>(area.bottom));
    const std::int64_t cost = static_cast<std::int64_t>(area.right - area.left) * (2 * r + 1) * 2;
    CRowProgress progress(i1 - i0);
    ForEachRow(area.top, i0, cost, nullptr, row);
    ForEachRow(i1, area.bottom, cost, nullptr, row);
    if (!ForEachRow(i0, i1, cost, &progress, row))
        return CRgbaImage();
    progress.Finish();
    return result;
}

}

CRgbaImage DarkestNeighbour(const CRgbaImage& image, int radius)
{
    return NeighbourImage<true>(image, radius);
}

CRgbaImage BrightestNeighbour(const CRgbaImage& image, int radius)
{
    return NeighbourImage<false>(image, radius);
}
