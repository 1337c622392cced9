// One pixel of the engine's images: bytes R, G, B, A, top-down rows. A = 255 is opaque.
#pragma once

#include <cstdint>

struct RgbaPixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const RgbaPixel&, const RgbaPixel&) = default;
};
static_assert(sizeof(RgbaPixel) == 4);

// A pair of 32-bit integers, the element of the kernels' tap offset tables.
struct IntPair {
    std::int32_t x;
    std::int32_t y;
};
