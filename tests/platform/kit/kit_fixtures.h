// Small kit bitmaps for the kit's tests, and a folder for the files they write.
#pragma once

#include "platform/kit/kit.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A 24-bit bitmap whose picture pixel (x, y) (top-down) has R = 10x + 1, G = 20y + 2, B = 77.
inline KITBITMAP MakeGradient(int width, int height)
{
    KITBITMAP kit;
    kit.Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = kit.MutableRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            row[3 * x + 0] = 77;
            row[3 * x + 1] = static_cast<BYTE>(20 * y + 2);
            row[3 * x + 2] = static_cast<BYTE>(10 * x + 1);
        }
    }
    return kit;
}

// Picture pixel (x, y) as 0xAARRGGBB.
inline std::uint32_t PixelAt(const KITBITMAP& kit, int x, int y)
{
    return KitReadPixel(kit, kit.Row(kit.Height - 1 - y), x);
}

inline std::string TestFolder(const std::string& name)
{
    const char* base = std::getenv("TESS_TEST_OUTPUT");
    std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp/tess-test-output") / "kit" / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}
