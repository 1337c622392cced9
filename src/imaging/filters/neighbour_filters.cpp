// Darkest and brightest neighbour. The window scan of (2r + 1)^2 pixels is done as two scans
// of 2r + 1: for each column the extreme of its 2r + 1 rows, then for each pixel the extreme of
// its 2r + 1 columns. Comparing (luminance, row) in the second scan and keeping the first
// column on ties picks exactly the pixel the full scan in reading order picks.
#include "imaging/filters/filters.h"

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// One column's pick over the window's rows: a sortable key (the better, the smaller) and
// the pixel.
struct ColumnPick {
    std::uint32_t key;
    RgbaPixel pixel;
};

template <bool Darkest>
class CNeighbourPass {
public:
    CNeighbourPass(const CRgbaImage& image, int radius) : m_image(image), m_nRadius(radius)
    {
        const std::size_t n = image.GetPixelCount();
        m_lum.resize(n);
        const RgbaPixel* src = image.GetBits();
        ForEachRow(0, image.m_nHeight, image.m_nWidth, nullptr, [&](int y) {
            const std::size_t base = static_cast<std::size_t>(y) * image.m_nWidth;
            for (int x = 0; x < image.m_nWidth; ++x)
                m_lum[base + x] = static_cast<std::uint8_t>(Luminance(src[base + x]));
        });
    }

    // Row y of the result over the columns [x0, x1).
    void Row(RgbaPixel* dst, int y, int x0, int x1) const
    {
        const int w = m_image.m_nWidth;
        const int h = m_image.m_nHeight;
        const int r = m_nRadius;
        const int c0 = std::max(0, x0 - r);
        const int c1 = std::min(w, x1 + r);
        const int r0 = std::max(0, y - r);
        const int r1 = std::min(h - 1, y + r);
        thread_local std::vector<ColumnPick> picks;
        picks.resize(static_cast<std::size_t>(c1 - c0));
        // Rows in order, strictly better only: a tie keeps the upper row.
        for (int yy = r0; yy <= r1; ++yy) {
            const std::uint8_t* lum = m_lum.data() + static_cast<std::size_t>(yy) * w;
            const RgbaPixel* src = m_image.PixelAt(0, yy);
            const std::uint32_t rowRank = static_cast<std::uint32_t>(yy - r0);
            for (int x = c0; x < c1; ++x) {
                const std::uint32_t key = Key(lum[x], rowRank);
                ColumnPick& pick = picks[static_cast<std::size_t>(x - c0)];
                if (yy == r0 || (key >> 8) < (pick.key >> 8))
                    pick = ColumnPick{key, src[x]};
            }
        }
        const RgbaPixel* centre = m_image.PixelAt(0, y);
        for (int x = x0; x < x1; ++x) {
            const int a = std::max(0, x - r) - c0;
            const int b = std::min(w - 1, x + r) - c0;
            std::uint32_t best = picks[a].key;
            int at = a;
            for (int i = a + 1; i <= b; ++i)
                if (picks[i].key < best) {
                    best = picks[i].key;
                    at = i;
                }
            dst[x] = Result(picks[at], centre[x].a);
        }
    }

private:
    // Luminance first (turned round for the brightest, so that smaller is always better),
    // then the row.
    static std::uint32_t Key(std::uint8_t lum, std::uint32_t rowRank)
    {
        const std::uint32_t l = Darkest ? lum : 255u - lum;
        return (l << 8) | rowRank;
    }

    // The scan starts from white (darkest) or black (brightest) and takes strictly better
    // pixels only: a window of nothing but that level gives the start colour.
    static RgbaPixel Result(const ColumnPick& pick, std::uint8_t alpha)
    {
        if ((pick.key >> 8) == 255)
            return Darkest ? RgbaPixel{255, 255, 255, alpha} : RgbaPixel{0, 0, 0, alpha};
        return RgbaPixel{pick.pixel.r, pick.pixel.g, pick.pixel.b, alpha};
    }

    const CRgbaImage& m_image;
    int m_nRadius;
    std::vector<std::uint8_t> m_lum;
};

template <bool Darkest>
CRgbaImage NeighbourImage(const CRgbaImage& image, int radius)
{
    CRgbaImage result;
    RECT area;
    if (!BeginWarp(result, image, area))
        return CRgbaImage();
    const int h = image.m_nHeight;
    // A window larger than the picture sees the whole picture, like one just as large.
    const int r = std::clamp(radius, 0, std::max(image.m_nWidth, h));
    const CNeighbourPass<Darkest> pass(image, r);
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
