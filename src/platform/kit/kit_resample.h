// The kit's own resizing of true-colour bitmaps, computed as GraphicsMagick's triangle-filter
// resize and its pixel sampling compute them (same weights, same 16-bit intermediate, same
// rounding), so a picture comes out with the pixels it had when GraphicsMagick resized it, in
// a fraction of the time: no 16-bit copy in and out, rows in memory order, every core.
#pragma once

#include "platform/kit/kit_bitmap.h"

#include <functional>

// The 24-bit src filtered to width x height into out (24 bits).
bool KitFilterResize24(const KITBITMAP& src, KITBITMAP& out, int width, int height);
// The 32-bit src with its alpha (not bit fields) filtered to width x height into out (32 bits):
// colours weighed by their opacity, as GraphicsMagick weighs them.
bool KitFilterResize32(const KITBITMAP& src, KITBITMAP& out, int width, int height);
// The 24- or 32-bit src sampled (nearest pixel) to width x height into out, same depth.
bool KitSampleResize(const KITBITMAP& src, KITBITMAP& out, int width, int height);

// Runs a whole-picture operation as GraphicsMagick's round trip ran it: on the bitmap itself at
// 24 or 32 bits, else on a 24-bit copy, the result going back to 16 bits for a 16-bit bitmap
// (lower depths stay at 24). op makes out from source and returns a KIT_ code; the bitmap is
// replaced only when it succeeds.
int KitAtTrueColour(KITBITMAP& kit, const std::function<int(const KITBITMAP& source, KITBITMAP& out)>& op);
