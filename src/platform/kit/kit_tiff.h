// Baseline uncompressed 24-bit TIFF files read and written by the kit itself: written byte for
// byte as GraphicsMagick (through libtiff) writes them, read wherever their layout is the plain
// one (8-bit RGB samples side by side, in strips, no compression). Every other TIFF is left to
// GraphicsMagick.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_sink.h"

#include <cstddef>
#include <string>

// Decodes the first picture of such a file; false (kit untouched) for any other.
bool TiffDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit);
// software: the text GraphicsMagick names itself with in the files it writes.
bool TiffEncode24(const KITBITMAP& kit, const std::string& software, KitSink& sink);
