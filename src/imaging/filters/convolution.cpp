/*
 * Computes each output pixel as a weighted sum of source pixels around it. ConvolveImage first
 * asks the kernel for the interior, where no tap can leave the picture, then picks whole-number or
 * float arithmetic and runs the rows. Interior pixels are summed tap by tap without bounds checks,
 * while the margins test each tap. Both paths end in FromSums, and the source is only read.
 */
#include "imaging/filters/convolution.h"

#include "imaging/engine/parallel_rows.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

CConvolutionKernel::CConvolutionKernel(int n)
{
    const auto count = static_cast<std::uint32_t>(std::max(n, 0));
    m_taps.Allocate(count);
    m_weights.Allocate(count);
}

// Each tap pushes in the side it would cross, so the farthest tap in each direction decides. The
// edge kernel in a 5 x 4 picture gives x from 1 to 4 and y from 1 to 3, ends excluded; in a 2 x 2
// picture x0 and x1 meet at 1 and the answer is false.
bool CConvolutionKernel::GetInteriorBounds(int width, int height, int& x0, int& y0, int& x1, int& y1) const
{
    x0 = 0;
    y0 = 0;
    x1 = width;
    y1 = height;
    for (int i = 0; i < GetCount(); ++i) {
        const int dx = m_taps[i].x;
        const int dy = m_taps[i].y;
        if (x0 + dx < 0)
            x0 = -dx;
        if (x1 + dx > width)
            x1 = width - dx;
        if (y0 + dy < 0)
            y0 = -dy;
        if (y1 + dy > height)
            y1 = height - dy;
    }
    return x0 < x1 && y0 < y1;
}

CSharedArray<std::int32_t> CConvolutionKernel::GetLinearOffsets(int stride) const
{
    CSharedArray<std::int32_t> offsets;
    if (!offsets.Allocate(static_cast<std::uint32_t>(GetCount())))
        return offsets;
    // With a stride of 5 the tap (-1, 1) becomes 4. Such an offset holds only for interior pixels;
    // elsewhere it could land in a neighbouring row.
    for (int i = 0; i < GetCount(); ++i)
        offsets[i] = m_taps[i].y * stride + m_taps[i].x;
    return offsets;
}

CConvolutionKernel MakeEdgeKernel()
{
    CConvolutionKernel kernel(9);
    int i = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx, ++i) {
            kernel.m_taps[i] = IntPair{dx, dy};
            // The weights add up to 0, so an even area turns black. In the corner of an even grey
            // 10 only three neighbours count, and 80 - 30 leaves 50.
            kernel.m_weights[i] = (dx == 0 && dy == 0) ? 8.0f : -1.0f;
        }
    return kernel;
}

namespace {

struct Sums {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline RgbaPixel FromSums(const Sums& s)
{
    // The channel weights add up to 32, hence the shift by 5. Sums of (300, 0, 0) give 3300 >> 5 =
    // 103, so red is merely held to 255, while (100, -100, 0) gives -500 and a black pixel despite
    // its positive red.
    const int key = 11 * s.r + 16 * s.g + 5 * s.b;
    if ((key >> 5) > 255)
        return RgbaPixel{255, 255, 255, 255};
    if (key < 0)
        return RgbaPixel{0, 0, 0, 255};
    // The luminance tests catch only whole-pixel overflow: single channels are held too.
    return RgbaPixel{static_cast<std::uint8_t>(std::clamp(s.r, 0, 255)), static_cast<std::uint8_t>(std::clamp(s.g, 0, 255)),
                     static_cast<std::uint8_t>(std::clamp(s.b, 0, 255)), 255};
}

// Whole-number weights give exact integer products, the same as the truncated float ones.
bool IntegerWeights(const CConvolutionKernel& kernel, std::vector<int>& weights)
{
    weights.resize(static_cast<std::size_t>(kernel.GetCount()));
    for (int i = 0; i < kernel.GetCount(); ++i) {
        const float w = kernel.m_weights[i];
        // The negated test makes NaN fail too, and the bound keeps the cast to int in range.
        if (!(std::fabs(w) <= 65536.0f) || w != std::trunc(w))
            return false;
        weights[i] = static_cast<int>(w);
    }
    return true;
}

template <class Weight>
inline void AddTap(Sums& s, const RgbaPixel& p, Weight w)
{
    if constexpr (std::is_same_v<Weight, int>) {
        s.r += w * p.r;
        s.g += w * p.g;
        s.b += w * p.b;
    } else {
        // Each product loses its fraction before it is added: a weight of 0.5 on 3 and 5 adds 1 +
        // 2, not 4.
        s.r += static_cast<int>(w * static_cast<float>(p.r));
        s.g += static_cast<int>(w * static_cast<float>(p.g));
        s.b += static_cast<int>(w * static_cast<float>(p.b));
    }
}

template <class Weight>
void ConvolveRows(const CRgbaImage& image, CPixelGrid<RgbaPixel>& out, const CConvolutionKernel& kernel, const Weight* weights,
                  int x0, int y0, int x1, int y1)
{
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    const int n = kernel.GetCount();
    const CSharedArray<std::int32_t> offsets = kernel.GetLinearOffsets(w);
    const RgbaPixel* src = image.GetBits();
    const auto border = [&](int x, int y) {
        Sums s;
        for (int i = 0; i < n; ++i) {
            const int sx = x + kernel.m_taps[i].x;
            const int sy = y + kernel.m_taps[i].y;
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                AddTap(s, *image.PixelAt(sx, sy), weights[i]);
        }
        return FromSums(s);
    };
    ForEachRow(0, h, static_cast<std::int64_t>(w) * n, nullptr, [&](int y) {
        RgbaPixel* dst = out.PixelAt(0, y);
        if (y < y0 || y >= y1) {
            for (int x = 0; x < w; ++x)
                dst[x] = border(x, y);
            return;
        }
        for (int x = 0; x < x0; ++x)
            dst[x] = border(x, y);
        // The interior tap by tap over the whole row segment: contiguous loads the compiler
        // can vectorise, sums in the same order as pixel by pixel.
        const RgbaPixel* row = src + static_cast<std::ptrdiff_t>(y) * w + x0;
        const int len = x1 - x0;
        // One buffer per thread, since rows may run at the same time. It is reused from row to
        // row, so it must be zeroed each time; it holds all red sums, then green, then blue.
        thread_local std::vector<int> sums;
        sums.assign(static_cast<std::size_t>(len) * 3, 0);
        int* sr = sums.data();
        int* sg = sr + len;
        int* sb = sg + len;
        for (int i = 0; i < n; ++i) {
            const RgbaPixel* tap = row + offsets[i];
            const Weight wt = weights[i];
            for (int k = 0; k < len; ++k) {
                if constexpr (std::is_same_v<Weight, int>) {
                    sr[k] += wt * tap[k].r;
                    sg[k] += wt * tap[k].g;
                    sb[k] += wt * tap[k].b;
                } else {
                    sr[k] += static_cast<int>(wt * static_cast<float>(tap[k].r));
                    sg[k] += static_cast<int>(wt * static_cast<float>(tap[k].g));
                    sb[k] += static_cast<int>(wt * static_cast<float>(tap[k].b));
                }
            }
        }
        for (int k = 0; k < len; ++k)
            dst[x0 + k] = FromSums(Sums{sr[k], sg[k], sb[k]});
        for (int x = x1; x < w; ++x)
            dst[x] = border(x, y);
    });
}

}

CPixelGrid<RgbaPixel> ConvolveImage(const CRgbaImage& image, const CConvolutionKernel& kernel)
{
    CPixelGrid<RgbaPixel> out;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (image.IsEmpty() || !kernel.GetInteriorBounds(image.m_nWidth, image.m_nHeight, x0, y0, x1, y1)) {
        // The grid shares the picture's elements here, so writing to it later would change the
        // picture as well.
        out.m_pixels = image.m_pixels;
        out.m_nWidth = image.m_nWidth;
        out.m_nHeight = image.m_nHeight;
        return out;
    }
    out.m_nTag = IMAGE_TAG_EFFECT;
    if (!out.Resize(image.m_nWidth, image.m_nHeight))
        return out;
    std::vector<int> whole;
    if (IntegerWeights(kernel, whole))
        ConvolveRows(image, out, kernel, whole.data(), x0, y0, x1, y1);
    else
        ConvolveRows(image, out, kernel, kernel.m_weights.GetData(), x0, y0, x1, y1);
    return out;
}
