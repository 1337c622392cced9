// The kit's own resizing of true-colour bitmaps, computed as GraphicsMagick's triangle-filter
// resize and its pixel sampling compute them (same weights, same 16-bit intermediate, same
// rounding), so a picture comes out with the pixels it had when GraphicsMagick resized it, in
// a fraction of the time: no 16-bit copy in and out, rows in memory order, every core.
#pragma once

#include "platform/kit/kit_bitmap.h"

// The 24-bit src filtered to width x height into out (24 bits).
bool KitFilterResize24(const KITBITMAP& src, KITBITMAP& out, int width, int height);
// The 24- or 32-bit src sampled (nearest pixel) to width x height into out, same depth.
bool KitSampleResize(const KITBITMAP& src, KITBITMAP& out, int width, int height);
