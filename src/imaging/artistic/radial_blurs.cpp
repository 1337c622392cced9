// Zoom and spin blurs: each pixel averaged with samples along its ray from the centre or along
// its circle about the centre, as many on each side as its distance asks. The cost of a pixel
// grows with its number of samples only; rows run on every core.
#include "imaging/artistic/artistic.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"
#include "imaging/engine/warp_driver.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Sum {
    std::int64_t r = 0;
    std::int64_t g = 0;
    std::int64_t b = 0;
    std::int64_t a = 0;
    std::int64_t n = 0;
    void Add(const RgbaPixel& p)
    {
        r += p.r;
        g += p.g;
        b += p.b;
        a += p.a;
        ++n;
    }
    void Add(const RgbaPixel& p, std::int64_t times)
    {
        r += p.r * times;
        g += p.g * times;
        b += p.b * times;
        a += p.a * times;
        n += times;
    }
    RgbaPixel Average() const
    {
        return RgbaPixel{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n),
                         static_cast<std::uint8_t>(a / n)};
    }
};

// Samples on each side for a pixel at distance d from the centre.
int SampleCount(int strength, float d)
{
    const double n = static_cast<double>(strength) * static_cast<double>(d) * 0.005 + 0.5;
    return n > 0.0 ? static_cast<int>(std::min(n, 1.0e9)) : 0;
}

void AddIfInside(Sum& sum, const CRgbaImage& source, int x, int y)
{
    if (x >= 0 && x < source.m_nWidth && y >= 0 && y < source.m_nHeight)
        sum.Add(*source.PixelAt(x, y));
}

void AddIfInside(Sum& sum, const CRgbaImage& source, int x, int y, std::int64_t times)
{
    if (x >= 0 && x < source.m_nWidth && y >= 0 && y < source.m_nHeight)
        sum.Add(*source.PixelAt(x, y), times);
}

template <class RowFn>
CRgbaImage RadialBlur(const CRgbaImage& source, std::int64_t costPerRow, RowFn&& rowFn)
{
    const int h = source.m_nHeight;
    CRowProgress progress(h);
    CRgbaImage result = MakeEffectImage(source.m_nWidth, h);
    if (result.IsEmpty() || source.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    if (!ForEachRow(0, h, costPerRow, &progress, [&](int y) { rowFn(result.PixelAt(0, y), y); }))
        return CRgbaImage();
    progress.Finish();
    return result;
}

}

CRgbaImage ZoomBlur(const CRgbaImage& source, int strength)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int cx = w / 2;
    const int cy = h / 2;
    // Beyond the picture's diagonal both samples of a step lie outside: fewer steps, same sums.
    const int farthest = static_cast<int>(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h)) + 2;
    const std::int64_t cost = static_cast<std::int64_t>(w) * std::max(1, std::min(SampleCount(strength, static_cast<float>(farthest)), farthest));
    return RadialBlur(source, cost, [&](RgbaPixel* dst, int y) {
        const RgbaPixel* src = source.PixelAt(0, y);
        const float fy = static_cast<float>(y);
        for (int x = 0; x < w; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            const float d = IntDistance(dx, dy);
            const int n = std::min(SampleCount(strength, d), farthest);
            float ux = 1.0f;
            float uy = 0.0f;
            if (d > 0.001f) {
                ux = static_cast<float>(dx) / d;
                uy = static_cast<float>(dy) / d;
            }
            Sum sum;
            sum.Add(src[x]);
            const float fx = static_cast<float>(x);
            // Along each half of the ray the positions move steadily away from the pixel, so the
            // steps that stay inside the picture are the first ones: find how many, then add
            // them without testing each.
            for (const float sign : {1.0f, -1.0f}) {
                const float sx = sign * ux;
                const float sy = sign * uy;
                const auto inside = [&](int k) {
                    const float fk = static_cast<float>(k);
                    const int px = TruncToInt(fx + sx * fk);
                    const int py = TruncToInt(fy + sy * fk);
                    return px >= 0 && px < w && py >= 0 && py < h;
                };
                int lo = 0;   // inside
                int hi = n;   // first step known to be outside (or past the last)
                if (n > 0 && inside(n - 1))
                    lo = n - 1, hi = n;
                while (hi - lo > 1) {
                    const int mid = lo + (hi - lo) / 2;
                    (inside(mid) ? lo : hi) = mid;
                }
                for (int k = std::min(lo, n - 1); k >= 0; --k) {
                    const float fk = static_cast<float>(k);
                    sum.Add(source.PixelAt(0, 0)[static_cast<std::ptrdiff_t>(TruncToInt(fy + sy * fk)) * w + TruncToInt(fx + sx * fk)]);
                }
            }
            dst[x] = sum.Average();
        }
    });
}

// A turn by k degrees is a turn by k mod 360 degrees: the samples of k and k + 360 are the same
// pixel, so each of the at most 360 angles is read once and counted as often as it occurs.
CRgbaImage SpinBlur(const CRgbaImage& source, int strength)
{
    const int w = source.m_nWidth;
    const int h = source.m_nHeight;
    const int cx = w / 2;
    const int cy = h / 2;
    const float farthest = IntDistance(std::max(cx, w - cx), std::max(cy, h - cy));
    const int angles = std::min(SampleCount(strength, farthest) + 1, 360);
    std::vector<float> cosines(static_cast<std::size_t>(angles));
    std::vector<float> sines(static_cast<std::size_t>(angles));
    for (int k = 0; k < angles; ++k) {
        const double radians = static_cast<double>(k) * 0.017453292519943295;
        cosines[k] = static_cast<float>(std::cos(radians));
        sines[k] = static_cast<float>(std::sin(radians));
    }
    return RadialBlur(source, static_cast<std::int64_t>(w) * std::max(1, angles), [&](RgbaPixel* dst, int y) {
        const RgbaPixel* src = source.PixelAt(0, y);
        FloatPoint p;
        for (int x = 0; x < w; ++x) {
            const int n = SampleCount(strength, IntDistance(x - cx, y - cy));
            const int turns = n / 360;
            const int rest = n % 360;
            Sum sum;
            sum.Add(src[x]);
            if (turns == 0) {   // every angle once: plain sums
                for (int k = n - 1; k >= 0; --k) {
                    CRotateMap(cx, cy, cosines[k], sines[k]).Map(p, x, y);
                    AddIfInside(sum, source, TruncToInt(p.x), TruncToInt(p.y));
                    CRotateMap(cx, cy, cosines[k], -sines[k]).Map(p, x, y);
                    AddIfInside(sum, source, TruncToInt(p.x), TruncToInt(p.y));
                }
            } else {
                for (int k = 359; k >= 0; --k) {
                    const std::int64_t times = turns + (k < rest ? 1 : 0);
                    CRotateMap(cx, cy, cosines[k], sines[k]).Map(p, x, y);
                    AddIfInside(sum, source, TruncToInt(p.x), TruncToInt(p.y), times);
                    CRotateMap(cx, cy, cosines[k], -sines[k]).Map(p, x, y);
                    AddIfInside(sum, source, TruncToInt(p.x), TruncToInt(p.y), times);
                }
            }
            dst[x] = sum.Average();
        }
    });
}
