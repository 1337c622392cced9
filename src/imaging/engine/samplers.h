// The samplers of the pixel engine: how a source image is read at a fractional position, and
// the process-wide background colour returned for positions outside it. Stateless objects;
// the concrete samplers are final so that the warp drivers can call them without a virtual hop.
#pragma once

#include "imaging/engine/pixel_grid.h"
#include "imaging/engine/rgba_pixel.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A source position in pixels: pixel (i, j) covers i <= x < i + 1, j <= y < j + 1.
struct FloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Truncation toward zero that is defined for every float: NaN and values beyond the int range
// become INT_MIN, which lies outside every image.
inline int TruncToInt(float v)
{
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return INT_MIN;
    return static_cast<int>(v);
}

// Read on every sample outside an image, hence inline; set only through SetSamplerBackground.
extern RgbaPixel g_rgbaSamplerBackground;
// The pixel index of a position held inside 0 to n - 1 (NaN gives 0).
inline int ClampToPixel(float v, int n)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= static_cast<float>(n - 1))
        return n - 1;
    return static_cast<int>(v);
}

void SetSamplerBackground(const RgbaPixel& pixel);
inline RgbaPixel GetSamplerBackground() { return g_rgbaSamplerBackground; }

// Sets the background from a warp's background choice: 0 opaque white, 1 opaque black,
// 2 transparent light grey; any other value leaves it as it is.
void SetSamplerBackgroundChoice(int choice);
constexpr RgbaPixel SAMPLER_GREY_BACKGROUND{224, 223, 227, 0};

class CSampler {
public:
    virtual ~CSampler() = default;
    virtual RgbaPixel& Sample(RgbaPixel& out, const CRgbaImage& source, const FloatPoint& p) const = 0;
};

// The pixel under the position. Callers keep positions inside; a position outside is still
// clamped to the nearest edge pixel so that nothing is read beyond the array.
class CNearestSampler final : public CSampler {
public:
    RgbaPixel& Sample(RgbaPixel& out, const CRgbaImage& source, const FloatPoint& p) const override
    {
        out = *source.PixelAt(ClampToPixel(p.x, source.m_nWidth), ClampToPixel(p.y, source.m_nHeight));
        return out;
    }
};

// The pixel under the position, or the background colour outside the image.
class CClippedNearestSampler final : public CSampler {
public:
    RgbaPixel& Sample(RgbaPixel& out, const CRgbaImage& source, const FloatPoint& p) const override
    {
        const int xi = TruncToInt(p.x);
        const int yi = TruncToInt(p.y);
        if (xi >= 0 && xi < source.m_nWidth && yi >= 0 && yi < source.m_nHeight)
            out = *source.PixelAt(xi, yi);
        else
            out = GetSamplerBackground();
        return out;
    }
};

// The pixel nearest to the position (rounded), or the background colour outside the image.
class CRoundedSampler final : public CSampler {
public:
    RgbaPixel& Sample(RgbaPixel& out, const CRgbaImage& source, const FloatPoint& p) const override
    {
        const int xi = TruncToInt(p.x);
        const int yi = TruncToInt(p.y);
        if (xi >= 0 && xi < source.m_nWidth && yi >= 0 && yi < source.m_nHeight) {
            const int rx = std::min(TruncToInt(p.x + 0.5f), source.m_nWidth - 1);
            const int ry = std::min(TruncToInt(p.y + 0.5f), source.m_nHeight - 1);
            out = *source.PixelAt(std::max(rx, 0), std::max(ry, 0));
        } else {
            out = GetSamplerBackground();
        }
        return out;
    }
};

// The blend of the bilinear sampler, channel by channel, with the products truncated and each
// sum held to 0-255; alpha 255. BlendPixelsScalar is the plain form; BlendPixels the same
// arithmetic on all channels at once where SSE2 is there (the same float products, the same
// truncations; packing with saturation is the clamp).
inline RgbaPixel BlendPixelsScalar(const RgbaPixel& p00, const RgbaPixel& p10, const RgbaPixel& p01, const RgbaPixel& p11, float fx, float fy)
{
    const float gx = 1.0f - fx;
    const float gy = 1.0f - fy;
    const auto clamp8 = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    const auto blend = [&](int c00, int c10, int c01, int c11) {
        const int bottom = clamp8(static_cast<int>(static_cast<float>(c01) * gx) + static_cast<int>(static_cast<float>(c11) * fx));
        const int top = clamp8(static_cast<int>(static_cast<float>(c00) * gx) + static_cast<int>(static_cast<float>(c10) * fx));
        return static_cast<std::uint8_t>(
            clamp8(clamp8(static_cast<int>(static_cast<float>(bottom) * fy)) + clamp8(static_cast<int>(static_cast<float>(top) * gy))));
    };
    return RgbaPixel{blend(p00.r, p10.r, p01.r, p11.r), blend(p00.g, p10.g, p01.g, p11.g), blend(p00.b, p10.b, p01.b, p11.b), 255};
}

#if defined(__SSE2__)
inline RgbaPixel BlendPixels(const RgbaPixel& p00, const RgbaPixel& p10, const RgbaPixel& p01, const RgbaPixel& p11, float fx, float fy)
{
    const __m128i zero = _mm_setzero_si128();
    const auto channels = [zero](const RgbaPixel& p) {
        const int bits = p.r | (p.g << 8) | (p.b << 16) | (p.a << 24);
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero), zero));
    };
    // Held to 0-255 through signed 16-bit and unsigned 8-bit saturation, back as floats.
    const auto clamp8 = [zero](__m128i v) {
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(v, v), zero);
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
    };
    const __m128 vfx = _mm_set1_ps(fx);
    const __m128 vgx = _mm_set1_ps(1.0f - fx);
    const __m128 vfy = _mm_set1_ps(fy);
    const __m128 vgy = _mm_set1_ps(1.0f - fy);
    const __m128i bottom = clamp8(_mm_add_epi32(_mm_cvttps_epi32(_mm_mul_ps(channels(p01), vgx)), _mm_cvttps_epi32(_mm_mul_ps(channels(p11), vfx))));
    const __m128i top = clamp8(_mm_add_epi32(_mm_cvttps_epi32(_mm_mul_ps(channels(p00), vgx)), _mm_cvttps_epi32(_mm_mul_ps(channels(p10), vfx))));
    const __m128i sum = _mm_add_epi32(clamp8(_mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(bottom), vfy))),
                                      clamp8(_mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(top), vgy))));
    const auto bits = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(sum, sum), zero)));
    return RgbaPixel{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16), 255};
}
#else
inline RgbaPixel BlendPixels(const RgbaPixel& p00, const RgbaPixel& p10, const RgbaPixel& p01, const RgbaPixel& p11, float fx, float fy)
{
    return BlendPixelsScalar(p00, p10, p01, p11, fx, fy);
}
#endif

// Bilinear blend of the four pixels around the position, opaque; on the last column or row
// the rounded pixel, outside the image the background colour. Each product is truncated as
// ScalePixel does; a position between -1 and 0 (which truncates to pixel 0) extrapolates, and
// such channel values are clamped to 0-255 instead of wrapping.
class CBilinearSampler final : public CSampler {
public:
    RgbaPixel& Sample(RgbaPixel& out, const CRgbaImage& source, const FloatPoint& p) const override
    {
        const int xi = TruncToInt(p.x);
        const int yi = TruncToInt(p.y);
        const int w = source.m_nWidth;
        const int h = source.m_nHeight;
        if (xi >= 0 && xi < w - 1 && yi >= 0 && yi < h - 1) {
            const RgbaPixel* p0 = source.PixelAt(xi, yi);
            const RgbaPixel* p1 = p0 + w;
            out = BlendPixels(p0[0], p0[1], p1[0], p1[1], p.x - static_cast<float>(xi), p.y - static_cast<float>(yi));
            return out;
        }
        if (xi == w - 1 || yi == h - 1)
            return CRoundedSampler().Sample(out, source, p);
        out = GetSamplerBackground();
        return out;
    }
};
