// Small per-pixel helpers shared by every effect of the engine.
#pragma once

#include "imaging/engine/rgba_pixel.h"

// The engine's brightness of a pixel, 0 to 255.
inline int Luminance(const RgbaPixel& p)
{
    return (11 * p.r + 16 * p.g + 5 * p.b) >> 5;
}

// R, G, B summed channel by channel, wrapping at 8 bits; opaque.
inline RgbaPixel AddPixels(const RgbaPixel& a, const RgbaPixel& b)
{
    return RgbaPixel{static_cast<std::uint8_t>(a.r + b.r), static_cast<std::uint8_t>(a.g + b.g),
                     static_cast<std::uint8_t>(a.b + b.b), 255};
}

// R, G, B times the factor, truncated toward zero (the byte keeps the low 8 bits of the
// integer); opaque.
inline RgbaPixel ScalePixel(const RgbaPixel& p, float factor)
{
    return RgbaPixel{static_cast<std::uint8_t>(static_cast<int>(p.r * factor)),
                     static_cast<std::uint8_t>(static_cast<int>(p.g * factor)),
                     static_cast<std::uint8_t>(static_cast<int>(p.b * factor)), 255};
}
inline RgbaPixel ScalePixel(float factor, const RgbaPixel& p) { return ScalePixel(p, factor); }
