// The kit's own 24-bit BMP reading and writing against GraphicsMagick's, byte for byte.
#include "kit_fixtures.h"

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_magick.h"

#include <magick/api.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Pictures of every padding (widths 1 to 4 and more), with many colours, one colour and two.
KITBITMAP Picture(int width, int height, int colours)
{
    // Zero colours keeps the gradient as it is; one or two overwrite it with a pattern that
    // follows x + y.
    KITBITMAP kit = MakeGradient(width, height);
    if (colours > 0) {
        for (int y = 0; y < height; ++y) {
            BYTE* row = kit.MutableRow(y);
            for (int x = 0; x < width; ++x) {
                // With two colours v alternates between 30 and 230; a third would give 430, which
                // wraps in a byte.
                const BYTE v = static_cast<BYTE>(((x + y) % colours) * 200 + 30);
                row[3 * x] = v;
                row[3 * x + 1] = static_cast<BYTE>(255 - v);
                row[3 * x + 2] = 9;
            }
        }
    }
    // Padding that holds something, as a wrapped caller's may.
    const int pixels = width * 3;
    // A row 5 wide has 15 bytes of pixels and 1 of padding; at width 4 the length is 0 and nothing
    // is written. The filler must not reach a saved file, which has to equal the reference.
    for (int y = 0; y < height; ++y)
        std::memset(kit.MutableRow(y) + pixels, 0xA5, kit.BytesPerLine - pixels);
    return kit;
}

std::vector<BYTE> MagickBmp(const KITBITMAP& kit)
{
    MagickImagePtr image = KitToMagick(kit);
    EXPECT_TRUE(image);
    // The reference has to be a 24-bit file like the one it is compared with, even for pictures of
    // one or two colours, so true colour is asked for.
    SetImageType(image.get(), TrueColorType);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(MagickEncode(image.get(), "BMP3", 0, bytes));
    return bytes;
}

struct Size {
    int width, height, colours;
};

class KitBmp : public ::testing::TestWithParam<Size> {};

TEST_P(KitBmp, WritesGraphicsMagicksBytesAndReadsItsPixels)
{
    const Size s = GetParam();
    const KITBITMAP kit = Picture(s.width, s.height, s.colours);
    const std::vector<BYTE> reference = MagickBmp(kit);
    std::vector<BYTE> ours;
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(ours, kit, KIT_FORMAT_BMP, 24, 0));
    EXPECT_TRUE(ours == reference) << ours.size() << " bytes against " << reference.size();

    KITBITMAP viaMagick;
    ASSERT_EQ(KIT_SUCCESS, MagickToKit(MagickDecode(reference.data(), reference.size(), "BMP", false).get(), viaMagick, false));
    // Depth 0 keeps the file's own depth, which is 24 here as well.
    for (const int depth : {0, 24}) {
        KITBITMAP read;
        ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(reference.data(), reference.size(), read, depth, "bmp"));
        ASSERT_EQ(viaMagick.Width, read.Width);
        ASSERT_EQ(viaMagick.Height, read.Height);
        ASSERT_EQ(24, read.BitsPerPixel);
        EXPECT_EQ(0, std::memcmp(viaMagick.Bits(), read.Bits(), viaMagick.ImageSize()));
    }

    // The same rows stored top-down.
    std::vector<BYTE> topDown = reference;
    // The height lies at byte 22: 14 bytes of file header, then 8 into the info header. A negative
    // value marks the rows as top-down.
    const std::int32_t negative = -s.height;
    std::memcpy(topDown.data() + 22, &negative, 4);
    const std::size_t line = static_cast<std::size_t>(kit.BytesPerLine);
    // Pixels start at byte 54, after headers of 14 and 40 bytes. With height 3, row 0 is copied
    // from row 2, so the picture itself stays the same.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(topDown.data() + 54 + y * line, reference.data() + 54 + (s.height - 1 - y) * line, line);
    KITBITMAP flipped;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(topDown.data(), topDown.size(), flipped, 24, "bmp"));
    EXPECT_EQ(0, std::memcmp(viaMagick.Bits(), flipped.Bits(), viaMagick.ImageSize()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitBmp,
    ::testing::Values(Size{1, 1, 0}, Size{2, 3, 0}, Size{3, 2, 0}, Size{4, 4, 0}, Size{5, 7, 0}, Size{12, 9, 0},
                      Size{300, 2, 0}, Size{7, 5, 1}, Size{6, 6, 2}),
    [](const auto& info) {
        // Test names must be unique and may not hold punctuation, hence forms like 7x5c1.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "c" + std::to_string(info.param.colours);
    });

TEST(KitBmp, ShortOrUnusualFilesAreLeftToGraphicsMagick)
{
    // A row 5 wide ends in one padding byte, so cutting the last byte of the file loses no pixel,
    // and the reader must still decline it.
    const std::vector<BYTE> whole = MagickBmp(Picture(5, 4, 0));
    KITBITMAP kit;
    // Rows cut short: the kit's reader declines, GraphicsMagick's decides.
    EXPECT_FALSE(BmpDecode24(whole.data(), whole.size() - 1, kit));
    std::vector<BYTE> other = whole;
    other[28] = 32;   // 32 bits per pixel
    EXPECT_FALSE(BmpDecode24(other.data(), other.size(), kit));
    // Starts again from the whole file, so that one changed field alone causes each refusal.
    other = whole;
    other[30] = 1;    // run-length compressed
    EXPECT_FALSE(BmpDecode24(other.data(), other.size(), kit));
    // Has to come before the last decode, which fills the kit and shows that the unchanged file is
    // accepted.
    EXPECT_FALSE(kit.IsAllocated());
    EXPECT_TRUE(BmpDecode24(whole.data(), whole.size(), kit));
}

}  // namespace
