// JPEG straight through libjpeg into and out of the kit's B, G, R rows: the kit's most used
// format skips GraphicsMagick's 16-bit pixel cache. Used only inside the kit.
#pragma once

#include "platform/kit/kit_bitmap.h"

#include <vector>

bool IsJpeg(const BYTE* bytes, std::size_t count);
// KIT_SUCCESS, KIT_BAD_FORMAT for broken data, or KIT_FAILURE for a colour model these rows
// cannot take (CMYK), which the caller hands to GraphicsMagick.
int JpegDecode(const BYTE* bytes, std::size_t count, KITBITMAP& kit);
bool JpegInfo(const BYTE* bytes, std::size_t count, int& width, int& height, int& bitsPerPixel);
// A 24-bit bitmap at a libjpeg quality of 1 to 100.
bool JpegEncode(const KITBITMAP& kit, int quality, std::vector<BYTE>& out);
