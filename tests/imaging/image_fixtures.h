// Small pictures for the engine's tests: written out pixel by pixel, or a repeatable pattern
// of distinct colours, and comparisons that show the first pixel that differs.
#pragma once

#include "imaging/engine/pixel_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

inline std::string PixelText(const RgbaPixel& p)
{
    std::ostringstream os;
    os << "{" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << "}";
    return os.str();
}

inline void PrintTo(const RgbaPixel& p, std::ostream* os)
{
    *os << PixelText(p);
}

// Rows top first.
inline CRgbaImage MakeImage(const std::vector<std::vector<RgbaPixel>>& rows)
{
    CRgbaImage image;
    const int h = static_cast<int>(rows.size());
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    EXPECT_TRUE(image.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *image.PixelAt(x, y) = rows[y][x];
    return image;
}

// A w x h picture of one colour.
inline CRgbaImage Flat(int w, int h, RgbaPixel p)
{
    CRgbaImage image;
    image.Resize(w, h);
    std::fill_n(image.GetBits(), image.GetPixelCount(), p);
    return image;
}

// A w x h picture whose pixels all differ (in the low bits at least) and whose alpha varies.
inline CRgbaImage MakePattern(int w, int h, std::uint32_t seed = 1)
{
    CRgbaImage image;
    EXPECT_TRUE(image.Resize(w, h));
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            *image.PixelAt(x, y) = RgbaPixel{static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16),
                                             static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(x * 37 + y * 11)};
        }
    return image;
}

inline std::vector<RgbaPixel> PixelsOf(const CRgbaImage& image)
{
    if (image.IsEmpty())
        return {};
    return std::vector<RgbaPixel>(image.GetBits(), image.GetBits() + image.GetPixelCount());
}

// Same size and same pixels; reports the first pixel that differs.
inline ::testing::AssertionResult SameImage(const CRgbaImage& a, const CRgbaImage& b)
{
    if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight)
        return ::testing::AssertionFailure() << "sizes " << a.m_nWidth << "x" << a.m_nHeight << " and " << b.m_nWidth << "x"
                                             << b.m_nHeight;
    for (int y = 0; y < a.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth; ++x)
            if (!(*a.PixelAt(x, y) == *b.PixelAt(x, y)))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): " << PixelText(*a.PixelAt(x, y))
                                                     << " and " << PixelText(*b.PixelAt(x, y));
    return ::testing::AssertionSuccess();
}
