// A memory DC over a fresh DIB section of a given size and depth, filled white, for pixel tests.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/png_dump.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;

    // Rows bottom-up as the pictures have them, unless topDown.
    explicit Canvas(int width, int height, int bpp = 32, bool topDown = false)
    {
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
        bi->bmiHeader = BITMAPINFOHEADER{};
        bi->bmiHeader.biWidth = width;
        bi->bmiHeader.biHeight = topDown ? -height : height;
        bi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
        if (bpp <= 8) {
            const int n = 1 << bpp;
            for (int i = 0; i < n; ++i) {
                const BYTE v = static_cast<BYTE>(i * 255 / (n - 1));
                bi->bmiColors[i] = RGBQUAD{v, v, v, 0};
            }
        }
        void* bits = nullptr;
        bitmap.Attach(CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(&bitmap);
        const RECT all{0, 0, width, height};
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }

    HBITMAP Dib() const { return bitmap.GetSafeHandle(); }
    // Pixel (x, y) from the top, read from the bits.
    COLORREF At(int x, int y) const { return Dib()->GetPixel(x, y); }
    // Every pixel, row by row from the top.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Dib()->Height(); ++y)
            for (int x = 0; x < Dib()->Width(); ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    // One character per pixel of a row: '#' for black, '.' for white, '?' otherwise.
    std::string Row(int y, int x0, int x1) const
    {
        std::string s;
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = At(x, y);
            s += c == 0 ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
        }
        return s;
    }
    // Written under TESS_TEST_OUTPUT for looking at failures.
    void Dump(const std::string& name)
    {
        if (const char* dir = std::getenv("TESS_TEST_OUTPUT")) {
            std::filesystem::create_directories(dir);
            DumpToPng(dc, std::string(dir) + "/" + name + ".png");
        }
    }
};
