// The samplers of the pixel engine: how a source image is read at a fractional position, and
// the process-wide background colour returned for positions outside it. Stateless objects;
// the concrete samplers are final so that the warp drivers can call them without a virtual hop.
#pragma once

#include "imaging/engine/pixel_grid.h"
#include "imaging/engine/rgba_pixel.h"

#include <algorithm>
#include <climits>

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
            const float fx = p.x - static_cast<float>(xi);
            const float fy = p.y - static_cast<float>(yi);
            const RgbaPixel* p0 = source.PixelAt(xi, yi);
            const RgbaPixel* p1 = p0 + w;
            const float gx = 1.0f - fx;
            const float gy = 1.0f - fy;
            out.r = Blend(p0[0].r, p0[1].r, p1[0].r, p1[1].r, fx, gx, fy, gy);
            out.g = Blend(p0[0].g, p0[1].g, p1[0].g, p1[1].g, fx, gx, fy, gy);
            out.b = Blend(p0[0].b, p0[1].b, p1[0].b, p1[1].b, fx, gx, fy, gy);
            out.a = 255;
            return out;
        }
        if (xi == w - 1 || yi == h - 1)
            return CRoundedSampler().Sample(out, source, p);
        out = GetSamplerBackground();
        return out;
    }

private:
    static int Clamp8(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
    static std::uint8_t Blend(int c00, int c10, int c01, int c11, float fx, float gx, float fy, float gy)
    {
        const int bottom = Clamp8(static_cast<int>(static_cast<float>(c01) * gx) + static_cast<int>(static_cast<float>(c11) * fx));
        const int top = Clamp8(static_cast<int>(static_cast<float>(c00) * gx) + static_cast<int>(static_cast<float>(c10) * fx));
        return static_cast<std::uint8_t>(Clamp8(Clamp8(static_cast<int>(static_cast<float>(bottom) * fy)) +
                                                Clamp8(static_cast<int>(static_cast<float>(top) * gy))));
    }
};
