// Small bitmaps for the bitmap wrapper's tests, and packed DIBs written out byte by byte.
#pragma once

#include "imaging/bitmap/dib_bitmap.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A 24- or 32-bit bitmap whose pixel (x, y) (top-down) is R = 10x + 1, G = 20y + 2, B = 77,
// A = 255 - 30x at 32 bits.
inline void MakeGradient(CDibBitmap& dib, int width, int height, int bpp)
{
    dib.Create(width, height, bpp);
    CRgbaImage img;
    img.Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *img.PixelAt(x, y) = RgbaPixel{static_cast<BYTE>(10 * x + 1), static_cast<BYTE>(20 * y + 2), 77,
                                           static_cast<BYTE>(bpp == 32 ? 255 - 30 * x : 255)};
    dib.FromRgbaImage(img, bpp);
}

// The bytes of a packed DIB: header fields, then table words, then the rows.
struct PackedDib {
    int width = 1, height = 1, bpp = 24;
    DWORD compression = BI_RGB, clrUsed = 0, sizeImage = 0, headerSize = 40;
    std::vector<DWORD> table;
    std::vector<BYTE> rows;

    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> b(headerSize, 0);
        auto put = [&](std::size_t at, DWORD v, int n) {
            for (int i = 0; i < n; ++i)
                b[at + i] = static_cast<BYTE>(v >> (8 * i));
        };
        put(0, headerSize, 4);
        put(4, static_cast<DWORD>(width), 4);
        put(8, static_cast<DWORD>(height), 4);
        put(12, 1, 2);
        put(14, static_cast<DWORD>(bpp), 2);
        put(16, compression, 4);
        put(20, sizeImage, 4);
        put(32, clrUsed, 4);
        for (DWORD v : table)
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<BYTE>(v >> (8 * i)));
        b.insert(b.end(), rows.begin(), rows.end());
        return b;
    }
};

inline std::string TestFolder(const std::string& name)
{
    const char* base = std::getenv("TESS_TEST_OUTPUT");
    std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp/tess-test-output") / "bitmap" / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline RgbaPixel Rgba(const CRgbaImage& img, int x, int y) { return *img.PixelAt(x, y); }
