/*
 * Checks the bitmap wrapper's pixel access at each depth against values worked out by hand. Raw
 * bytes are written through GetBits or a PackedDib and read back as colours, or colours are
 * written and the raw bytes inspected. Stored pixels run blue, green, red and, at 32 bits, alpha,
 * with the bottom row first, while RgbaPixel values start with red and images with the top row.
 * The later cases cover alpha: colour keys, blending, premultiplying and tinting.
 */
#include "dib_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(CDibBitmapPixels, FiveFiveFivePixelsReadAndFillAtTheirFields)
{
    // Low byte first, the two bytes form 0x7E00: red 31, green 16 and blue 0 in five bits each.
    // Reading multiplies by 8, giving 248, 128 and 0.
    CDibBitmap dib(2, 1, 16);
    dib.GetBits()[0] = 0x00;
    dib.GetBits()[1] = 0x7E;
    EXPECT_EQ(RGB(248, 128, 0), dib.GetPixelColor(0, 0));
    CRgbaImage img;
    ASSERT_TRUE(dib.ToRgbaImage(img));
    EXPECT_EQ((RgbaPixel{248, 128, 0, 255}), Rgba(img, 0, 0));

    // Filling drops the low three bits: 255, 128 and 7 become 31, 16 and 0, again 0x7E00. The
    // second argument, 9, leaves no trace in a 16-bit pixel.
    dib.Fill(RGB(255, 128, 7), 9);
    EXPECT_EQ(0x00, dib.GetBits()[2]);
    EXPECT_EQ(0x7E, dib.GetBits()[3]);
}

TEST(CDibBitmapPixels, FiveSixFiveBitFieldsUseEachChannelsOwnMask)
{
    PackedDib f;
    f.width = 2;
    f.bpp = 16;
    f.compression = BI_BITFIELDS;
    f.table = {0xF800, 0x07E0, 0x001F};
    // Two 16-bit pixels fill four bytes, so the row needs no padding. Five-bit fields scale by 8
    // and the six-bit green by 4: green 32 and blue 16 both read as 128.
    f.rows = {0x00, 0xF8, 0x10, 0x04};   // pure red; green 32 of 63 with blue 16 of 31
    CDibBitmap dib;
    ASSERT_TRUE(dib.CreateFromPackedDib(f.Bytes()));
    CRgbaImage img;
    ASSERT_TRUE(dib.ToRgbaImage(img));
    EXPECT_EQ((RgbaPixel{248, 0, 0, 255}), Rgba(img, 0, 0));
    EXPECT_EQ((RgbaPixel{0, 128, 128, 255}), Rgba(img, 1, 0));
    // White must set all 16 bits; with 5-5-5 fields the high byte would be 0x7F instead.
    dib.Fill(RGB(255, 255, 255), 0);
    EXPECT_EQ(0xFF, dib.GetBits()[0]);
    EXPECT_EQ(0xFF, dib.GetBits()[1]);
}

TEST(CDibBitmapPixels, RgbaImagesRoundTripTopRowFirst)
{
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        CDibBitmap dib;
        MakeGradient(dib, 4, 3, bpp);
        ASSERT_EQ(bpp, dib.GetBitsPerPixel());
        // The top row is the last DIB row.
        EXPECT_EQ(2 + 0, dib.GetBits()[2 * dib.GetRowBytes() + 1]);
        CRgbaImage img;
        ASSERT_TRUE(dib.ToRgbaImage(img));
        // At 24 bits no alpha is stored, so reading supplies 255; at 32 bits x = 3 gives 255 - 90
        // = 165.
        EXPECT_EQ((RgbaPixel{31, 42, 77, static_cast<BYTE>(bpp == 32 ? 165 : 255)}), Rgba(img, 3, 2));
        CDibBitmap back;
        ASSERT_TRUE(back.FromRgbaImage(img, bpp));
        EXPECT_EQ(dib.GetPixelColor(3, 2), back.GetPixelColor(3, 2));
    }
    CDibBitmap dib;
    CRgbaImage img;
    img.Resize(2, 2);
    // A request for 16 bits is raised to 24, whereas 1 bit is refused outright.
    ASSERT_TRUE(dib.FromRgbaImage(img, 16));
    EXPECT_EQ(24, dib.GetBitsPerPixel());
    EXPECT_FALSE(dib.FromRgbaImage(img, 1));
    CRgbaImage cancelled;   // what a cancelled effect returns
    EXPECT_FALSE(dib.FromRgbaImage(cancelled, 24));
    CDibBitmap mono(3, 3, 1);
    // A refused read empties its target, which still held the 2x2 picture.
    EXPECT_FALSE(mono.ToRgbaImage(img));
    EXPECT_TRUE(img.IsEmpty());
}

TEST(CDibBitmapPixels, EightBitPicturesReadThroughTheirColourTable)
{
    CDibBitmap dib(2, 1, 8);
    // RGBQUAD starts with blue, so this is red 255, green 128, blue 0.
    const RGBQUAD orange{0, 128, 255, 0};
    ASSERT_EQ(1u, dib.SetColorTable(5, 1, &orange));
    dib.GetBits()[1] = 5;
    EXPECT_EQ(RGB(255, 128, 0), dib.GetPixelColor(1, 0));
    CRgbaImage img;
    ASSERT_TRUE(dib.ToRgbaImage(img));
    EXPECT_EQ((RgbaPixel{255, 128, 0, 255}), Rgba(img, 1, 0));
    // Column 2 is past the two-pixel row and reads as 0, which cannot be told from black.
    EXPECT_EQ(0u, dib.GetPixelColor(2, 0));   // outside
}

TEST(CDibBitmapPixels, ColourKeyMakesExactlyThatColourTransparent)
{
    CDibBitmap dib;
    MakeGradient(dib, 3, 2, 32);
    const COLORREF key = dib.GetPixelColor(1, 1);
    // The gradient's alpha of 225 at x = 1 and 195 at x = 2 is overwritten too: pixels that miss
    // the key end at 255, and only (1, 1) drops to 0.
    dib.SetColorKeyAlpha(key);
    CRgbaImage img;
    ASSERT_TRUE(dib.ToRgbaImage(img));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(x == 1 && y == 1 ? 0 : 255, Rgba(img, x, y).a) << x << "," << y;
}

TEST(CDibBitmapPixels, FillTransparentFromKeepsOpaquePixelsAndMakesAllOpaque)
{
    CDibBitmap dib(3, 1, 32);
    CRgbaImage img;
    img.Resize(3, 1);
    *img.PixelAt(0, 0) = {200, 100, 50, 255};
    *img.PixelAt(1, 0) = {200, 100, 50, 0};
    *img.PixelAt(2, 0) = {200, 100, 50, 128};
    ASSERT_TRUE(dib.FromRgbaImage(img, 32));
    CDibBitmap source(3, 1, 24);
    source.Fill(RGB(0, 0, 250), 0);
    ASSERT_TRUE(dib.FillTransparentFrom(source, RECT{0, 0, 3, 1}));
    ASSERT_TRUE(dib.ToRgbaImage(img));
    EXPECT_EQ((RgbaPixel{200, 100, 50, 255}), Rgba(img, 0, 0));
    EXPECT_EQ((RgbaPixel{0, 0, 249, 255}), Rgba(img, 1, 0));   // d + ((s - d) * 255 >> 8)
    // The weight is 255 - 128 = 127. Blue gives 50 + (200 * 127 >> 8) = 149; for red, -200 * 127
    // >> 8 rounds down to -100, leaving 100.
    EXPECT_EQ((RgbaPixel{100, 50, 149, 255}), Rgba(img, 2, 0));
    CDibBitmap notAlpha(3, 1, 24);
    EXPECT_FALSE(notAlpha.FillTransparentFrom(source, RECT{0, 0, 3, 1}));
}

TEST(CDibBitmapPixels, PremultipliedAndTintedCopiesRoundAndKeepOpaquePixels)
{
    CDibBitmap dib(3, 1, 32);
    CRgbaImage img;
    img.Resize(3, 1);
    *img.PixelAt(0, 0) = {255, 255, 255, 255};
    *img.PixelAt(1, 0) = {255, 100, 0, 128};
    *img.PixelAt(2, 0) = {90, 90, 90, 0};
    ASSERT_TRUE(dib.FromRgbaImage(img, 32));
    // The caller owns the returned handle, and the pointer from Bits may be used only until
    // DeleteObject.
    HBITMAP pre = dib.PremultipliedCopy();
    ASSERT_NE(nullptr, pre);
    const BYTE* p = pre->Bits();
    // Bytes run blue, green, red, alpha. For the middle pixel, green is 100 * 128 / 255, rounded
    // to 50, and red 255 becomes 128.
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255, 0, 50, 128, 128, 0, 0, 0, 0}),
              (std::vector<int>{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]}));
    DeleteObject(pre);
    HBITMAP tint = dib.TintedCopy(RGB(10, 20, 255));
    ASSERT_NE(nullptr, tint);
    p = tint->Bits();
    // Only the picture's alpha survives; its colours give way to the tint. At alpha 128 the tint's
    // 255, 20 and 10 scale to 128, 10 and 5.
    EXPECT_EQ((std::vector<int>{255, 20, 10, 255, 128, 10, 5, 128, 0, 0, 0, 0}),
              (std::vector<int>{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]}));
    DeleteObject(tint);
}

TEST(CDibBitmapPixels, OpaqueConversionToThirtyTwoBitsGivesFullAlpha)
{
    CDibBitmap dib;
    MakeGradient(dib, 2, 2, 24);
    // The 24-bit source has no alpha to carry over, so the new fourth byte has to be set to 255 or
    // the picture would read as transparent.
    dib.ConvertBitsPerPixelOpaque(32);
    ASSERT_EQ(32, dib.GetBitsPerPixel());
    CRgbaImage img;
    ASSERT_TRUE(dib.ToRgbaImage(img));
    EXPECT_EQ((RgbaPixel{11, 22, 77, 255}), Rgba(img, 1, 1));
}

}  // namespace
