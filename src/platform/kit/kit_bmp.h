// Plain 24-bit BMP files read and written by the kit itself: their rows are the kit's rows, so
// they go through as bytes instead of a 16-bit-per-channel GraphicsMagick picture. Every other
// kind of BMP is left to GraphicsMagick.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_sink.h"

#include <cstddef>

// Decodes a bottom-up or top-down, uncompressed 24-bit BMP with the 40-byte header whose rows
// are all there; false (kit untouched) for anything else.
bool BmpDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit);
// The 24-bit bitmap as GraphicsMagick's "BMP3" writer lays it out: the 14- and 40-byte headers
// and the rows, padding cleared.
bool BmpEncode24(const KITBITMAP& kit, KitSink& sink);
