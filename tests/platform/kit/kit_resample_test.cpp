// The kit's own resizing against GraphicsMagick's on the same pixels, with and without alpha:
// the same filter weights, 16-bit middle picture and rounding give the same bytes, so the
// comparison is exact.
#include "kit_fixtures.h"

#include "platform/kit/kit_magick.h"

#include <magick/api.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Noise with some smooth structure, every byte of every row (padding left clear). At 32 bits
// the alpha holds wholly transparent and wholly opaque stretches between noisy ones.
KITBITMAP Noisy(int width, int height, int depth = 24)
{
    KITBITMAP kit;
    kit.Allocate(width, height, depth);
    const int n = depth / 8;
    std::uint32_t seed = 12345u + width * 31u + height;
    for (int y = 0; y < height; ++y) {
        BYTE* row = kit.MutableRow(y);
        for (int x = 0; x < width * n; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = static_cast<BYTE>((x * 7 + y * 3) / 2 + ((seed >> 16) & 63));
            if (n == 4 && x % 4 == 3) {
                const int band = (x / 4 + y) / 3 % 4;
                row[x] = band == 0 ? 0 : band == 1 ? 255 : static_cast<BYTE>(seed >> 24);
            }
        }
    }
    return kit;
}

struct ResizeArgs {
    int width, height;
    bool smooth;
};

_Image* MagickResize(const _Image* image, void* context, void* exception)
{
    const auto* a = static_cast<const ResizeArgs*>(context);
    auto* e = static_cast<ExceptionInfo*>(exception);
    return a->smooth ? ResizeImage(image, a->width, a->height, TriangleFilter, 1.0, e) : SampleImage(image, a->width, a->height, e);
}

// Largest difference of one byte between two bitmaps of one geometry.
int LargestDifference(const KITBITMAP& a, const KITBITMAP& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.ImageSize(); ++i)
        largest = std::max(largest, std::abs(a.Bits()[i] - b.Bits()[i]));
    return largest;
}

struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
};

class KitResample : public ::testing::TestWithParam<Case> {};

TEST_P(KitResample, GivesGraphicsMagicksPixels)
{
    const Case c = GetParam();
    for (const int depth : {24, 32})
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(testing::Message() << depth << " bits, " << (smooth ? "filtered" : "sampled"));
        KITBITMAP ours = Noisy(c.fromWidth, c.fromHeight, depth);
        KITBITMAP reference = Noisy(c.fromWidth, c.fromHeight, depth);
        ResizeArgs args{c.toWidth, c.toHeight, smooth};
        ASSERT_EQ(KIT_SUCCESS, KitThroughMagick(reference, MagickResize, &args));
        ASSERT_EQ(KIT_SUCCESS, KitResize(ours, c.toWidth, c.toHeight, smooth ? KIT_RESIZE_SMOOTH : KIT_RESIZE_PLAIN));
        ASSERT_EQ(reference.Width, ours.Width);
        ASSERT_EQ(reference.Height, ours.Height);
        ASSERT_EQ(reference.BitsPerPixel, ours.BitsPerPixel);
        EXPECT_EQ(0, LargestDifference(reference, ours));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitResample,
                         ::testing::Values(Case{37, 23, 11, 7},      // smaller both ways
                                           Case{9, 5, 31, 17},       // larger both ways
                                           Case{40, 10, 13, 29},     // narrower and taller
                                           Case{10, 40, 29, 13},     // the other pass first
                                           Case{300, 200, 97, 61},   // many weights a pixel
                                           Case{16, 16, 16, 16},     // unchanged
                                           Case{1, 1, 5, 3},         // one pixel
                                           Case{7, 1, 1, 9}));       // one row to one column

TEST(KitResampleDepths, PaletteAndSixteenBitPicturesComeBackAsThroughGraphicsMagick)
{
    for (const int depth : {8, 16, 32}) {
        SCOPED_TRACE(depth);
        for (const bool smooth : {true, false}) {
            KITBITMAP grey = MakeGradient(13, 9);
            KITBITMAP ours, reference;
            ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(ours, grey, depth, KIT_DEPTH_FLAGS));
            ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(reference, grey, depth, KIT_DEPTH_FLAGS));
            ResizeArgs args{6, 20, smooth};
            ASSERT_EQ(KIT_SUCCESS, KitThroughMagick(reference, MagickResize, &args));
            ASSERT_EQ(KIT_SUCCESS, KitResize(ours, 6, 20, smooth ? KIT_RESIZE_SMOOTH : KIT_RESIZE_PLAIN));
            ASSERT_EQ(reference.BitsPerPixel, ours.BitsPerPixel);
            ASSERT_EQ(reference.ImageSize(), ours.ImageSize());
            EXPECT_EQ(0, LargestDifference(reference, ours));
        }
    }
}

}  // namespace
