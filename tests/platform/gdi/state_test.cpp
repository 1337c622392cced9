/*
 * Checks the state a CDC carries between calls: its mapping between logical and device units, its
 * stack of saved states and its selected objects. Mapping is tested by converting points directly
 * and by looking at pixels on a Canvas. The order of calls matters, since extents take effect only
 * in a mode that lets them change, and a restore undoes just what was set after the matching save.
 */
#include "canvas.h"

#include <gtest/gtest.h>

TEST(Mapping, AnisotropicMapsBothWays)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(300, 150);
    dc.SetWindowOrg(10, 20);
    dc.SetViewportOrg(5, 7);
    // With the window origin taken off, x is (110 - 10) * 300 / 100 + 5 = 305 and y is (120 - 20)
    // * 150 / 100 + 7 = 157.
    POINT p{110, 120};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 305);
    EXPECT_EQ(p.y, 157);
    dc.DPtoLP(&p);
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.y, 120);
    // A size is scaled but not shifted: the origins play no part, so 10 by 10 becomes 30 by 15.
    SIZE s{10, 10};
    dc.LPtoDP(&s);
    EXPECT_EQ(s.cx, 30);
    EXPECT_EQ(s.cy, 15);
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_ANISOTROPIC);
    // Extents are fixed in the text mode.
    EXPECT_EQ(dc.SetWindowExt(5, 5), CSize(1, 1));
    // Back in MM_TEXT the scale is one to one, yet both origins set earlier still apply.
    p = POINT{3, 4};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 3 - 10 + 5);
}

TEST(Mapping, HundredthsOfAnInchOnTheDevice)
{
    Canvas c(200, 100);
    c.dc.SetDeviceCaps(LOGPIXELSX, 200);
    c.dc.SetDeviceCaps(LOGPIXELSY, 200);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(100, 100);
    // 200 device units for 100 logical ones: everything below is doubled.
    c.dc.SetViewportExt(c.dc.GetDeviceCaps(LOGPIXELSX), c.dc.GetDeviceCaps(LOGPIXELSY));
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.Rectangle(10, 10, 50, 30);  // device 20,20 .. 100,60 less one
    EXPECT_EQ(c.At(20, 20), RGB(0, 0, 0));
    EXPECT_EQ(c.At(98, 58), RGB(0, 0, 0));
    EXPECT_EQ(c.At(19, 20), RGB(255, 255, 255));
    EXPECT_EQ(c.At(100, 40), RGB(255, 255, 255));
    // A pen width in logical units grows with the mapping.
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    c.dc.MoveTo(60, 10);
    c.dc.LineTo(60, 40);
    // Two logical units make a pen 4 pixels wide around x = 120, covering 118 to 121; unscaled it
    // would miss both pixels.
    EXPECT_EQ(c.At(119, 40), RGB(0, 0, 0));
    EXPECT_EQ(c.At(121, 40), RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetDeviceCaps(HORZRES), 200);
    c.dc.SetDeviceCaps(PHYSICALOFFSETX, 50);
    EXPECT_EQ(c.dc.GetDeviceCaps(PHYSICALOFFSETX), 50);
}

TEST(Mapping, MetricModeRunsUpwards)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetDeviceCaps(LOGPIXELSX, 254);
    dc.SetDeviceCaps(LOGPIXELSY, 254);
    dc.SetMapMode(MM_LOMETRIC);
    // At 254 dots an inch a tenth of a millimetre is one pixel, and y changes sign because device
    // rows run downwards.
    POINT p{100, 100};  // 10 mm right, 10 mm up
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, -100);
}

TEST(SavedState, RestoreBringsBackObjectsModesAndMapping)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    dc.SelectObject(&red);
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&blue);
    dc.SelectStockObject(NULL_PEN);
    dc.SetROP2(R2_XORPEN);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(9, 9);
    dc.SaveDC();
    dc.SetTextColor(RGB(1, 2, 3));
    // A positive level names a saved state counted from the bottom, so going back to 1 discards
    // the second save too.
    EXPECT_TRUE(dc.RestoreDC(level));  // pops both
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_FALSE(dc.RestoreDC(-1));  // nothing left
}

TEST(SavedState, DeletedPenLeavesItsCopySelected)
{
    Canvas c(10, 4);
    {
        CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
        // The pen is destroyed at the end of this block while still selected; the line drawn
        // afterwards must still come out green.
        c.dc.SelectObject(&pen);
    }
    c.dc.MoveTo(0, 1);
    c.dc.LineTo(10, 1);
    EXPECT_EQ(c.At(5, 1), RGB(0, 255, 0));
}

TEST(StockObjects, SelectStockReturnsThePrevious)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBrush b(RGB(1, 1, 1));
    dc.SelectObject(&b);
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), &b);
    EXPECT_EQ(dc.GetBrushLog().lbStyle, static_cast<UINT>(BS_NULL));
    EXPECT_FALSE(GetStockObject(NULL_BRUSH)->DeleteObject());
    // Index 9 lies in the range of stock objects but names none.
    EXPECT_EQ(GetStockObject(9), nullptr);
    CPen uncreated;
    EXPECT_EQ(dc.SelectObject(&uncreated), nullptr);
}
