// The kit's own rotation of a 24-bit or 32-bit bitmap (with its alpha) by any angle, computed
// as GraphicsMagick's rotation computes it (a quarter-turn, then three shears blending neighbours at 16 bits a
// channel, then the crop to the turned picture), so that it gives GraphicsMagick's pixels
// without the 16-bit copy in and out, and with its passes on every core.
#pragma once

#include "platform/kit/kit_bitmap.h"

// Clockwise by degrees, grown to hold the whole turned picture; corners in fill (a Windows
// colour value, opaque). False when the memory cannot be had, or for any other depth or 32-bit
// bit fields.
bool KitShearRotate(const KITBITMAP& src, double degrees, COLORREF fill, KITBITMAP& out);

// Where pixel (x, y) of a picture w x h turned clockwise by quarter turns (0 to 3) comes from,
// all in top-down picture coordinates.
inline void KitQuarterTurnSource(int turns, long x, long y, long w, long h, long& sx, long& sy)
{
    switch (turns) {
    case 1: sx = y; sy = h - 1 - x; break;
    case 2: sx = w - 1 - x; sy = h - 1 - y; break;
    case 3: sx = w - 1 - y; sy = x; break;
    default: sx = x; sy = y; break;
    }
}
