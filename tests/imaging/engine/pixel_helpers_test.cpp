/*
 * Checks pixel arithmetic, line drawing and block copying against results worked out by hand.
 * Lines are drawn into small black images and turned into text by Picture, so an expected result
 * can be read as a drawing. The copy cases number the source pixels instead, which shows where
 * each one landed.
 */
#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/pixel_helpers.h"

#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Luminance, WeighsTheChannels)
{
    EXPECT_EQ(87, Luminance({255, 0, 0, 255}));
    EXPECT_EQ(127, Luminance({0, 255, 0, 255}));
    EXPECT_EQ(39, Luminance({0, 0, 255, 255}));
    // The single channels add up to 253 but white gives 255, so fractions are not dropped channel
    // by channel. The alpha of 0 has no influence.
    EXPECT_EQ(255, Luminance({255, 255, 255, 0}));
}

TEST(PixelHelpers, AddWrapsAndScaleTruncatesBothOpaque)
{
    // 200 + 100 = 300 wraps to 44. The alphas 3 and 7 are ignored and 255 is stored.
    EXPECT_EQ((RgbaPixel{44, 30, 255, 255}), AddPixels({200, 10, 250, 3}, {100, 20, 5, 7}));
    EXPECT_EQ((RgbaPixel{33, 0, 127, 255}), ScalePixel({67, 1, 255, 9}, 0.5f));
    EXPECT_EQ((RgbaPixel{33, 0, 127, 255}), ScalePixel(0.5f, {67, 1, 255, 9}));
}

// Rows of the image as text: '#' where the pixel was drawn, '.' elsewhere.
std::vector<std::string> Picture(const CRgbaImage& img)
{
    std::vector<std::string> rows;
    for (int y = 0; y < img.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < img.GetWidth(); ++x)
            row += img.PixelAt(x, y)->r == 9 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Red must stay 9, the value Picture looks for; a resized image starts with red 0.
constexpr RgbaPixel kInk{9, 8, 7, 6};

TEST(DrawLine, HorizontalAndVerticalLinesStopBeforeTheEnd)
{
    CRgbaImage img;
    ASSERT_TRUE(img.Resize(9, 4));
    // Given from right to left, but drawn over columns 3 to 6: the larger end, 7, is the one left
    // out.
    DrawLine(img, 7, 1, 3, 1, kInk);
    DrawLine(img, 8, -2, 8, 2, kInk);
    DrawLine(img, 2, 2, 2, 2, kInk);
    DrawLine(img, 20, 0, 20, 3, kInk);
    EXPECT_EQ((std::vector<std::string>{"........#", "...####.#", ".........", "........."}), Picture(img));
    EXPECT_EQ(kInk, *img.PixelAt(3, 1));
}

TEST(DrawLine, SlopedLinesWalkTheLongerAxisAndSkipTheLastTwoRows)
{
    CRgbaImage img;
    ASSERT_TRUE(img.Resize(8, 5));
    DrawLine(img, 8, 4, 0, 0, kInk);   // longer in x: walked from x = 0, y from 0 by 0.5
    EXPECT_EQ((std::vector<std::string>{"##......", "..##....", "....##..", "........", "........"}), Picture(img));

    CRgbaImage tall;
    ASSERT_TRUE(tall.Resize(4, 6));
    // x advances by 3 / 6 = 0.5 a row. Column 2 would be reached in row 4, which is already one of
    // the two skipped rows.
    DrawLine(tall, 0, 0, 3, 6, kInk);   // longer in y: columns 2 and 3 are never touched
    EXPECT_EQ((std::vector<std::string>{"#...", "#...", ".#..", ".#..", "....", "...."}), Picture(tall));
}

TEST(CopyBlock, ClipsToBothGrids)
{
    CRgbaImage src, dst;
    ASSERT_TRUE(src.Resize(4, 3));
    ASSERT_TRUE(dst.Resize(3, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            src.PixelAt(x, y)->r = static_cast<std::uint8_t>(10 * y + x + 1);
    // Source position, target position, then size. Column -1 is cut, so source columns 1 to 3 land
    // on 0 to 2; from row 1 down just two rows fit.
    CopyBlock(src, dst, 0, 0, -1, 1, 4, 4);   // the first source column falls off the left
    std::vector<int> got;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            got.push_back(dst.PixelAt(x, y)->r);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 2, 3, 4, 12, 13, 14}), got);

    CRgbaImage untouched;
    ASSERT_TRUE(untouched.Resize(3, 3));
    CopyBlock(src, untouched, 0, 0, -2, 0, 2, 3);   // w becomes 0
    // Source pixel (3, 2) is the last one, holding 10 * 2 + 3 + 1 = 24.
    CopyBlock(src, untouched, 3, 2, 0, 0, 5, 5);    // one pixel fits
    EXPECT_EQ(24, untouched.PixelAt(0, 0)->r);
    EXPECT_EQ(0, untouched.PixelAt(1, 0)->r);
    EXPECT_EQ(0, untouched.PixelAt(0, 1)->r);
}

}  // namespace
