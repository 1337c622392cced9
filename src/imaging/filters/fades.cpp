#include "imaging/filters/filters.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/point_maps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// ch x (1 - t) + L x t, truncated and held at 255; alpha unchanged.
inline void FadePixel(RgbaPixel& p, float t)
{
    const float keep = 1.0f - t;
    const float grey = static_cast<float>(Luminance(p)) * t;
    const auto fade = [keep, grey](std::uint8_t ch) {
        const int v = static_cast<int>(static_cast<float>(ch) * keep + grey);
        return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    };
    p.r = fade(p.r);
    p.g = fade(p.g);
    p.b = fade(p.b);
}

BOOL Cancelled(CRgbaImage& image)
{
    image.Free();
    return FALSE;
}

// Rows from the bottom up; fill(x0, x1, y, t) gives t for the pixels [x0, x1) of row y. The
// row goes in short runs, so that t is worked out for a run in one tight loop before the run is
// faded.
template <class Fill>
BOOL FadeRowsBottomUp(CRgbaImage& image, Fill fill)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    CRowProgress progress(h);
    const bool done = ForEachRow(0, h, w, &progress, [&](int i) {
        const int y = h - 1 - i;
        RgbaPixel* row = image.PixelAt(0, y);
        constexpr int kRun = 256;
        float t[kRun];
        for (int x0 = 0; x0 < w; x0 += kRun) {
            const int x1 = std::min(w, x0 + kRun);
            fill(x0, x1, y, t);
            for (int x = x0; x < x1; ++x)
                FadePixel(row[x], t[x - x0]);
        }
    });
    if (!done)
        return Cancelled(image);
    progress.Finish();
    return TRUE;
}
}

BOOL FadeToGreyHorizontal(CRgbaImage& image)
{
    // Progress goes column by column from the right edge; the pixels are independent, so
    // bands of columns are the units shared out to the cores, each reported column by column.
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    constexpr int kBand = 64;
    const int bands = (w + kBand - 1) / kBand;
    CRowProgress progress(w);
    std::vector<float> t(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        t[x] = static_cast<float>(x) / static_cast<float>(w);
    const auto columns = [w](int band, int& x0, int& x1) {
        x1 = w - band * kBand;
        x0 = std::max(0, x1 - kBand);
    };
    const auto report = [&](int band) {
        int x0;
        int x1;
        columns(band, x0, x1);
        for (int x = x1 - 1; x >= x0; --x)
            if (!progress.RowDone())
                return false;
        return true;
    };
    const bool done = ForEachUnit(0, bands, static_cast<std::int64_t>(kBand) * h, report, [&](int band) {
        int x0;
        int x1;
        columns(band, x0, x1);
        for (int y = h - 1; y >= 0; --y) {
            RgbaPixel* row = image.PixelAt(0, y);
            for (int x = x1 - 1; x >= x0; --x)
                FadePixel(row[x], t[x]);
        }
    });
    if (!done)
        return Cancelled(image);
    progress.Finish();
    return TRUE;
}

BOOL FadeToGreyVertical(CRgbaImage& image)
{
    const float h = static_cast<float>(image.m_nHeight);
    return FadeRowsBottomUp(image, [h](int x0, int x1, int y, float* t) {
        std::fill(t, t + (x1 - x0), 1.0f - static_cast<float>(y) / h);
    });
}

BOOL FadeToGreyRadial(CRgbaImage& image)
{
    const int cx = image.m_nWidth / 2;
    const int cy = image.m_nHeight / 2;
    const float size = static_cast<float>(std::max(image.m_nWidth, image.m_nHeight));
    // IntDistance's sums in doubles (whole numbers, so exact), without its conversions.
    return FadeRowsBottomUp(image, [=](int x0, int x1, int y, float* t) {
        const double dy = static_cast<double>(Offset(y, cy));
        const double dy2 = dy * dy;
        const double left = static_cast<double>(Offset(x0, cx));
        for (int i = 0; i < x1 - x0; ++i) {
            const double dx = left + i;
            t[i] = static_cast<float>(std::sqrt(dx * dx + dy2)) / size;
        }
    });
}
