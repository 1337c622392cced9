// The kit's own TGA, PCX and TIFF writers and readers against GraphicsMagick's: the same bytes
// written, the same pixels read, and every file they do not take read by GraphicsMagick.
#include "kit_fixtures.h"

#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_pcx.h"
#include "platform/kit/kit_targa.h"
#include "platform/kit/kit_tiff.h"

#include <magick/api.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Kind { Gradient, OneColour, TwoColours, Grey, Runs };

// Pictures of every row length and of the colours the writers treat apart: one colour, two,
// grey, and long runs of bytes that need the run marker on their own.
KITBITMAP Picture(int width, int height, Kind kind)
{
    KITBITMAP kit = MakeGradient(width, height);
    for (int y = 0; y < height; ++y) {
        BYTE* row = kit.MutableRow(y);
        for (int x = 0; x < width; ++x) {
            BYTE* p = row + 3 * x;
            switch (kind) {
            case Kind::Gradient: break;
            case Kind::OneColour: p[0] = 201; p[1] = 7; p[2] = 0xC0; break;
            case Kind::TwoColours: p[0] = p[1] = p[2] = ((x + y) % 2) ? 255 : 0; break;
            case Kind::Grey: p[0] = p[1] = p[2] = static_cast<BYTE>(x * 9 + y); break;
            case Kind::Runs:
                p[0] = x < 70 ? 0xC7 : static_cast<BYTE>(x);
                p[1] = static_cast<BYTE>(x / 64);
                p[2] = x % 5 ? 0xFF : 0x3F;
                break;
            }
        }
        // Padding that holds something, as a wrapped caller's may.
        std::memset(row + 3 * width, 0xA5, kit.BytesPerLine - 3 * width);
    }
    return kit;
}

struct Format {
    int number;
    const char* magick;
    const char* extension;
    bool (*decode)(const BYTE*, std::size_t, KITBITMAP&);
};
const Format kFormats[] = {
    {KIT_FORMAT_TGA, "TGA", "tga", TgaDecode24},
    {KIT_FORMAT_PCX, "PCX", "pcx", PcxDecode24},
    {KIT_FORMAT_TIFF, "TIFF", "tif", TiffDecode24},
};

std::vector<BYTE> MagickBytes(const KITBITMAP& kit, const char* magick, CompressionType compression = UndefinedCompression)
{
    MagickImagePtr image = KitToMagick(kit);
    EXPECT_TRUE(image);
    SetImageType(image.get(), TrueColorType);
    image->compression = compression;
    std::vector<BYTE> bytes;
    EXPECT_TRUE(MagickEncode(image.get(), magick, 0, bytes));
    return bytes;
}

KITBITMAP MagickPixels(const std::vector<BYTE>& bytes, const char* magick)
{
    KITBITMAP kit;
    EXPECT_EQ(KIT_SUCCESS, MagickToKit(MagickDecode(bytes.data(), bytes.size(), magick, false).get(), kit, false));
    return kit;
}

bool SamePixels(const KITBITMAP& a, const KITBITMAP& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.BitsPerPixel == b.BitsPerPixel && a.ImageSize() == b.ImageSize()
           && std::memcmp(a.Bits(), b.Bits(), a.ImageSize()) == 0;
}

struct Case {
    int width, height;
    Kind kind;
};

class KitOwnCoders : public ::testing::TestWithParam<Case> {};

TEST_P(KitOwnCoders, WriteGraphicsMagicksBytesAndReadItsPixels)
{
    const Case c = GetParam();
    const KITBITMAP kit = Picture(c.width, c.height, c.kind);
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.magick);
        const std::vector<BYTE> reference = MagickBytes(kit, f.magick);
        std::vector<BYTE> ours;
        ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(ours, kit, f.number, 24, 0));
        std::vector<BYTE> expected = reference;
        // libtiff puts its directory at an even offset; into memory, GraphicsMagick leaves the
        // byte skipped after an odd length of pixels as it found it (in a file it reads 0).
        const std::size_t pixelsEnd = 8 + static_cast<std::size_t>(c.width) * 3 * c.height;
        if (f.number == KIT_FORMAT_TIFF && pixelsEnd % 2 && pixelsEnd < expected.size())
            expected[pixelsEnd] = 0;
        EXPECT_TRUE(ours == expected) << ours.size() << " bytes against " << expected.size();

        const KITBITMAP viaMagick = MagickPixels(reference, f.magick);
        KITBITMAP direct;
        ASSERT_TRUE(f.decode(reference.data(), reference.size(), direct));
        EXPECT_TRUE(SamePixels(viaMagick, direct));
        KITBITMAP loaded;
        ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(reference.data(), reference.size(), loaded, 24, f.extension));
        EXPECT_TRUE(SamePixels(viaMagick, loaded));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, KitOwnCoders,
    ::testing::Values(Case{1, 1, Kind::Gradient}, Case{2, 3, Kind::Gradient}, Case{3, 2, Kind::Gradient},
                      Case{5, 7, Kind::Gradient}, Case{7, 5, Kind::OneColour}, Case{6, 6, Kind::TwoColours},
                      Case{9, 4, Kind::Grey}, Case{200, 3, Kind::Runs},
                      // Several strips of a TIFF (a megabyte each), the last one short.
                      Case{4000, 200, Kind::Gradient}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "k"
               + std::to_string(static_cast<int>(info.param.kind));
    });

// A file the kit's reader declines still reads as GraphicsMagick reads it.
void ExpectReadAsMagickReadsIt(const std::vector<BYTE>& bytes, const Format& f)
{
    KITBITMAP direct;
    EXPECT_FALSE(f.decode(bytes.data(), bytes.size(), direct));
    EXPECT_FALSE(direct.IsAllocated());
    KITBITMAP loaded;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(bytes.data(), bytes.size(), loaded, 24, f.extension));
    EXPECT_TRUE(SamePixels(MagickPixels(bytes, f.magick), loaded));
}

TEST(KitOwnCoders, CompressedShortAndUnusualFilesAreLeftToGraphicsMagick)
{
    const KITBITMAP kit = Picture(6, 5, Kind::Gradient);
    // Run-length Targa (every pixel a packet of its own), and a TIFF in LZW and in PackBits.
    {
        SCOPED_TRACE("run-length Targa");
        const std::vector<BYTE> plain = MagickBytes(kit, "TGA");
        std::vector<BYTE> runs(plain.begin(), plain.begin() + 18);
        runs[2] = 10;
        for (std::size_t i = 18; i + 3 <= plain.size(); i += 3) {
            runs.push_back(0);
            runs.insert(runs.end(), plain.begin() + i, plain.begin() + i + 3);
        }
        ExpectReadAsMagickReadsIt(runs, kFormats[0]);
    }
    ExpectReadAsMagickReadsIt(MagickBytes(kit, "TIFF", LZWCompression), kFormats[2]);
    ExpectReadAsMagickReadsIt(MagickBytes(kit, "TIFF", RLECompression), kFormats[2]);
    SCOPED_TRACE("uncompressed PCX");
    ExpectReadAsMagickReadsIt(MagickBytes(kit, "PCX", NoCompression), kFormats[1]);

    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.magick);
        const std::vector<BYTE> whole = MagickBytes(kit, f.magick);
        KITBITMAP out;
        // The pixels cut short.
        const std::size_t cut = f.number == KIT_FORMAT_TIFF ? 20 : f.number == KIT_FORMAT_PCX ? 800 : 1;
        EXPECT_FALSE(f.decode(whole.data(), whole.size() - cut, out));
        EXPECT_FALSE(out.IsAllocated());
    }

    // A PCX run that crosses from one plane into the next.
    std::vector<BYTE> pcx = MagickBytes(Picture(4, 2, Kind::OneColour), "PCX");
    // Four bytes of 201 then runs of the other planes: the first run made five long.
    ASSERT_EQ(0xC4, pcx[128]);
    pcx[128] = 0xC5;
    KITBITMAP out;
    EXPECT_FALSE(PcxDecode24(pcx.data(), pcx.size(), out));

    // A Targa stored top-down is read the right way up, as GraphicsMagick reads it.
    std::vector<BYTE> tga = MagickBytes(kit, "TGA");
    std::vector<BYTE> topDown = tga;
    topDown[17] |= 0x20;
    const std::size_t line = 6 * 3;
    for (int y = 0; y < 5; ++y)
        std::memcpy(topDown.data() + 18 + y * line, tga.data() + 18 + (4 - y) * line, line);
    KITBITMAP flipped;
    ASSERT_TRUE(TgaDecode24(topDown.data(), topDown.size(), flipped));
    EXPECT_TRUE(SamePixels(MagickPixels(topDown, "TGA"), flipped));
    EXPECT_TRUE(SamePixels(MagickPixels(tga, "TGA"), flipped));
}

}  // namespace
