// A texture stamped at random places, sizes and intensities, added to the picture.
#include "imaging/artistic/artistic.h"

#include "imaging/engine/engine_random.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"

#include <algorithm>
#include <climits>

namespace {

int DrawInRange(int lo, int hi)
{
    if (lo == hi)
        return lo;
    const long long v = lo + EngineRand() % (static_cast<long long>(hi) - lo);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The most stamps the dialog offers; a larger recorded count would keep the picture busy for
// ever.
constexpr int kMostStamps = 400;

}

void StampTexture(CRgbaImage& image, int x0, int y0, int size, int intensity, const CRgbaImage& texture)
{
    if (size < 1 || texture.IsEmpty())
        return;
    // The texture rescaled to size x size as ScaleImage rescales it (the same map and sampler),
    // read only where it lands on the picture: a huge stamp allocates nothing.
    const CScaleMap map(static_cast<float>(texture.m_nWidth) / static_cast<float>(size), static_cast<float>(texture.m_nHeight) / static_cast<float>(size));
    const CBilinearSampler sampler;
    FloatPoint at;
    RgbaPixel t;
    const double k = intensity * 0.01;
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    for (int j = std::max(0, -y0); j < size && y0 + j < h; ++j) {
        RgbaPixel* d = image.PixelAt(0, y0 + j);
        for (int i = std::max(0, -x0); i < size && x0 + i < w; ++i) {
            sampler.Sample(t, texture, map.Map(at, i, j));
            RgbaPixel& p = d[x0 + i];
            const auto add = [k](int tv, int v) {
                return static_cast<std::uint8_t>(static_cast<int>(std::clamp(tv * k + v, 0.0, 255.0)));
            };
            p = RgbaPixel{add(t.r, p.r), add(t.g, p.g), add(t.b, p.b), p.a};
        }
    }
}

CRgbaImage ScatterTexture(CRgbaImage& image, const CTextureScatter& params, const CRgbaImage& texture)
{
    const int count = std::clamp(params.nCount, 0, kMostStamps);
    CRowProgress progress(count);
    if (image.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    for (int n = 0; n < count; ++n) {
        const int x = EngineRand() % image.m_nWidth;
        const int y = EngineRand() % image.m_nHeight;
        const int intensity = DrawInRange(params.nMinIntensity, params.nMaxIntensity);
        const int size = DrawInRange(params.nMinSize, params.nMaxSize);
        StampTexture(image, static_cast<int>(std::max<long long>(static_cast<long long>(x) - size / 2, INT_MIN)),
                     static_cast<int>(std::max<long long>(static_cast<long long>(y) - size / 2, INT_MIN)), size, intensity, texture);
        if (!progress.RowDone()) {
            image.Free();
            return CRgbaImage();
        }
    }
    progress.Finish();
    return image;
}
