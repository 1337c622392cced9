// Bitwise mixing of pixels for the mix modes (ROP2) and raster operations (ROP3) on image
// surfaces, and the hatch patterns of hatched brushes. Internal to the drawing layer.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cairo.h>

#include <cmath>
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

// The ternary raster operation (its code byte) of pattern P, source S and destination D, bit by
// bit (so on words of any width).
template <class Word>
constexpr Word Rop3(unsigned code, Word p, Word s, Word d)
{
    Word out = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code & (1u << i))) continue;
        const Word pp = (i & 4) ? p : ~p, ss = (i & 2) ? s : ~s, dd = (i & 1) ? d : ~d;
        out |= pp & ss & dd;
    }
    return out;
}

// A colour as the RGB bytes of an image-surface pixel (0x00RRGGBB).
constexpr std::uint32_t ToPixel(COLORREF c)
{
    return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// Replaces every pixel of target covered by mask (an A8 group of the same device space, at
// least half covered) with mix(tx, ty, pixel), the target pixel's column, row and value; alpha
// bytes are left alone. Does nothing unless mask is an image surface.
template <class Mix>
void MixThroughMask(cairo_surface_t* target, cairo_surface_t* mask, Mix&& mix)
{
    if (cairo_surface_get_type(mask) != CAIRO_SURFACE_TYPE_IMAGE) return;
    cairo_surface_flush(mask);
    cairo_surface_flush(target);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(mask, &ox, &oy);
    const int mw = cairo_image_surface_get_width(mask), mh = cairo_image_surface_get_height(mask);
    const int ms = cairo_image_surface_get_stride(mask);
    const BYTE* mdata = cairo_image_surface_get_data(mask);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const int ts = cairo_image_surface_get_stride(target);
    BYTE* tdata = cairo_image_surface_get_data(target);
    // Mask pixel (i, j) lies over target pixel (i - ox, j - oy).
    const int dx = -static_cast<int>(std::lround(ox)), dy = -static_cast<int>(std::lround(oy));
    for (int j = 0; j < mh; ++j) {
        const int ty = j + dy;
        if (ty < 0 || ty >= th) continue;
        const BYTE* mrow = mdata + j * ms;
        auto* trow = reinterpret_cast<std::uint32_t*>(tdata + ty * ts);
        for (int i = 0; i < mw; ++i) {
            if (mrow[i] < 128) continue;
            const int tx = i + dx;
            if (tx < 0 || tx >= tw) continue;
            const std::uint32_t d = trow[tx];
            trow[tx] = (d & 0xFF000000u) | (mix(tx, ty, d) & 0x00FFFFFFu);
        }
    }
    cairo_surface_mark_dirty(target);
}

// Combines every pixel of target covered by mask with the colour by the mix mode.
void ApplyRop2ThroughMask(cairo_surface_t* target, cairo_surface_t* mask, COLORREF colour, int rop);

// 8x8 hatch of a hatched brush, repeating from the brush origin.
cairo_pattern_t* CreateHatchPattern(int hatch, COLORREF colour, bool opaque, COLORREF background, POINT origin);

}  // namespace gdi_detail
