// The 4000 x 3000 picture the engine benchmarks work on: smooth shapes with fine noise, like a
// photo, the same pixels every run.
#pragma once

#include "imaging/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace bench_photo {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Built on the first call and shared by const reference from then on; code that changes its input
// takes a FreshCopy instead.
inline const CRgbaImage& Photo()
{
    static const CRgbaImage image = [] {
        CRgbaImage img;
        img.Resize(kWidth, kHeight);
        std::uint32_t s = 7;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Unsigned wraparound is well defined, and s carries on from row to row, so a
                // change of size or loop order changes the noise.
                s = s * 1664525u + 1013904223u;
                // The top four bits give 0 to 15, so n runs from -8 to 7; one n serves all three
                // channels, which shifts brightness rather than colour.
                const int n = static_cast<int>(s >> 28) - 8;
                const auto ch = [n](double v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v) + n, 0, 255)); };
                *img.PixelAt(x, y) = RgbaPixel{ch(128 + 100 * std::sin(x * 0.003) * std::cos(y * 0.002)), ch(128 + 90 * std::sin((x + y) * 0.0015)),
                                               ch(128 + 110 * std::cos(x * 0.001 - y * 0.004)), 255};
            }
        return img;
    }();
    return image;
}

inline CRgbaImage FreshCopy()
{
    CRgbaImage copy;
    copy.Resize(kWidth, kHeight);
    std::memcpy(copy.GetBits(), Photo().GetBits(), copy.GetPixelCount() * sizeof(RgbaPixel));
    // The width is the second argument here but the third in the next call.
    copy.SetProcessingRect(0, kWidth, 0, kHeight);
    copy.SetSelectionRect(0, 0, kWidth, kHeight);
    return copy;
}

} // namespace bench_photo
