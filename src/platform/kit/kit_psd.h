// Flat Photoshop pictures: the composite image read with stb_image, written by our own small
// writer (8 bits per channel, RGB or RGBA, uncompressed). Used only inside the kit.
#pragma once

#include "platform/kit/kit_bitmap.h"

#include <vector>

bool IsPsd(const BYTE* bytes, std::size_t count);
// The picture at 24 bits, or at 32 when the file has an alpha channel.
int PsdDecode(const BYTE* bytes, std::size_t count, KITBITMAP& kit);
// Width, height and bits per pixel (24 or 32) without decoding the pixels.
bool PsdInfo(const BYTE* bytes, std::size_t count, int& width, int& height, int& bitsPerPixel);
// RGBA when the bitmap has 32 bits, else RGB.
bool PsdEncode(const KITBITMAP& kit, std::vector<BYTE>& out);
