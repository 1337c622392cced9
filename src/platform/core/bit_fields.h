// Channels of packed pixels laid out by bit masks (the 16- and 32-bit bit-field pixels of
// device-independent bitmaps): where a mask lies, and one channel read into or written from a byte.
#pragma once

#include <bit>
#include <cstdint>

struct BitField {
    std::uint32_t mask = 0;
    int shift = 0;
    int width = 0;
};

// A mask's lowest run of set bits (the masks of bit-field pixels have only one).
constexpr BitField BitFieldOf(std::uint32_t mask)
{
    if (!mask)
        return {};
    const int shift = std::countr_zero(mask);
    return {mask, shift, std::countr_one(mask >> shift)};
}

// The channel moved to the top of a byte, its low bits left 0 (5 bits read back as value << 3).
constexpr std::uint8_t ReadBitField(std::uint32_t pixel, const BitField& f)
{
    if (!f.width)
        return 0;
    const std::uint32_t v = (pixel & f.mask) >> f.shift;
    return static_cast<std::uint8_t>(f.width >= 8 ? v >> (f.width - 8) : v << (8 - f.width));
}

// A byte cut to the channel's width and put at its place.
constexpr std::uint32_t WriteBitField(std::uint8_t c, const BitField& f)
{
    if (!f.width)
        return 0;
    const std::uint32_t v = f.width >= 8 ? std::uint32_t{c} << (f.width - 8) : std::uint32_t{c} >> (8 - f.width);
    return (v << f.shift) & f.mask;
}
