// 24-bit PCX files (three run-length coded planes a row) read and written by the kit itself,
// byte for byte as GraphicsMagick writes them and pixel for pixel as it reads them. Every other
// kind of PCX is left to GraphicsMagick.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_sink.h"

#include <cstddef>

// Whether the kit writes this bitmap itself (24 bits, sides the header can hold).
bool PcxEncodes(const KITBITMAP& kit);
// Decodes a version 5, run-length coded, 8-bit three-plane PCX starting at (0, 0), one plane
// byte a pixel, whose runs stay within their plane's row and whose rows are all there; false
// (kit untouched) for anything else.
bool PcxDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit);
bool PcxEncode24(const KITBITMAP& kit, KitSink& sink);
