// The bridge between kit bitmaps and GraphicsMagick images; used only inside the kit.
#pragma once

#include "platform/kit/kit_bitmap.h"

#include <memory>
#include <string>
#include <vector>

struct _Image;

// Owns one GraphicsMagick image.
struct MagickImageDeleter {
    void operator()(_Image* image) const;
};
using MagickImagePtr = std::unique_ptr<_Image, MagickImageDeleter>;

// Starts GraphicsMagick once per process; cheap after the first call.
void KitInitialize();

// The kit bitmap as a GraphicsMagick image (alpha kept at 32 bits); null when out of memory.
MagickImagePtr KitToMagick(const KITBITMAP& kit);
// A 24-bit (or 32-bit when withAlpha) kit bitmap of the image's pixels.
int MagickToKit(_Image* image, KITBITMAP& kit, bool withAlpha);
bool MagickHasAlpha(const _Image* image);
// Reduces to 1 << bitsPerPixel colours and builds a palette bitmap at that depth.
int KitQuantize(const KITBITMAP& src, KITBITMAP& out, int bitsPerPixel);

// Decodes encoded bytes; magick names the format when the bytes cannot tell it (may be empty).
MagickImagePtr MagickDecode(const BYTE* bytes, std::size_t count, const char* magick, bool pingOnly);
// Encodes the image in the named format; quality 0 leaves the format's default.
bool MagickEncode(_Image* image, const char* magick, int quality, std::vector<BYTE>& out);

// Encoded bytes as GraphicsMagick hands them over, released by it.
struct MagickBlobDeleter {
    void operator()(void* blob) const;
};
struct MagickBlob {
    std::unique_ptr<void, MagickBlobDeleter> data;
    std::size_t size = 0;
};
// As MagickEncode, without copying the encoded bytes out of GraphicsMagick's own buffer.
bool MagickEncodeBlob(_Image* image, const char* magick, int quality, MagickBlob& out);

// A kit operation run by GraphicsMagick on a copy of the bitmap; the result replaces it at
// its own depth (bitmaps under 16 bits come back at 24).
int KitThroughMagick(KITBITMAP& kit, _Image* (*op)(const _Image*, void* context, void* exception), void* context);
