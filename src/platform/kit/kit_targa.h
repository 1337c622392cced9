// Plain 24-bit Targa files read and written by the kit itself, as GraphicsMagick lays them out
// and reads them: their rows are the kit's rows without padding. Every other kind of Targa is
// left to GraphicsMagick.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_sink.h"

#include <cstddef>

// Whether the kit writes this bitmap itself (24 bits, sides the header can hold).
bool TgaEncodes(const KITBITMAP& kit);
// Decodes an uncompressed 24-bit true-colour Targa with no colour map, stored from the left,
// bottom-up or top-down, whose rows are all there; false (kit untouched) for anything else.
bool TgaDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit);
// The 24-bit bitmap as GraphicsMagick's Targa writer lays it out.
bool TgaEncode24(const KITBITMAP& kit, KitSink& sink);
