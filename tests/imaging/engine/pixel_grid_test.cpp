/*
 * Pins down the size, sharing and rectangle rules of the pixel grids with pictures of a few
 * pixels. The cases go from an empty image through resizing and copying to the two rectangles and
 * the alpha mask. Several rest on copies being handles to one counted pixel array, while size, tag
 * and rectangles are held by each handle.
 */
#include "imaging/engine/pixel_grid.h"

#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const RECT& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

TEST(CRgbaImage, StartsEmptyWithoutProcessingRect)
{
    CRgbaImage img;
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(0, img.GetWidth());
    EXPECT_EQ(0, img.GetHeight());
    EXPECT_EQ(0, img.m_nTag);
    EXPECT_EQ(-1, img.m_rcProcess.left);
    EXPECT_FALSE(img.HasProcessingRect());
}

TEST(CRgbaImage, ResizeGivesOpaqueBlackAndKeepsRectsAndTag)
{
    CRgbaImage img;
    img.m_nTag = 7;
    ASSERT_TRUE(img.Resize(3, 2));
    // The arguments are two x values, then two y values: 0, 2, 0, 1 gives left 0, top 0, right 2,
    // bottom 1.
    img.SetProcessingRect(0, 2, 0, 1);
    ASSERT_TRUE(img.Resize(4, 5));
    EXPECT_EQ(4, img.GetWidth());
    EXPECT_EQ(5, img.GetHeight());
    EXPECT_EQ(20u, img.GetPixelCount());
    EXPECT_EQ(7, img.m_nTag);
    ExpectRect(img.m_rcProcess, 0, 0, 2, 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ((RgbaPixel{0, 0, 0, 255}), *img.PixelAt(x, y));
    // Rows lie end to end without padding: (3, 2) in a width of 4 is element 2 * 4 + 3 = 11.
    EXPECT_EQ(img.PixelAt(0, 0) + 2 * 4 + 3, img.PixelAt(3, 2));
}

TEST(CRgbaImage, ResizeToNothingOrTooMuchLeavesZeroByZero)
{
    CRgbaImage img;
    ASSERT_TRUE(img.Resize(2, 2));
    // Asking for nothing counts as success, unlike the refused sizes below, though each ends at 0
    // x 0.
    EXPECT_TRUE(img.Resize(0, 0));
    EXPECT_TRUE(img.IsEmpty());
    ASSERT_TRUE(img.Resize(2, 2));
    EXPECT_FALSE(img.Resize(100000, 100000));   // more pixels than a 32-bit count holds
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(0, img.GetWidth());
    EXPECT_EQ(0, img.GetHeight());
    EXPECT_FALSE(img.Resize(-3, 4));
    EXPECT_EQ(0, img.GetWidth());
}

TEST(CRgbaImage, CopiesWriteIntoTheSamePixels)
{
    CRgbaImage a;
    ASSERT_TRUE(a.Resize(2, 2));
    a.m_nTag = 5;
    a.SetSelectionRect(0, 0, 1, 1);
    CRgbaImage b(a);
    b.PixelAt(1, 1)->r = 200;
    EXPECT_EQ(200, a.PixelAt(1, 1)->r);
    EXPECT_EQ(5, b.m_nTag);
    CRgbaImage c;
    ASSERT_TRUE(c.Resize(9, 9));
    // The 9 x 9 array of c gives way to the shared 2 x 2 one, so a, b and c make three references.
    c = a;
    EXPECT_EQ(2, c.GetWidth());
    EXPECT_EQ(a.GetBits(), c.GetBits());
    ExpectRect(c.m_rcSelection, 0, 0, 1, 1);
    EXPECT_EQ(3, a.m_pixels.GetRefCount());
    // Freeing one handle leaves the pixels to b and c; the 200 written through b is still there.
    a.Free();
    EXPECT_EQ(0, a.GetWidth());
    EXPECT_EQ(200, c.PixelAt(1, 1)->r);
    EXPECT_EQ(2, c.m_pixels.GetRefCount());
}

TEST(CRgbaImage, ProcessingRectIsNormalisedAndClipped)
{
    CRgbaImage img;
    ASSERT_TRUE(img.Resize(9, 20));
    // x runs from 2 to 10 and is cut to the width 9; y runs from 3 to 8 once swapped.
    img.SetProcessingRect(10, 2, 8, 3);
    ExpectRect(img.m_rcProcess, 2, 3, 9, 8);
    img.SetProcessingRect(-5, 4, 30, 1);
    ExpectRect(img.m_rcProcess, 0, 1, 4, 20);
    // x lies wholly outside, so the rectangle collapses to zeros although y from 1 to 2 would fit.
    img.SetProcessingRect(50, 60, 1, 2);
    ExpectRect(img.m_rcProcess, 0, 0, 0, 0);
}

TEST(CRgbaImage, SelectionRectTakesOriginAndSize)
{
    CRgbaImage img;
    ASSERT_TRUE(img.Resize(10, 10));
    // A negative width reaches to the left, from 8 - 3 = 5 up to 8. Downward 7 + 5 = 12 is cut to
    // 10.
    EXPECT_TRUE(img.SetSelectionRect(8, 7, -3, 5));
    ExpectRect(img.m_rcSelection, 5, 7, 8, 10);
    EXPECT_FALSE(img.SetSelectionRect(12, 0, 3, 3));
    ExpectRect(img.m_rcSelection, 0, 0, 0, 0);
}

TEST(CRgbaImage, AssignPixelsSharesAndMarksTheImage)
{
    CPixelGrid<RgbaPixel> grid;
    ASSERT_TRUE(grid.Resize(3, 1));
    CRgbaImage img;
    img.m_nTag = 1;
    img.m_nRowOrientation = 42;
    img.SetSelectionRect(0, 0, 0, 0);
    img.AssignPixels(grid);
    EXPECT_EQ(grid.GetBits(), img.GetBits());
    EXPECT_EQ(3, img.GetWidth());
    EXPECT_EQ(24, img.m_nTag);
    EXPECT_EQ(-1, img.m_rcProcess.left);
    EXPECT_EQ(42, img.m_nRowOrientation);
}

TEST(CRgbaImage, AlphaMaskRoundTripsAndRefusesASmallerMask)
{
    CRgbaImage img;
    ASSERT_TRUE(img.Resize(3, 2));
    for (int i = 0; i < 6; ++i)
        img.GetBits()[i].a = static_cast<std::uint8_t>(i * 40);
    CMaskImage mask = img.GetAlphaMask();
    ASSERT_EQ(3, mask.GetWidth());
    ASSERT_EQ(2, mask.GetHeight());
    EXPECT_EQ(3, mask.m_nTag);
    EXPECT_EQ(-1, mask.m_rcProcess.left);
    EXPECT_EQ(200, *mask.PixelAt(2, 1));
    // Wiped to 255 first, so that the 80 below (index 2, 2 * 40) can come from nowhere but the
    // mask.
    for (int i = 0; i < 6; ++i)
        img.GetBits()[i].a = 255;
    EXPECT_TRUE(img.SetAlphaFromMask(mask));
    EXPECT_EQ(80, img.PixelAt(2, 0)->a);

    CMaskImage small;
    ASSERT_TRUE(small.Resize(2, 2));
    // Two columns cannot cover three: the call refuses and leaves the alphas as they were.
    EXPECT_FALSE(img.SetAlphaFromMask(small));
    EXPECT_EQ(80, img.PixelAt(2, 0)->a);
}

}  // namespace
