/*
 * Pictures are drawn into the memory DC of a second bitmap, whose pixels are then read back to
 * check placement, scaling and blending. Canvas fitting is checked on the bitmap itself. Loading
 * and pasting run against in-memory fakes, which are installed through a setter that returns the
 * former object, and that object is put back once the checks are done.
 */
#include "dib_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

void ExpectRect(const RECT& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

// Gives the largest difference among the three channels, so one limit covers them all.
int Near(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

TEST(CDibBitmapDraw, FitRectCentresTheScaledPicture)
{
    CDibBitmap dib(200, 100, 24);
    // The picture is halved to 100 by 50, which leaves 25 rows above and 25 below.
    ExpectRect(dib.FitRect(RECT{0, 0, 100, 100}, FALSE), 0, 25, 100, 75);
    ExpectRect(dib.FitRect(RECT{5, 5, 205, 105}, FALSE), 5, 5, 205, 105);
    // TRUE fits the picture with its sides swapped: 100 by 200 becomes 50 by 100, centred between
    // 25 and 75.
    ExpectRect(dib.FitRect(RECT{0, 0, 100, 100}, TRUE), 25, 0, 75, 100);
}

TEST(CDibBitmapDraw, OpaqueDrawingCopiesOrStretchesThePixels)
{
    CDibBitmap picture;
    MakeGradient(picture, 3, 2, 24);
    CDibBitmap target(8, 6, 24);
    target.Fill(RGB(0, 0, 0), 0);
    HDC dc = target.GetMemoryDC();
    ASSERT_NE(nullptr, dc);
    // The rectangle is 3 by 2, the size of the picture, so pixels must arrive unchanged, moved by
    // (2, 1).
    ASSERT_TRUE(picture.Draw(dc, RECT{2, 1, 5, 3}, 255, FALSE));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.GetPixelColor(x, y), target.GetPixelColor(x + 2, y + 1)) << x << "," << y;
    EXPECT_EQ(RGB(0, 0, 0), target.GetPixelColor(1, 1));

    // At twice the size each source pixel covers a 2 by 2 block, so (5, 3) comes from (2, 1) and
    // (1, 1) from (0, 0), with no mixing of neighbours.
    ASSERT_TRUE(picture.Draw(dc, RECT{0, 0, 6, 4}, 255, FALSE));
    EXPECT_EQ(picture.GetPixelColor(2, 1), target.GetPixelColor(5, 3));
    EXPECT_EQ(picture.GetPixelColor(0, 0), target.GetPixelColor(1, 1));
    target.ReleaseMemoryDC();
}

TEST(CDibBitmapDraw, ConstantAndPerPixelAlphaBlend)
{
    CDibBitmap white(2, 2, 24);
    white.Fill(RGB(255, 255, 255), 0);
    CDibBitmap target(2, 2, 24);
    target.Fill(RGB(0, 0, 0), 0);
    HDC dc = target.GetMemoryDC();
    ASSERT_TRUE(white.Draw(dc, RECT{0, 0, 2, 2}, 128, FALSE));
    // White at 128 of 255 over black gives 128; a difference of one is allowed for rounding.
    EXPECT_LE(Near(RGB(128, 128, 128), target.GetPixelColor(1, 1)), 1);
    target.ReleaseMemoryDC();

    CDibBitmap picture(2, 1, 32);
    // Both pixels have the same colour and differ only in alpha, so the second would show on the
    // page if alpha were ignored.
    CRgbaImage img;
    img.Resize(2, 1);
    *img.PixelAt(0, 0) = {200, 10, 20, 255};
    *img.PixelAt(1, 0) = {200, 10, 20, 0};
    ASSERT_TRUE(picture.FromRgbaImage(img, 32));
    CDibBitmap page(2, 1, 24);
    page.Fill(RGB(0, 0, 250), 0);
    dc = page.GetMemoryDC();
    ASSERT_TRUE(picture.Draw(dc, RECT{0, 0, 2, 1}, 255, FALSE));
    EXPECT_EQ(RGB(200, 10, 20), page.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(0, 0, 250), page.GetPixelColor(1, 0));

    // The page is refilled before each way of drawing, while its DC stays in use, so no earlier
    // result can satisfy a later check.
    page.Fill(RGB(0, 0, 250), 0);
    // Only the alpha comes from the picture; the colour is the one passed in.
    ASSERT_TRUE(picture.DrawSilhouette(dc, RECT{0, 0, 2, 1}, RGB(9, 9, 9), FALSE));
    EXPECT_EQ(RGB(9, 9, 9), page.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(0, 0, 250), page.GetPixelColor(1, 0));

    page.Fill(RGB(0, 0, 250), 0);
    ASSERT_TRUE(picture.DrawComposited(dc, RECT{0, 0, 2, 1}));
    EXPECT_EQ(RGB(200, 10, 20), page.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(0, 0, 250), page.GetPixelColor(1, 0));
    page.ReleaseMemoryDC();
}

TEST(CDibBitmapDraw, CanvasesHoldTheFittedPictureOnTheColour)
{
    CDibBitmap dib(4, 2, 24);
    dib.Fill(RGB(10, 200, 30), 0);
    // The picture doubles to 8 by 4 and takes rows 2 to 5, so (0, 0) lies outside it and (4, 4)
    // inside.
    dib.FitToCanvas(8, 8, RGB(255, 0, 0), FALSE);
    ASSERT_EQ(32, dib.GetBitsPerPixel());
    ASSERT_EQ(8, dib.GetWidth());
    EXPECT_EQ(RGB(255, 0, 0), dib.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(10, 200, 30), dib.GetPixelColor(4, 4));
    CRgbaImage img;
    ASSERT_TRUE(dib.ToRgbaImage(img));
    // Outside the picture the canvas keeps the given colour but is fully transparent.
    EXPECT_EQ(0, Rgba(img, 0, 0).a);

    CDibBitmap opaque(4, 2, 24);
    opaque.Fill(RGB(10, 200, 30), 0);
    opaque.FitToCanvasOpaque(8, 8, RGB(255, 0, 0), TRUE);
    ASSERT_EQ(24, opaque.GetBitsPerPixel());
    EXPECT_EQ(8, opaque.GetHeight());
    EXPECT_EQ(RGB(255, 0, 0), opaque.GetPixelColor(7, 7));
    EXPECT_EQ(RGB(10, 200, 30), opaque.GetPixelColor(4, 4));
}

// Resources and clipboard served from memory.
class FakeResources : public IBitmapResources {
public:
    std::map<std::pair<WORD, std::string>, std::vector<BYTE>> items;
    bool GetResource(WORD id, const char* type, std::vector<BYTE>& bytes) override
    {
        // The type is compared as text, because the key holds a std::string and not the pointer.
        auto it = items.find({id, type});
        if (it == items.end())
            return false;
        bytes = it->second;
        return true;
    }
};

class FakeClipboard : public IDibClipboard {
public:
    std::vector<BYTE> held;
    bool open = false;
    // Opening fails while the clipboard is already open, so a caller that forgets Close is refused
    // the next time.
    bool Open() override { return !open && (open = true); }
    void Close() override { open = false; }
    bool Empty() override { held.clear(); return true; }
    bool SetPackedDib(const std::vector<BYTE>& packed) override { held = packed; return true; }
    bool GetPackedDib(std::vector<BYTE>& packed) override
    {
        packed = held;
        return !held.empty();
    }
};

TEST(CDibBitmapDraw, ResourcesAndTheClipboardArriveAtSixteenBitsOrMore)
{
    FakeResources resources;
    // The fake is a local object, so the former one must be back in place before this test ends.
    IBitmapResources* previous = SetBitmapResources(&resources);
    PackedDib p;
    p.width = 2;
    p.height = 1;
    p.bpp = 8;
    p.clrUsed = 2;
    p.table = {0x00FF8000, 0x000000FF};
    // Index 1 comes first, so the left pixel is blue and the right one orange.
    p.rows = {1, 0, 0, 0};
    resources.items[{7, RT_BITMAP_TYPE}] = p.Bytes();
    CDibBitmap handle;
    MakeGradient(handle, 3, 3, 32);
    std::vector<BYTE> png;
    ASSERT_TRUE(handle.SaveToMemory(png, KIT_FORMAT_PNG, 32));
    resources.items[{8, RT_RCDATA_TYPE}] = png;
    resources.items[{9, "QZDATA"}] = png;

    CDibBitmap dib;
    ASSERT_TRUE(dib.LoadBitmapResource(7));
    EXPECT_EQ(24, dib.GetBitsPerPixel());
    EXPECT_EQ(RGB(0, 0, 255), dib.GetPixelColor(0, 0));
    EXPECT_EQ(RGB(255, 128, 0), dib.GetPixelColor(1, 0));
    // This id is stored only as RT_RCDATA, so the loader has to look beyond the bitmap type. The
    // PNG keeps its 32 bits.
    ASSERT_TRUE(dib.LoadBitmapResource(8));
    EXPECT_EQ(32, dib.GetBitsPerPixel());
    ASSERT_TRUE(dib.LoadCustomResource(9, "QZDATA"));
    EXPECT_FALSE(dib.LoadCustomResource(10, "QZDATA"));
    CRgbaImage img;
    ASSERT_TRUE(LoadBitmapResourceToRgbaImage(7, img));
    // The palette picture carries no alpha, so its pixels come out opaque.
    EXPECT_EQ((RgbaPixel{255, 128, 0, 255}), Rgba(img, 1, 0));
    SetBitmapResources(previous);

    FakeClipboard clipboard;
    IDibClipboard* before = SetDibClipboard(&clipboard);
    CDibBitmap source;
    MakeGradient(source, 3, 2, 24);
    ASSERT_TRUE(source.CopyToClipboard(TRUE));
    CDibBitmap pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    EXPECT_EQ(source.GetPixelColor(2, 1), pasted.GetPixelColor(2, 1));
    // With nothing held, the fake reports failure and the paste must pass that on.
    clipboard.held.clear();
    EXPECT_FALSE(pasted.PasteFromClipboard());
    SetDibClipboard(before);
}

}  // namespace
