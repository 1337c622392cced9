// Bitwise mixing of pixels for the mix modes (ROP2) and raster operations (ROP3) on image
// surfaces, and the hatch patterns of hatched brushes. Internal to the drawing layer.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cairo.h>

#include <cstdint>

namespace gdi_detail {

// The binary mix of pen P and destination D for a mix mode, bit by bit.
constexpr std::uint32_t Rop2(int rop, std::uint32_t p, std::uint32_t d)
{
    const unsigned t = static_cast<unsigned>(rop - 1) & 0xF;
    std::uint32_t out = 0;
    if (t & 1) out |= ~p & ~d;
    if (t & 2) out |= ~p & d;
    if (t & 4) out |= p & ~d;
    if (t & 8) out |= p & d;
    return out;
}

// The ternary raster operation (its code byte) of pattern P, source S and destination D.
constexpr std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t out = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code & (1u << i))) continue;
        const std::uint32_t pp = (i & 4) ? p : ~p, ss = (i & 2) ? s : ~s, dd = (i & 1) ? d : ~d;
        out |= pp & ss & dd;
    }
    return out;
}

// Combines every pixel of target covered by mask (an A8 group of the same device space, at
// least half covered) with the colour by the mix mode. Alpha bytes are left alone.
void ApplyRop2ThroughMask(cairo_surface_t* target, cairo_surface_t* mask, COLORREF colour, int rop);

// 8x8 hatch of a hatched brush, repeating from the brush origin.
cairo_pattern_t* CreateHatchPattern(int hatch, COLORREF colour, bool opaque, COLORREF background, POINT origin);

}  // namespace gdi_detail
