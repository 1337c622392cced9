// A texture stamped at random places, sizes and intensities, added to the picture.
#include "imaging/artistic/artistic.h"

#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"

#include <algorithm>
#include <climits>
#include <vector>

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

// One stamp, laid a row at a time: every pixel of a row depends only on the texture and on the
// pixel under it, so the rows of a stamp may be laid in any order and on any core.
class CTextureStamp {
public:
    // The texture rescaled to size x size as ScaleImage rescales it (the same map and sampler),
    // read only where it lands on the picture: a huge stamp allocates nothing.
    CTextureStamp(const CRgbaImage& texture, int x0, int y0, int size, int intensity)
        : m_pTexture(&texture),
          m_map(static_cast<float>(texture.m_nWidth) / static_cast<float>(std::max(size, 1)),
                static_cast<float>(texture.m_nHeight) / static_cast<float>(std::max(size, 1))),
          m_nX0(x0),
          m_nY0(y0),
          m_nSize(size),
          m_k(intensity * 0.01)
    {
    }

    // The picture rows the stamp reaches: Top() to Bottom() - 1 (none when Top() >= Bottom()).
    int Top() const { return m_nSize < 1 ? 0 : std::max(0, m_nY0); }
    int Bottom(int height) const
    {
        return m_nSize < 1 ? 0 : static_cast<int>(std::min<long long>(height, static_cast<long long>(m_nY0) + m_nSize));
    }
    // Pixels of a row the stamp covers on a picture of that width (for spreading the work).
    long long RowWidth(int width) const
    {
        return m_nSize < 1 ? 0 : std::max(0LL, std::min<long long>(width, static_cast<long long>(m_nX0) + m_nSize) - std::max(0, m_nX0));
    }

    // Adds the stamp's row to picture row y, one the stamp reaches.
    void StampRow(CRgbaImage& image, int y) const
    {
        const CBilinearSampler sampler;
        FloatPoint at;
        RgbaPixel t;
        const double k = m_k;
        const int w = image.m_nWidth;
        const int j = y - m_nY0;
        RgbaPixel* d = image.PixelAt(0, y);
        for (int i = std::max(0, -m_nX0); i < m_nSize && m_nX0 + i < w; ++i) {
            sampler.Sample(t, *m_pTexture, m_map.Map(at, i, j));
            RgbaPixel& p = d[m_nX0 + i];
            const auto add = [k](int tv, int v) {
                return static_cast<std::uint8_t>(static_cast<int>(std::clamp(tv * k + v, 0.0, 255.0)));
            };
            p = RgbaPixel{add(t.r, p.r), add(t.g, p.g), add(t.b, p.b), p.a};
        }
    }

private:
    const CRgbaImage* m_pTexture;
    CScaleMap m_map;
    int m_nX0;
    int m_nY0;
    int m_nSize;
    double m_k;
};

}

void StampTexture(CRgbaImage& image, int x0, int y0, int size, int intensity, const CRgbaImage& texture)
{
    if (size < 1 || texture.IsEmpty())
        return;
    const CTextureStamp stamp(texture, x0, y0, size, intensity);
    for (int y = stamp.Top(); y < stamp.Bottom(image.m_nHeight); ++y)
        stamp.StampRow(image, y);
}

CRgbaImage ScatterTexture(CRgbaImage& image, const CTextureScatter& params, const CRgbaImage& texture)
{
    const int count = std::clamp(params.nCount, 0, kMostStamps);
    CRowProgress progress(count);
    if (image.IsEmpty()) {
        progress.Finish();
        return CRgbaImage();
    }
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    // The places, sizes and intensities are drawn first, in the order one stamp after the other
    // draws them; then each picture row takes the stamps that reach it in their order, so
    // overlapping stamps add up (and saturate) as they would laid one after the other, and the
    // rows go on every core. The generator's state after each stamp is kept for a cancel.
    std::vector<CTextureStamp> stamps;
    std::vector<std::uint32_t> stateAfter;
    stamps.reserve(static_cast<std::size_t>(count));
    stateAfter.reserve(static_cast<std::size_t>(count));
    long long area = 0;
    for (int n = 0; n < count; ++n) {
        const int x = EngineRand() % w;
        const int y = EngineRand() % h;
        const int intensity = DrawInRange(params.nMinIntensity, params.nMaxIntensity);
        const int size = DrawInRange(params.nMinSize, params.nMaxSize);
        stateAfter.push_back(GetEngineRandState());
        stamps.emplace_back(texture, static_cast<int>(std::max<long long>(static_cast<long long>(x) - size / 2, INT_MIN)),
                            static_cast<int>(std::max<long long>(static_cast<long long>(y) - size / 2, INT_MIN)), texture.IsEmpty() ? 0 : size,
                            intensity);
        const CTextureStamp& s = stamps.back();
        area += s.RowWidth(w) * std::max(0, s.Bottom(h) - s.Top());
    }
    const bool done = ApplyRowsOfItems<const CTextureStamp*>(
        count, 1, count > 0 ? area / count : 0, progress,
        [&](int n, auto&& add) {
            const CTextureStamp& s = stamps[static_cast<std::size_t>(n)];
            if (s.Top() < s.Bottom(h))
                add(&s, s.Top(), s.Bottom(h));
        },
        [&](const CTextureStamp* s, int y) { s->StampRow(image, y); });
    if (!done) {
        // The generator is left where stamping one after the other stops: after the stamps
        // reported so far, the cancelled one included.
        SetEngineRandState(stateAfter[static_cast<std::size_t>(std::clamp(progress.GetRowsDone(), 1, count) - 1)]);
        image.Free();
        return CRgbaImage();
    }
    progress.Finish();
    return image;
}
