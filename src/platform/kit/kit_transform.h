// Geometric operations of the imaging kit on a kit bitmap, in place. Coordinates are
// top-down picture coordinates.
#pragma once

#include "platform/kit/kit_bitmap.h"

#include <cstddef>
#include <cstdint>

// Exactly width x height; flags KIT_RESIZE_SMOOTH (filtered) or KIT_RESIZE_PLAIN (sampled).
int KitResize(KITBITMAP& kit, int width, int height, int flags);
// Clockwise by hundredths of a degree. KIT_ROTATE_GROW makes the bitmap hold the whole
// result, KIT_ROTATE_KEEP_SIZE keeps its size (the centre stays); uncovered corners take the
// fill colour (a Windows colour value, opaque).
int KitRotate(KITBITMAP& kit, int hundredths, int flags, COLORREF fill);
// Left-right.
int KitMirror(KITBITMAP& kit);
// Top-bottom.
int KitFlip(KITBITMAP& kit);
// Pixels first..last-1 of a row of whole-byte pixels (1 to 4 bytes each) in reverse order, in
// place.
void KitReversePixels(BYTE* row, int first, int last, int bytesPerPixel);
// Bytes firstByte..lastByte-1 of kit rows top + k and bottom - 1 - k swapped for every k of the
// upper half, the pairs spread over the cores: a flip of the rows top..bottom-1.
void KitSwapRowParts(KITBITMAP& kit, int top, int bottom, std::size_t firstByte, std::size_t lastByte);
// Whether a pass over this many bytes is worth spreading over the cores.
inline bool KitWorthSpreading(std::int64_t bytes) { return bytes >= (std::int64_t{1} << 21); }
// To the part of (left, top, width, height) that lies on the bitmap; fails when none does.
int KitCrop(KITBITMAP& kit, int left, int top, int width, int height);
