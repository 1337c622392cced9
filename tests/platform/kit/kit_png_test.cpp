// The kit's own PNG reader and writer against GraphicsMagick: every plain kind of PNG read with
// GraphicsMagick's pixels, every other kind left to it, and the files the kit writes read back
// by GraphicsMagick with the pixels they were written from.
#include "kit_fixtures.h"

#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_png.h"

#include <magick/api.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

void PutU32(std::vector<BYTE>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<BYTE>(v >> shift));
}

void Chunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A PNG of the given kind whose sample s of row y is (y * 37 + s * 11) % 256 cut to the depth
// (repeated at 16 bits), each row under its own filter type (0 to 4 in turn); palette pictures
// get a palette of every index the depth allows, and `extra` chunks before the pixels.
struct Kind {
    const char* name;
    int colour;
    int depth;
    std::vector<std::pair<std::string, std::vector<BYTE>>> extra;
    int interlace = 0;
    int paletteEntries = 0;   // 0: every index the depth allows
};

std::vector<BYTE> MakePng(int width, int height, const Kind& k)
{
    const int samples = k.colour == 2 ? 3 : k.colour == 6 ? 4 : k.colour == 4 ? 2 : 1;
    const int bitsAPixel = samples * k.depth;
    const std::size_t line = (static_cast<std::size_t>(width) * bitsAPixel + 7) / 8;
    std::vector<BYTE> raw;
    std::vector<BYTE> prior(line, 0);
    for (int y = 0; y < height; ++y) {
        std::vector<BYTE> row(line, 0);
        for (int s = 0; s < width * samples; ++s) {
            const int sample = (y * 37 + s * 11) % 256;
            if (k.depth == 16) {   // the byte twice, high byte first
                row[2 * static_cast<std::size_t>(s)] = row[2 * static_cast<std::size_t>(s) + 1] = static_cast<BYTE>(sample);
                continue;
            }
            const std::size_t bit = static_cast<std::size_t>(s) * k.depth;
            row[bit / 8] |= static_cast<BYTE>((sample >> (8 - k.depth)) << (8 - k.depth - bit % 8));
        }
        const int filter = y % 5;
        const int bpp = std::max(1, bitsAPixel / 8);
        raw.push_back(static_cast<BYTE>(filter));
        for (std::size_t i = 0; i < line; ++i) {
            const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            const int b = prior[i];
            const int c = i >= static_cast<std::size_t>(bpp) ? prior[i - bpp] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int predictor[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            raw.push_back(static_cast<BYTE>(row[i] - predictor[filter]));
        }
        prior = row;
    }
    std::vector<BYTE> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = packed.size();
    EXPECT_EQ(Z_OK, compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6));
    packed.resize(size);

    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<BYTE> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {static_cast<BYTE>(k.depth), static_cast<BYTE>(k.colour), 0, 0, static_cast<BYTE>(k.interlace)});
    Chunk(png, "IHDR", header);
    if (k.colour == 3) {
        std::vector<BYTE> palette;
        for (int i = 0; i < (k.paletteEntries ? k.paletteEntries : 1 << k.depth); ++i)
            palette.insert(palette.end(), {static_cast<BYTE>(i * 255 / ((1 << k.depth) - 1)), static_cast<BYTE>(i * 7), static_cast<BYTE>(200 - i / 2)});
        Chunk(png, "PLTE", palette);
    }
    for (const auto& [type, data] : k.extra)
        Chunk(png, type.c_str(), data);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

// GraphicsMagick's pixels of a file as the kit loads them at that depth (0: the file's own).
KITBITMAP MagickLoad(const std::vector<BYTE>& bytes, int bitsPerPixel)
{
    MagickImagePtr image = MagickDecode(bytes.data(), bytes.size(), "PNG", false);
    KITBITMAP kit;
    EXPECT_TRUE(image);
    if (image) {
        EXPECT_EQ(KIT_SUCCESS, MagickToKit(image.get(), kit, bitsPerPixel == 32 || (bitsPerPixel <= 0 && MagickHasAlpha(image.get()))));
    }
    return kit;
}

bool SamePixels(const KITBITMAP& a, const KITBITMAP& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.BitsPerPixel == b.BitsPerPixel && a.ImageSize() == b.ImageSize()
           && std::memcmp(a.Bits(), b.Bits(), a.ImageSize()) == 0;
}

const std::vector<BYTE> kPaletteAlpha = {0, 40, 128, 255, 7};

std::vector<Kind> PlainKinds()
{
    return {
        {"rgb", 2, 8, {}},
        {"rgba", 6, 8, {}},
        {"grey", 0, 8, {}},
        {"grey4", 0, 4, {}},
        {"grey2", 0, 2, {}},
        {"grey1", 0, 1, {}},
        {"grey alpha", 4, 8, {}},
        {"palette", 3, 8, {}},
        {"palette4", 3, 4, {}},
        {"palette1", 3, 1, {}},
        {"palette with alpha", 3, 8, {{"tRNS", kPaletteAlpha}}},
        {"palette2 with alpha", 3, 2, {{"tRNS", {9, 99}}}},
        // Ancillary chunks GraphicsMagick records without changing a pixel.
        {"rgb with gamma and text", 2, 8, {{"gAMA", {0, 1, 0x86, 0xA0}}, {"tEXt", {'a', 0, 'b'}}, {"sRGB", {0}}}},
    };
}

}  // namespace

TEST(KitPng, PlainFilesAreReadWithGraphicsMagicksPixelsAtEveryAskedDepth)
{
    for (const Kind& kind : PlainKinds())
        for (const auto& [width, height] : {std::pair{1, 1}, {7, 5}, {33, 9}}) {
            const std::vector<BYTE> png = MakePng(width, height, kind);
            KITBITMAP own;
            ASSERT_TRUE(PngDecode(png.data(), png.size(), false, own)) << kind.name;
            for (const int depth : {0, 24, 32}) {
                SCOPED_TRACE(testing::Message() << kind.name << " " << width << "x" << height << " at " << depth);
                KITBITMAP ours;
                ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(png.data(), png.size(), ours, depth, "png"));
                EXPECT_TRUE(SamePixels(MagickLoad(png, depth), ours));
            }
        }
}

TEST(KitPng, UnusualOrDamagedFilesAreLeftToGraphicsMagick)
{
    const std::vector<BYTE> rgb = MakePng(9, 4, {"rgb", 2, 8, {}});
    std::vector<BYTE> truncated(rgb.begin(), rgb.end() - 30);
    std::vector<BYTE> badCrc = rgb;
    badCrc[45] ^= 0x55;   // inside the pixel data
    const std::vector<std::vector<BYTE>> others = {
        MakePng(9, 4, {"16-bit", 2, 16, {}}),
        MakePng(9, 4, {"rgb key", 2, 8, {{"tRNS", {0, 1, 0, 2, 0, 3}}}}),
        MakePng(9, 4, {"grey key", 0, 8, {{"tRNS", {0, 37}}}}),
        MakePng(9, 4, {"interlaced", 2, 8, {}, 1}),
        MakePng(9, 4, {"index past the palette", 3, 8, {}, 0, 40}),
        MakePng(9, 4, {"unknown critical chunk", 2, 8, {{"ABCD", {1, 2}}}}),
        truncated,
        badCrc,
    };
    for (const std::vector<BYTE>& png : others) {
        KITBITMAP kit;
        EXPECT_FALSE(PngDecode(png.data(), png.size(), false, kit));
        EXPECT_FALSE(kit.IsAllocated());
    }
    // GraphicsMagick still reads the kinds it reads: a key colour comes back transparent.
    KITBITMAP keyed;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(others[1].data(), others[1].size(), keyed, 32, "png"));
    EXPECT_TRUE(SamePixels(MagickLoad(others[1], 32), keyed));
    // A header claiming more pixels than its bytes can hold is refused before anything is made.
    std::vector<BYTE> huge = MakePng(1, 1, {"rgb", 2, 8, {}});
    huge[16] = huge[20] = 0x40;
    KITBITMAP none;
    EXPECT_FALSE(PngDecode(huge.data(), huge.size(), false, none));
}

TEST(KitPng, WrittenFilesReadBackInGraphicsMagickWithTheirPixels)
{
    // Sizes of one pixel, odd row padding, and tall enough to be compressed in several stretches.
    for (const int depth : {24, 32})
        for (const auto& [width, height] : {std::pair{1, 1}, {7, 5}, {513, 3001}}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, " << width << "x" << height);
            KITBITMAP kit;
            ASSERT_TRUE(kit.Allocate(width, height, depth));
            for (int y = 0; y < height; ++y) {
                BYTE* row = kit.MutableRow(y);
                for (int i = 0; i < width * depth / 8; ++i)
                    row[i] = static_cast<BYTE>((i * 7 + y * 3) ^ (i * y >> 5));
            }
            std::vector<BYTE> png;
            ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(png, kit, KIT_FORMAT_PNG, depth, 0));
            const KITBITMAP back = MagickLoad(png, depth);
            EXPECT_TRUE(SamePixels(kit, back));
            KITBITMAP ours;
            ASSERT_TRUE(PngDecode(png.data(), png.size(), depth == 32, ours));
            EXPECT_TRUE(SamePixels(kit, ours));
        }
}

TEST(KitPng, AFileWrittenAtTwentyFourBitsFromAlphaDropsTheAlpha)
{
    KITBITMAP kit;
    ASSERT_TRUE(kit.Allocate(3, 2, 32));
    BYTE* bits = kit.MutableBits();
    for (std::size_t i = 0; i < kit.ImageSize(); ++i)
        bits[i] = static_cast<BYTE>(i * 40);
    std::vector<BYTE> png;
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(png, kit, KIT_FORMAT_PNG, 24, 0));
    EXPECT_FALSE(PngHasAlpha(png.data(), png.size()));
    KITBITMAP back;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(png.data(), png.size(), back, 0, "png"));
    ASSERT_EQ(24, back.BitsPerPixel);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(kit, x, y) | 0xFF000000u, PixelAt(back, x, y));
}
