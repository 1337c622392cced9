#include "canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Every pixel of the canvas black where `inside` holds and white elsewhere.
void ExpectPainted(const Canvas& c, int width, int height, const std::function<bool(int, int)>& inside)
{
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (c.At(x, y) != (inside(x, y) ? kBlack : kWhite) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
}

}  // namespace

// FillRgn with the brush given and PaintRgn with the one selected paint exactly the region's
// pixels, whatever pen is selected.
TEST(RegionFills, FillAndPaintCoverExactlyTheRegion)
{
    struct Case { const char* name; bool elliptic; };
    for (const Case& k : {Case{"rectangle", false}, Case{"ellipse", true}}) {
        SCOPED_TRACE(k.name);
        CRgn region;
        if (k.elliptic) region.CreateEllipticRgn(3, 2, 27, 19);
        else region.CreateRectRgn(3, 2, 27, 19);
        const auto inside = [&](int x, int y) { return region.PtInRegion(x, y) != FALSE; };
        ASSERT_TRUE(inside(15, 10));
        ASSERT_EQ(inside(3, 2), !k.elliptic);

        CBrush black(kBlack);
        CPen red(PS_SOLID, 3, RGB(255, 0, 0));
        Canvas filled(32, 24);
        filled.dc.SelectObject(&red);
        EXPECT_TRUE(filled.dc.FillRgn(&region, &black));
        ExpectPainted(filled, 32, 24, inside);
        EXPECT_EQ(filled.dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));  // the selection is kept

        Canvas painted(32, 24);
        painted.dc.SelectObject(&red);
        painted.dc.SelectObject(&black);
        EXPECT_TRUE(painted.dc.PaintRgn(&region));
        ExpectPainted(painted, 32, 24, inside);
    }
}

// The border lies inside the region's edge, width across and height high; what lies further in
// is left as it was.
TEST(RegionFills, FrameLeavesTheInteriorUntouched)
{
    CBrush black(kBlack);
    Canvas rect(20, 16);
    CRgn box;
    box.CreateRectRgn(2, 2, 14, 12);
    EXPECT_TRUE(rect.dc.FrameRgn(&box, &black, 2, 3));
    ExpectPainted(rect, 20, 16, [](int x, int y) {
        const bool inBox = x >= 2 && x < 14 && y >= 2 && y < 12;
        const bool inInterior = x >= 4 && x < 12 && y >= 5 && y < 9;
        return inBox && !inInterior;
    });

    // An ellipse: a pixel belongs to the border unless it stays in the region when moved by
    // the frame's size along either axis.
    Canvas oval(40, 30);
    CRgn ellipse;
    ellipse.CreateEllipticRgn(2, 2, 38, 28);
    EXPECT_TRUE(oval.dc.FrameRgn(&ellipse, &black, -3, 2));  // the sign of a size is ignored
    const auto in = [&](int x, int y) { return ellipse.PtInRegion(x, y) != FALSE; };
    ExpectPainted(oval, 40, 30, [&](int x, int y) {
        return in(x, y) && !(in(x - 3, y) && in(x + 3, y) && in(x, y - 2) && in(x, y + 2));
    });
    EXPECT_EQ(oval.At(20, 15), kWhite);
    EXPECT_EQ(oval.At(20, 3), kBlack);
}

// Regions and frame sizes are logical; the clip holds.
TEST(RegionFills, MappedAndClipped)
{
    Canvas c(24, 20);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(2, 2);
    c.dc.SetViewportOrg(4, 2);
    c.dc.IntersectClipRect(0, 0, 3, 20);  // device x 4..9
    CRgn region;
    region.CreateRectRgn(1, 1, 4, 3);  // device (6, 4)-(12, 8)
    CBrush black(kBlack);
    c.dc.FillRgn(&region, &black);
    ExpectPainted(c, 24, 20, [](int x, int y) { return x >= 6 && x < 10 && y >= 4 && y < 8; });

    Canvas f(24, 20);
    f.dc.SetMapMode(MM_ANISOTROPIC);
    f.dc.SetWindowExt(1, 1);
    f.dc.SetViewportExt(2, 2);
    CRgn square;
    square.CreateRectRgn(1, 1, 9, 9);  // device (2, 2)-(18, 18)
    f.dc.FrameRgn(&square, &black, 1, 2);
    ExpectPainted(f, 24, 20, [](int x, int y) {
        return x >= 2 && x < 18 && y >= 2 && y < 18 && !(x >= 4 && x < 16 && y >= 6 && y < 14);
    });
}

// Unlike rectangle fills, region fills mix with the surface; an open path neither takes them
// in nor stops them.
TEST(RegionFills, MixModeAppliesAndOpenPathIsLeftAlone)
{
    Canvas c(16, 8);
    CRgn region;
    region.CreateRectRgn(2, 2, 6, 6);
    CBrush grey(RGB(0x40, 0x80, 0xC0));
    c.dc.SelectObject(&grey);
    c.dc.SetROP2(R2_NOT);
    c.dc.BeginPath();
    EXPECT_TRUE(c.dc.PaintRgn(&region));
    c.dc.EndPath();
    EXPECT_EQ(c.At(3, 3), kBlack);  // white inverted
    EXPECT_EQ(c.At(6, 3), kWhite);
    EXPECT_EQ(c.dc.GetPath(nullptr, nullptr, 0), 0);

    const RECT r{8, 2, 12, 6};
    c.dc.FillRect(&r, &grey);
    EXPECT_EQ(c.At(9, 3), RGB(0x40, 0x80, 0xC0));
}
