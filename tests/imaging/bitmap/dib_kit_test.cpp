/*
 * Runs the bitmap wrapper through the work it hands to the imaging kit: turning, cropping,
 * resizing, changing depth, and saving to and loading from files and memory. Most cases start from
 * the gradient of MakeGradient, whose pixels differ by position, so a moved or altered pixel shows
 * up in a single colour comparison. Results are read back through GetPixelColor, or as an RGBA
 * image where alpha matters. The file cases write into their own folders from TestFolder and
 * reload from there.
 */
#include "dib_fixtures.h"

#include "platform/kit/kit_file.h"

#include <gtest/gtest.h>

namespace {

TEST(CDibBitmapKit, TransformsOfSmallDepthsComeBackAtTwentyFourBitsWithTheirColours)
{
    // Rows are stored bottom-up, so byte 0 belongs to the bottom row. Angles count in hundredths
    // of a degree: 9000 is a quarter turn, which swaps 4x2 into 2x4.
    CDibBitmap dib(4, 2, 8);
    dib.GetBits()[0] = 200;   // bottom-left: grey 200
    dib.Rotate(9000, TRUE);
    EXPECT_EQ(24, dib.GetBitsPerPixel());
    EXPECT_EQ(2, dib.GetWidth());
    EXPECT_EQ(4, dib.GetHeight());
    EXPECT_EQ(RGB(200, 200, 200), dib.GetPixelColor(0, 0));   // clockwise: bottom-left to top-left

    CDibBitmap mono(9, 3, 1);
    // Right and bottom are exclusive: 5 - 1 = 4 columns and 3 - 1 = 2 rows remain.
    mono.Crop(RECT{1, 1, 5, 3});
    EXPECT_EQ(24, mono.GetBitsPerPixel());
    EXPECT_EQ(4, mono.GetWidth());
    EXPECT_EQ(2, mono.GetHeight());
}

TEST(CDibBitmapKit, MirrorResizeAndCopyGoThroughOneKitPass)
{
    CDibBitmap dib;
    MakeGradient(dib, 4, 2, 24);
    // The gradient's red is 10x + 1, so the top right holds 31 and the top left 1; a mirror that
    // did nothing would fail.
    const COLORREF right = dib.GetPixelColor(3, 0);
    dib.Mirror();
    EXPECT_EQ(right, dib.GetPixelColor(0, 0));

    dib.Resize(100, 100, TRUE, TRUE);   // keeps the 2:1 shape
    EXPECT_EQ(100, dib.GetWidth());
    EXPECT_EQ(50, dib.GetHeight());
    // Without the keep-shape flag the size is taken literally, here 7x9 from 100x50.
    dib.Resize(7, 9, FALSE, FALSE);
    EXPECT_EQ(7, dib.GetWidth());
    EXPECT_EQ(9, dib.GetHeight());

    CDibBitmap copy;
    copy.CopyFrom(dib);
    EXPECT_EQ(7, copy.GetWidth());
    EXPECT_EQ(dib.GetPixelColor(3, 4), copy.GetPixelColor(3, 4));
    // The copy must own its pixels; with a shared buffer a change to one bitmap would alter the
    // other.
    EXPECT_NE(dib.GetBits(), copy.GetBits());

    CDibBitmap rotated;
    MakeGradient(rotated, 40, 40, 24);
    rotated.Rotate(4500, FALSE);
    EXPECT_EQ(40, rotated.GetWidth());
    EXPECT_EQ(RGB(0, 0, 255), rotated.GetPixelColor(0, 0));   // corners pure blue
    // A 20-pixel square turned by 45 degrees spans about 28 pixels, hence a width above 20.
    rotated.ResizeAndRotate(20, 20, 4500, TRUE, FALSE);
    EXPECT_GT(rotated.GetWidth(), 20);
    EXPECT_EQ(RGB(255, 255, 255), rotated.GetPixelColor(0, 0));   // corners white
}

TEST(CDibBitmapKit, DepthConversionsKeepTheColours)
{
    CDibBitmap dib;
    MakeGradient(dib, 3, 3, 24);
    const COLORREF c = dib.GetPixelColor(2, 2);
    // Going up to 32 bits only adds a byte per pixel, so the way there and back loses no colour:
    // (2, 2) stays R 21, G 42, B 77.
    dib.ConvertBitsPerPixel(32);
    EXPECT_EQ(32, dib.GetBitsPerPixel());
    EXPECT_EQ(c, dib.GetPixelColor(2, 2));
    dib.ConvertBitsPerPixel(24);
    EXPECT_EQ(24, dib.GetBitsPerPixel());
    EXPECT_EQ(c, dib.GetPixelColor(2, 2));
}

TEST(CDibBitmapKit, FilesOfEightBitsOrFewerLoadAtTwentyFour)
{
    const std::string folder = TestFolder("files");
    CDibBitmap dib;
    MakeGradient(dib, 4, 2, 24);
    const std::string path8 = folder + "/eight.bmp";
    // Eight pixels hold at most eight colours, few enough for an 8-bit colour table to keep them
    // exactly, which the comparison after loading relies on.
    ASSERT_TRUE(dib.SaveToFile(path8, KIT_FORMAT_BMP, 8, 0));
    KITFILEINFO info;
    ASSERT_EQ(KIT_SUCCESS, KitFileInfo(path8, info));
    EXPECT_LE(info.BitsPerPixel, 8);
    // The depth asked for makes no difference to a file this shallow: -1, 8 and 32 all end at 24.
    for (int asked : {-1, 8, 32}) {
        CDibBitmap back;
        ASSERT_TRUE(back.LoadFromFile(path8, asked));
        EXPECT_EQ(24, back.GetBitsPerPixel()) << asked;
        EXPECT_EQ(dib.GetPixelColor(3, 1), back.GetPixelColor(3, 1));
    }
    CDibBitmap alpha;
    MakeGradient(alpha, 4, 2, 32);
    const std::string png = folder + "/alpha.png";
    ASSERT_TRUE(alpha.SaveToFile(png, KIT_FORMAT_PNG, 0, 0));
    CDibBitmap back;
    ASSERT_TRUE(back.LoadFromFile(png, -1));
    EXPECT_EQ(32, back.GetBitsPerPixel());
    CRgbaImage img;
    ASSERT_TRUE(back.ToRgbaImage(img));
    // Alpha at x = 3 is 255 - 30 * 3 = 165, so the PNG carried it through.
    EXPECT_EQ(165, Rgba(img, 3, 0).a);
    // A failed load also drops the picture the bitmap held before, here the PNG just read.
    EXPECT_FALSE(back.LoadFromFile(folder + "/missing.png", -1));
    EXPECT_TRUE(back.IsEmpty());
}

TEST(CDibBitmapKit, JpegIsSavedAtTwentyFourBitsWithTheUsualQuality)
{
    const std::string folder = TestFolder("jpeg");
    CDibBitmap dib;
    MakeGradient(dib, 16, 16, 32);
    ASSERT_TRUE(dib.SaveToFile(folder + "/default.jpg", KIT_FORMAT_JPEG, 0, -1));
    // Quality -1 must act as 25, and the depths 0 and 32 must both become 24; equal file sizes
    // stand in for equal settings.
    ASSERT_TRUE(dib.SaveToFile(folder + "/usual.jpg", KIT_FORMAT_JPEG, 32, 25));
    EXPECT_EQ(32, dib.GetBitsPerPixel());   // the bitmap itself is not changed
    KITFILEINFO info;
    ASSERT_EQ(KIT_SUCCESS, KitFileInfo(folder + "/default.jpg", info));
    EXPECT_EQ(24, info.BitsPerPixel);
    EXPECT_EQ(std::filesystem::file_size(folder + "/default.jpg"), std::filesystem::file_size(folder + "/usual.jpg"));
}

TEST(CDibBitmapKit, MemoryFormsHoldExactlyTheEncodedBytes)
{
    CDibBitmap dib;
    MakeGradient(dib, 5, 4, 32);
    // The three stale bytes must be replaced, not appended to, or the first byte would not be the
    // 0xFF that opens a JPEG stream.
    std::vector<BYTE> bytes{1, 2, 3};
    for (int format : {KIT_FORMAT_JPEG, KIT_FORMAT_JPEG_ALT, KIT_FORMAT_JPEG_422}) {
        ASSERT_TRUE(dib.SaveToMemory(bytes, format, 32));
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(0xFF, bytes[0]);
        EXPECT_EQ(0xD9, bytes.back());   // the encoded bytes and nothing after them
        CDibBitmap back;
        ASSERT_TRUE(back.LoadFromMemory(bytes));
        EXPECT_EQ(24, back.GetBitsPerPixel());
    }
    ASSERT_TRUE(dib.SaveToMemory(bytes, KIT_FORMAT_PSD, 0));
    CDibBitmap back;
    ASSERT_TRUE(back.LoadFromMemory(bytes));
    EXPECT_EQ(32, back.GetBitsPerPixel());
    EXPECT_EQ(dib.GetPixelColor(0, 0), back.GetPixelColor(0, 0));
    // An unknown format fails and clears the vector, so the PSD bytes from the call before cannot
    // be taken for a result.
    EXPECT_FALSE(dib.SaveToMemory(bytes, 99, 0));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(back.LoadFromMemory(std::vector<BYTE>{1, 2, 3}));
    EXPECT_TRUE(back.IsEmpty());
}

TEST(CDibBitmapKit, KitBitmapsBecomeEngineImagesTopRowFirst)
{
    CDibBitmap dib;
    MakeGradient(dib, 3, 2, 24);
    KITBITMAP kit;
    ASSERT_EQ(KIT_SUCCESS, dib.WrapInKitBitmap(kit));
    CRgbaImage img;
    ASSERT_TRUE(KitBitmapToRgbaImage(img, kit));
    EXPECT_EQ((RgbaPixel{21, 22, 77, 255}), Rgba(img, 2, 1));
    // The conversion also sets the processing and selection rectangles to the whole 3x2 picture.
    EXPECT_EQ(3, img.m_rcProcess.right);
    EXPECT_EQ(2, img.m_rcSelection.bottom);

    // The mask is a single pixel for a 3x2 picture. Being white, it lets the second picture
    // replace the first, so the mixed pixel is white with full alpha.
    CDibBitmap second(3, 2, 24), mask(1, 1, 24);
    second.Fill(RGB(255, 255, 255), 0);
    mask.Fill(RGB(255, 255, 255), 0);
    KITBITMAP k2, km;
    second.WrapInKitBitmap(k2);
    mask.WrapInKitBitmap(km);
    ASSERT_TRUE(MixThroughMask(kit, k2, km));
    EXPECT_EQ(0xFFFFFFFFu, KitReadPixel(kit, kit.Row(0), 0));
    EXPECT_EQ(RGB(1, 2, 77), dib.GetPixelColor(0, 0));   // the wrapped bitmap is left alone
}

}  // namespace
