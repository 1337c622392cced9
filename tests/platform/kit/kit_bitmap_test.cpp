/*
 * Checks how the kit wraps bitmaps held in memory, then repacks, mirrors, converts and copies them
 * by row. Header builds the header bytes that the tests hand to KitWrapDib; the other tests start
 * from MakeGradient, and pixels are mostly checked through PixelAt as 0xAARRGGBB. Kit rows run
 * bottom-up while PixelAt counts y from the top, so row 0 of a picture three high is y = 2.
 */
#include "kit_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A BITMAPINFOHEADER as bytes, followed by the given 32-bit table entries.
std::vector<BYTE> Header(int width, int height, int bpp, std::uint32_t compression, std::vector<std::uint32_t> table, std::uint32_t used = 0)
{
    std::vector<BYTE> h(40, 0);
    // Stores the low n bytes of v, least significant first: 40 in four bytes becomes 28 00 00 00
    // in hex. A negative height cast to unsigned keeps its two's complement bits.
    auto put = [&](int at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            h[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    put(0, 40, 4);
    put(4, static_cast<std::uint32_t>(width), 4);
    put(8, static_cast<std::uint32_t>(height), 4);
    put(12, 1, 2);
    put(14, static_cast<std::uint32_t>(bpp), 2);
    put(16, compression, 4);
    put(32, used, 4);
    for (std::uint32_t v : table)
        for (int i = 0; i < 4; ++i)
            h.push_back(static_cast<BYTE>(v >> (8 * i)));
    return h;
}

TEST(KitBitmap, SixteenBitPixelsDecodeWithTheirOwnMasks)
{
    // Bottom row first: 5-5-5 0x7E00, 0x001F; 5-6-5 0xF800, 0x07E0, 0x0410.
    const BYTE rgb555[4] = {0x00, 0x7E, 0x1F, 0x00};
    KITBITMAP kit;
    std::vector<BYTE> h = Header(2, 1, 16, KIT_BI_RGB, {});
    ASSERT_EQ(KIT_SUCCESS, KitWrapDib(kit, h.data(), rgb555));
    // 0x7E00 holds red 31 and green 16 of five bits; each is shifted left by three, giving 248 and
    // 128, so full red stays 0xF8 and does not reach 0xFF.
    EXPECT_EQ(0xFFF88000u, PixelAt(kit, 0, 0));   // (248, 128, 0)
    EXPECT_EQ(0xFF0000F8u, PixelAt(kit, 1, 0));

    const BYTE rgb565[8] = {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x04, 0, 0};
    h = Header(3, 1, 16, KIT_BI_BITFIELDS, {0xF800, 0x07E0, 0x001F});
    ASSERT_EQ(KIT_SUCCESS, KitWrapDib(kit, h.data(), rgb565));
    EXPECT_EQ(0xFFF80000u, PixelAt(kit, 0, 0));
    EXPECT_EQ(0xFF00FC00u, PixelAt(kit, 1, 0));
    EXPECT_EQ(0xFF008080u, PixelAt(kit, 2, 0));   // green 0x20 of 6 bits, blue 0x10 of 5 bits
}

TEST(KitBitmap, WrapObservesUntilChangedAndPacksWithItsTable)
{
    // 2 x 2 at 8 bits, two colours used; rows padded to 4 bytes.
    BYTE bits[8] = {0, 1, 0xEE, 0xEE, 1, 1, 0xEE, 0xEE};
    std::vector<BYTE> h = Header(2, 2, 8, KIT_BI_RGB, {0x00112233, 0x00445566}, 2);
    KITBITMAP kit;
    ASSERT_EQ(KIT_SUCCESS, KitWrapDib(kit, h.data(), bits));
    EXPECT_EQ(2, kit.ColorCount);
    EXPECT_EQ(kit.Bits(), bits);
    EXPECT_EQ(0xFF445566u, PixelAt(kit, 0, 0));   // top row is the second DIB row
    EXPECT_EQ(0xFF112233u, PixelAt(kit, 0, 1));

    std::vector<BYTE> packed = KitToPackedDib(kit);
    ASSERT_EQ(40u + 8 + 8, packed.size());
    // Stops before byte 20, the image size, which Header leaves at zero.
    EXPECT_EQ(0, std::memcmp(packed.data(), h.data(), 20));
    EXPECT_EQ(2, packed[32]);                      // colours used
    EXPECT_EQ(0, std::memcmp(packed.data() + 40, h.data() + 40, 8));
    EXPECT_EQ(0, std::memcmp(packed.data() + 48, bits, 8));

    // Changing the picture gives the kit pixels of its own. Row 0 held 0, 1 and becomes 1, 0,
    // swapped left to right.
    ASSERT_EQ(KIT_SUCCESS, KitMirror(kit));
    EXPECT_NE(kit.Bits(), bits);
    EXPECT_EQ(1, bits[1]);                         // the caller's pixels are untouched
    EXPECT_EQ(0, kit.Row(0)[1]);
}

TEST(KitBitmap, WrapRefusesWhatItCannotHold)
{
    BYTE bits[4] = {};
    KITBITMAP kit;
    EXPECT_EQ(KIT_FAILURE, KitWrapDib(kit, Header(1, 1, 7, KIT_BI_RGB, {}).data(), bits));
    // A negative height means rows stored top-down, which wrapping refuses.
    EXPECT_EQ(KIT_FAILURE, KitWrapDib(kit, Header(1, -1, 24, KIT_BI_RGB, {}).data(), bits));
    EXPECT_EQ(KIT_FAILURE, KitWrapDib(kit, Header(1, 1, 24, 1 /* RLE8 */, {}).data(), bits));
    EXPECT_FALSE(kit.IsAllocated());
}

TEST(KitBitmap, DepthChangesKeepTheColours)
{
    KITBITMAP kit = MakeGradient(3, 2);
    KITBITMAP out;
    ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(out, kit, 32, KIT_DEPTH_FLAGS));
    EXPECT_EQ(32, out.BitsPerPixel);
    EXPECT_EQ(0xFF15164Du, PixelAt(out, 2, 1));

    // Six pixels have at most six colours, so a palette can hold them exactly.
    ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(out, kit, 8, KIT_DEPTH_FLAGS));
    EXPECT_EQ(8, out.BitsPerPixel);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(kit, x, y), PixelAt(out, x, y)) << x << "," << y;

    // Source and destination are the same kit, so the comparisons with the 24-bit original have to
    // come first. Three pixels of 2 bytes make 6, padded to 8 per line.
    ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(kit, kit, 16, KIT_DEPTH_FLAGS));
    EXPECT_EQ(16, kit.BitsPerPixel);
    EXPECT_EQ(8, kit.BytesPerLine);
    EXPECT_EQ(0xFF101048u, PixelAt(kit, 2, 1));   // each channel cut to its top 5 bits
    EXPECT_EQ(KIT_FAILURE, KitChangeDepth(out, kit, 12, KIT_DEPTH_FLAGS));
}

TEST(KitBitmap, RowsAreReadAndWrittenBottomUp)
{
    KITBITMAP kit = MakeGradient(2, 3);
    BYTE row[6];
    ASSERT_EQ(6, KitGetRow(kit, row, 0, 6));
    EXPECT_EQ(42, row[1]);            // kit row 0 is picture row 2
    // Pixels lie as blue, green, red, so byte 2 is the first pixel's red.
    row[2] = 99;
    ASSERT_EQ(6, KitPutRow(kit, row, 0, 6));
    EXPECT_EQ(99u, (PixelAt(kit, 0, 2) >> 16) & 0xFF);
    EXPECT_EQ(KIT_FAILURE, KitGetRow(kit, row, 3, 6));
}

}  // namespace
