/*
 * Lights a picture as if its brightness were a relief. The luminance slope at each pixel shifts
 * the point at which a cone of light is sampled, and the sample then scales the pixel's colour,
 * with alpha passed through. Rows read only the source and write only their own row of a new
 * image, so they need no order among themselves.
 */
#include "imaging/filters/filters.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The light cone: 255 at its centre (hw, hh), falling to 0 at its elliptical rim. Computed
// where it is needed rather than kept as a w x h table, so that a large cone costs nothing;
// the values are those of the table.
class CLightCone {
public:
    CLightCone(int w, int h) : m_nW(w), m_nH(h), m_nHw(w / 2), m_nHh(h / 2) {}
    int At(std::int64_t i, std::int64_t j) const
    {
        // An offset outside the cone's box is sent to column 0 or row 0. There u or v is -1, the
        // distance is at least 1 and the light is 0, so everything outside stays dark.
        if (i < 0 || i >= m_nW)
            i = 0;
        if (j < 0 || j >= m_nH)
            j = 0;
        const float u = static_cast<float>(i - m_nHw) / static_cast<float>(m_nHw);
        const float v = static_cast<float>(j - m_nHh) / static_cast<float>(m_nHh);
        const float c = 1.0f - std::sqrt(u * u + v * v);
        return c > 0.0f ? static_cast<int>(255.0f * c) : 0;
    }
    int HalfWidth() const { return m_nHw; }
    int HalfHeight() const { return m_nHh; }

private:
    int m_nW;
    int m_nH;
    int m_nHw;
    int m_nHh;
};

}

CRgbaImage ReliefLightImage(const CRgbaImage& image, int coneWidth, int coneHeight, int cx, int cy, int strength)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    cy = CentreRowFromTop(image.m_nRowOrientation, h, cy);
    // A size of at least 2 keeps both half sizes at 1 or more, and At divides by them.
    const CLightCone cone(std::max(coneWidth, 2), std::max(coneHeight, 2));
    const std::int64_t hw = cone.HalfWidth();
    const std::int64_t hh = cone.HalfHeight();
    const float s = 1.0f + static_cast<float>(strength) * 0.01f;
    CRowProgress progress(h);
    CRgbaImage result = MakeEffectImage(w, h);
    if (result.IsEmpty()) {
        progress.Finish();
        return result;
    }
    const auto lum = [&](int x, int y) {
        // Neighbours beyond an edge are reflected onto it.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return Luminance(*image.PixelAt(x, y));
    };
    if (!ForEachRow(0, h, w, &progress, [&](int y) {
            const RgbaPixel* src = image.PixelAt(0, y);
            RgbaPixel* dst = result.PixelAt(0, y);
            for (int x = 0; x < w; ++x) {
                // A slope shifts the sample by at most half the cone. With hw = 100, a luminance
                // difference of 51 gives 51 * 100 / 255 = 20 columns, so the brightest point for
                // that slope lies at x = cx + 20.
                const std::int64_t gx = (lum(x + 1, y) - lum(x - 1, y)) * hw / 255;
                const std::int64_t gy = (lum(x, y + 1) - lum(x, y - 1)) * hh / 255;
                const int m = cone.At(gx - x + hw + cx, gy - y + hh + cy);
                const auto light = [m, s](std::uint8_t ch) {
                    // The integer division comes first: ch = 200 and m = 128 give 100, and a
                    // strength of 50 (s = 1.5) makes that 150. A strength below -100 makes s
                    // negative, which ends as 0.
                    const float v = static_cast<float>(ch * m / 255) * s;
                    return static_cast<std::uint8_t>(v > 0.0f ? (v < 255.0f ? static_cast<int>(v) : 255) : 0);
                };
                dst[x] = RgbaPixel{light(src[x].r), light(src[x].g), light(src[x].b), src[x].a};
            }
        }))
        return CRgbaImage();
    progress.Finish();
    return result;
}
