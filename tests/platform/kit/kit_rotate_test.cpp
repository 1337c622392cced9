// KitRotate against GraphicsMagick's rotation of the same pixels: the kit's own turns give
// exactly its pixels; a turn that keeps the size keeps it at every angle.
#include "kit_fixtures.h"

#include "platform/kit/kit_magick.h"

#include <magick/api.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Turn {
    double degrees;
};

_Image* MagickRotate(const _Image* image, void* context, void* exception)
{
    auto* source = const_cast<_Image*>(image);
    source->background_color.red = source->background_color.green = 0;
    source->background_color.blue = MaxRGB;
    source->background_color.opacity = OpaqueOpacity;
    return RotateImage(source, static_cast<const Turn*>(context)->degrees, static_cast<ExceptionInfo*>(exception));
}

bool SamePixels(const KITBITMAP& a, const KITBITMAP& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.BitsPerPixel == b.BitsPerPixel && a.ImageSize() == b.ImageSize()
           && std::memcmp(a.Bits(), b.Bits(), a.ImageSize()) == 0;
}

KITBITMAP AtDepth(int width, int height, int depth)
{
    KITBITMAP grey = MakeGradient(width, height);
    KITBITMAP kit;
    EXPECT_EQ(KIT_SUCCESS, KitChangeDepth(kit, grey, depth, KIT_DEPTH_FLAGS));
    return kit;
}

}  // namespace

TEST(KitRotate, QuarterTurnsGiveGraphicsMagicksPixelsAtEveryDepth)
{
    for (const int depth : {8, 16, 24, 32}) {
        for (const int hundredths : {9000, 18000, 27000, -9000, 36000, 0}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, " << hundredths);
            KITBITMAP ours = AtDepth(7, 4, depth);
            KITBITMAP reference = AtDepth(7, 4, depth);
            Turn turn{hundredths / 100.0};
            ASSERT_EQ(KIT_SUCCESS, KitThroughMagick(reference, MagickRotate, &turn));
            ASSERT_EQ(KIT_SUCCESS, KitRotate(ours, hundredths, KIT_ROTATE_GROW, RGB(0, 0, 255)));
            EXPECT_TRUE(SamePixels(reference, ours));
        }
    }
}

// The gradient at 32 bits, its alpha running through wholly transparent, wholly opaque and
// partly transparent pixels.
KITBITMAP WithAlpha(int width, int height)
{
    KITBITMAP kit = AtDepth(width, height, 32);
    for (int y = 0; y < height; ++y) {
        BYTE* row = kit.MutableRow(y);
        for (int x = 0; x < width; ++x) {
            const int band = (x + 2 * y) % 5;
            row[4 * x + 3] = band == 0 ? 0 : band == 1 ? 255 : static_cast<BYTE>(x * 37 + y * 11);
        }
    }
    return kit;
}

TEST(KitRotate, AnyAngleGivesGraphicsMagicksPixels)
{
    // Angles on either side of the eighth turns where the quarter turn taken first changes, and
    // one pixel, wide and tall pictures, with and without alpha.
    for (const bool alpha : {false, true})
    for (const int hundredths : {1000, 4499, 4501, 12345, -17050, 35999})
        for (const auto& [width, height] : {std::pair{7, 5}, {1, 1}, {2, 9}, {61, 83}}) {
            SCOPED_TRACE(testing::Message() << hundredths << " on " << width << "x" << height << (alpha ? " with alpha" : ""));
            KITBITMAP ours = alpha ? WithAlpha(width, height) : MakeGradient(width, height);
            KITBITMAP reference = alpha ? WithAlpha(width, height) : MakeGradient(width, height);
            Turn turn{hundredths / 100.0};
            ASSERT_EQ(KIT_SUCCESS, KitThroughMagick(reference, MagickRotate, &turn));
            ASSERT_EQ(KIT_SUCCESS, KitRotate(ours, hundredths, KIT_ROTATE_GROW, RGB(0, 0, 255)));
            EXPECT_TRUE(SamePixels(reference, ours));
        }
}

TEST(KitRotate, KeepingTheSizeCentresTheTurnedPictureAndFillsWhatItLeaves)
{
    // A wide picture turned a quarter: as tall as before, the sides in the fill colour.
    KITBITMAP kit = MakeGradient(6, 4);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(kit, 9000, KIT_ROTATE_KEEP_SIZE, RGB(0, 0, 255)));
    ASSERT_EQ(6, kit.Width);
    ASSERT_EQ(4, kit.Height);
    KITBITMAP grown = MakeGradient(6, 4);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(grown, 9000, KIT_ROTATE_GROW, RGB(0, 0, 255)));
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(0xFF0000FFu, PixelAt(kit, 0, y));
        EXPECT_EQ(0xFF0000FFu, PixelAt(kit, 5, y));
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(PixelAt(grown, x - 1, y + 1), PixelAt(kit, x, y));
    }

    // Nearly a quarter turn, through GraphicsMagick: still the size it had.
    kit = MakeGradient(40, 10);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(kit, 8000, KIT_ROTATE_KEEP_SIZE, RGB(0, 0, 255)));
    EXPECT_EQ(40, kit.Width);
    EXPECT_EQ(10, kit.Height);

    // A turn that grows both sides keeps the middle of the grown picture, as it always did.
    kit = MakeGradient(30, 20);
    grown = MakeGradient(30, 20);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(kit, 3000, KIT_ROTATE_KEEP_SIZE, RGB(255, 255, 255)));
    ASSERT_EQ(KIT_SUCCESS, KitRotate(grown, 3000, KIT_ROTATE_GROW, RGB(255, 255, 255)));
    ASSERT_EQ(30, kit.Width);
    ASSERT_EQ(20, kit.Height);
    const int left = (grown.Width - 30) / 2;
    const int top = (grown.Height - 20) / 2;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(PixelAt(grown, x + left, y + top), PixelAt(kit, x, y)) << x << "," << y;
}
