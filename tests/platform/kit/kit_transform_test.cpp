#include "kit_fixtures.h"
#include "platform/kit/kit_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(KitTransform, ResizeGivesExactlyTheAskedSize)
{
    for (int flags : {KIT_RESIZE_SMOOTH, KIT_RESIZE_PLAIN}) {
        KITBITMAP kit = MakeGradient(7, 5);
        ASSERT_EQ(KIT_SUCCESS, KitResize(kit, 13, 3, flags));
        EXPECT_EQ(13, kit.Width);
        EXPECT_EQ(3, kit.Height);
        EXPECT_EQ(24, kit.BitsPerPixel);
        EXPECT_EQ(40, kit.BytesPerLine);
    }
    KITBITMAP kit = MakeGradient(4, 4);
    ASSERT_EQ(KIT_SUCCESS, KitResize(kit, 8, 8, KIT_RESIZE_PLAIN));
    EXPECT_EQ(PixelAt(MakeGradient(4, 4), 3, 3), PixelAt(kit, 7, 7));   // sampled, not blended
    EXPECT_EQ(KIT_FAILURE, KitResize(kit, 0, 8, KIT_RESIZE_PLAIN));
}

TEST(KitTransform, RotateGrowsOrKeepsTheSizeAndFillsTheCorners)
{
    KITBITMAP kit = MakeGradient(6, 4);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(kit, 9000, KIT_ROTATE_GROW, RGB(0, 0, 255)));
    EXPECT_EQ(4, kit.Width);
    EXPECT_EQ(6, kit.Height);
    // Clockwise: the old bottom-left corner comes to the top-left.
    EXPECT_EQ(PixelAt(MakeGradient(6, 4), 0, 3), PixelAt(kit, 0, 0));

    kit = MakeGradient(40, 40);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(kit, 4500, KIT_ROTATE_KEEP_SIZE, RGB(0, 0, 255)));
    EXPECT_EQ(40, kit.Width);
    EXPECT_EQ(40, kit.Height);
    EXPECT_EQ(0xFF0000FFu, PixelAt(kit, 0, 0));
    EXPECT_EQ(0xFF0000FFu, PixelAt(kit, 39, 39));

    kit = MakeGradient(40, 20);
    ASSERT_EQ(KIT_SUCCESS, KitRotate(kit, 3000, KIT_ROTATE_GROW, RGB(255, 255, 255)));
    EXPECT_GT(kit.Width, 40);
    EXPECT_GT(kit.Height, 20);
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(kit, 0, 0));
}

TEST(KitTransform, MirrorFlipAndCropWorkInPlaceAtEveryDepth)
{
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        KITBITMAP grey = MakeGradient(5, 3);
        KITBITMAP kit;
        if (bpp == 1) {
            // Two colours only, so that the palette holds them exactly.
            for (int y = 0; y < 3; ++y) {
                BYTE* row = grey.MutableRow(y);
                for (int x = 0; x < 15; ++x)
                    row[x] = x % 3 == 0 && (x / 3 + y) % 2 ? 255 : 0;
            }
        }
        ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(kit, grey, bpp, KIT_DEPTH_FLAGS));
        const std::uint32_t topLeft = PixelAt(kit, 0, 0);
        const std::uint32_t topRight = PixelAt(kit, 4, 0);
        const std::uint32_t middle = PixelAt(kit, 2, 1);
        ASSERT_EQ(KIT_SUCCESS, KitMirror(kit));
        EXPECT_EQ(topLeft, PixelAt(kit, 4, 0));
        EXPECT_EQ(topRight, PixelAt(kit, 0, 0));
        ASSERT_EQ(KIT_SUCCESS, KitFlip(kit));
        EXPECT_EQ(topLeft, PixelAt(kit, 4, 2));
        ASSERT_EQ(KIT_SUCCESS, KitCrop(kit, 2, 1, 10, 10));   // clipped to 3 x 2
        EXPECT_EQ(3, kit.Width);
        EXPECT_EQ(2, kit.Height);
        EXPECT_EQ(bpp, kit.BitsPerPixel);
        EXPECT_EQ(middle, PixelAt(kit, 0, 0));
        EXPECT_EQ(topLeft, PixelAt(kit, 2, 1));
    }
    KITBITMAP kit = MakeGradient(3, 3);
    EXPECT_EQ(KIT_FAILURE, KitCrop(kit, 5, 0, 2, 2));
    EXPECT_EQ(3, kit.Width);
}

// A picture large enough to be spread over the cores comes out of mirror and flip, whole or
// in a region, as the pixel-by-pixel reflection of what went in, at every whole-byte depth.
TEST(KitTransform, LargeMirrorsAndFlipsMoveEveryPixel)
{
    constexpr int w = 1201, h = 701;
    for (int bpp : {8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        const auto make = [bpp](KITBITMAP& kit) {
            KITBITMAP grey = MakeGradient(w, h);
            ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(kit, grey, bpp, KIT_DEPTH_FLAGS));
            if (bpp >= 24) {  // distinct pixels, so that a misplaced one shows
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) kit.MutableRow(y)[x * (bpp / 8)] = static_cast<BYTE>(x * 7 + y * 13);
            }
        };
        KITBITMAP kit, before;
        make(kit);
        make(before);
        ASSERT_EQ(KIT_SUCCESS, KitMirror(kit));
        ASSERT_EQ(KIT_SUCCESS, KitFlip(kit));
        int wrong = 0;
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; ++x) wrong += PixelAt(kit, x, y) != PixelAt(before, w - 1 - x, h - 1 - y);
        EXPECT_EQ(0, wrong);
        ASSERT_EQ(KIT_SUCCESS, KitFlip(kit));
        ASSERT_EQ(KIT_SUCCESS, KitMirror(kit));
        EXPECT_EQ(0, std::memcmp(kit.Bits(), before.Bits(), before.ImageSize()));
    }
}

// Flips large enough to be spread over the cores, odd and even heights, against a plain swap of
// every row (padding included); a region flip changes its area's bytes only; a bitmap that
// observes a caller's pixels leaves them as they were.
TEST(KitTransform, FlipsSwapEveryRowAsAPlainLoopDoes)
{
    constexpr int w = 2003;
    for (int bpp : {8, 24, 32}) {
        for (int h : {1101, 1100}) {
            SCOPED_TRACE(testing::Message() << bpp << " bits, " << h << " rows");
            KITBITMAP kit;
            ASSERT_TRUE(kit.Allocate(w, h, bpp));
            const std::size_t line = static_cast<std::size_t>(kit.BytesPerLine);
            std::vector<BYTE> before(kit.ImageSize());
            for (std::size_t i = 0; i < before.size(); ++i)
                before[i] = static_cast<BYTE>(i % line * 7 + i / line * 13);
            kit.Observe(before.data());
            const std::vector<BYTE> caller = before;
            ASSERT_EQ(KIT_SUCCESS, KitFlip(kit));
            EXPECT_EQ(caller, before);
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                wrong += std::memcmp(kit.Row(y), before.data() + static_cast<std::size_t>(h - 1 - y) * line, line) != 0;
            EXPECT_EQ(0, wrong);
            if (bpp < 24)
                continue;
            // Kit rows 3 to h - 5, pixels 5 to w - 8: the rest stays.
            const KitRegion region{5, 3, w - 7, h - 4};
            std::vector<BYTE> flipped(kit.Bits(), kit.Bits() + kit.ImageSize());
            ASSERT_EQ(KIT_SUCCESS, KitFlipRegion(kit, &region));
            const std::size_t n = static_cast<std::size_t>(bpp / 8);
            wrong = 0;
            for (int y = 0; y < h; ++y)
                for (std::size_t b = 0; b < line; ++b) {
                    const bool inside = y >= region.top && y < region.bottom && b >= static_cast<std::size_t>(region.left) * n && b < static_cast<std::size_t>(region.right) * n;
                    const int from = inside ? region.top + region.bottom - 1 - y : y;
                    wrong += kit.Row(y)[b] != flipped[static_cast<std::size_t>(from) * line + b];
                }
            EXPECT_EQ(0, wrong);
        }
    }
}

// A region mirror spread over the cores on a bitmap that observes a caller's pixels: the copy
// is made once, the caller's pixels stay, every row of the area is reversed.
TEST(KitTransform, RegionMirrorOfObservedPixelsCopiesThemOnce)
{
    constexpr int w = 1501, h = 900;
    KITBITMAP kit;
    ASSERT_TRUE(kit.Allocate(w, h, 24));
    const std::size_t line = static_cast<std::size_t>(kit.BytesPerLine);
    std::vector<BYTE> pixels(kit.ImageSize());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i % line * 5 + i / line * 3);
    const std::vector<BYTE> caller = pixels;
    kit.Observe(pixels.data());
    const KitRegion region{0, 0, w, h};
    ASSERT_EQ(KIT_SUCCESS, KitMirrorRegion(kit, &region));
    EXPECT_EQ(caller, pixels);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += std::memcmp(kit.Row(y) + 3 * x, caller.data() + y * line + 3 * (w - 1 - x), 3) != 0;
    EXPECT_EQ(0, wrong);
}

}  // namespace
