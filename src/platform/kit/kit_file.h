// Reading and writing picture files and memory blocks through the imaging kit. Files are
// read and written as bytes by the kit itself, so a path is never interpreted by a coder,
// and a saved file replaces the old one only once it is complete.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_formats.h"

#include <string>
#include <string_view>
#include <vector>

struct KITFILEINFO {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;   // 1, 4, 8, 24 or 32 (palette, grey, true colour, with alpha)
    std::string Format;     // the coder's name, e.g. "JPEG"
};

// Paths are UTF-8 bytes.
int KitFileInfo(const std::string& path, KITFILEINFO& info);
// bitsPerPixel 0 loads at the picture's own depth (24, or 32 with alpha).
int KitLoadFile(const std::string& path, KITBITMAP& kit, int bitsPerPixel);
int KitSaveFile(const std::string& path, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor);
int KitSaveMemory(std::vector<BYTE>& out, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor);
// Bytes are read by the coder their signature names; extension (the name's, without its dot)
// is needed only for TGA, which has none, and for EPS, which is read only where it is asked for.
int KitLoadMemory(const BYTE* bytes, std::size_t count, KITBITMAP& kit, int bitsPerPixel, std::string_view extension = {});
int KitMemoryInfo(const BYTE* bytes, std::size_t count, KITFILEINFO& info, std::string_view extension = {});
