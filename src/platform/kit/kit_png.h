// Plain PNG files read and written by the kit itself, so that a photo goes through as 8-bit rows
// instead of a 16-bit-per-channel GraphicsMagick picture: 8-bit RGB, RGB with alpha, grey and
// grey with alpha, and palettes (with or without transparency), pixel for pixel as GraphicsMagick
// reads them (libdeflate inflates the whole picture at once, several times zlib's pace).
// Sixteen-bit channels, interlacing, transparency keys on grey or RGB pictures and damaged files
// are left to GraphicsMagick.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_sink.h"

#include <cstddef>

// Whether the file's pixels carry alpha as GraphicsMagick sees them (an alpha channel, or a
// palette with transparency); false for anything the kit does not read itself.
bool PngHasAlpha(const BYTE* bytes, std::size_t count);
// Decodes a plain PNG into a 24-bit bitmap, or a 32-bit one when withAlpha (alpha 255 where the
// file has none); false (kit untouched) for anything else.
bool PngDecode(const BYTE* bytes, std::size_t count, bool withAlpha, KITBITMAP& kit);

// Whether the kit writes this bitmap itself (24 bits, or 32 bits kept with their alpha).
bool PngEncodes(const KITBITMAP& kit);
// The bitmap as an 8-bit RGB (24 bits) or RGB with alpha (32 bits) PNG, compressed as
// GraphicsMagick compresses it by default (zlib level 7, each row's filter chosen adaptively).
bool PngEncode(const KITBITMAP& kit, KitSink& sink);
