/*
 * Checks how CDrawEffect turns its style into GDI pens, brushes and gradient fills. SelectTools
 * puts the pen and brush into a device context and ReleaseTools ends their use, so the calls come
 * in pairs. A gradient isn't a brush: it is painted separately, either into the current path of a
 * DC or over a whole bitmap. Pen and brush are read back from a recording DC, gradients from the
 * pixels of a real bitmap.
 */
#include "document/style/default_styles.h"
#include "document/style/draw_effect.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

namespace {

// A scale is given as a ratio, cx over cy, so this one leaves sizes unchanged.
const SIZE kOne{1, 1};

// A 40 x 20 24-bit canvas with a rectangle path over all of it.
void PathOverAll(CDC* dc)
{
    // GDI can use a path only once EndPath has closed the bracket opened by BeginPath.
    dc->BeginPath();
    dc->MoveTo(0, 0);
    dc->LineTo(40, 0);
    dc->LineTo(40, 20);
    dc->LineTo(0, 20);
    dc->CloseFigure();
    dc->EndPath();
}

// The limits leave room for blending, since a pixel near the end of a gradient is not quite the
// pure colour.
bool IsReddish(COLORREF c) { return GetRValue(c) > 200 && GetBValue(c) < 60; }
bool IsBluish(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60; }

} // namespace

TEST(CDrawEffectTools, PenAndBrushFromTheStyle)
{
    // The effect copies the global defaults when it is constructed, so they are reset first.
    ResetDefaultStyles();
    CRecordingDC dc;
    CDrawEffect e;
    e.m_nFillType = FILL_SOLID;
    e.m_crFill1 = RGB(1, 2, 3);
    e.m_nFrameWidth = 1;
    e.m_crFrame = RGB(4, 5, 6);
    const SIZE quarter{1, 4};
    e.SelectTools(&dc, &quarter, &kOne);
    // 1 x 1 / 4 rounds to 0: still one pixel.
    EXPECT_EQ(1, dc.GetPenLog().lopnWidth.x);
    EXPECT_EQ(RGB(4, 5, 6), dc.GetPenLog().lopnColor);
    EXPECT_EQ(UINT(BS_SOLID), dc.GetBrushLog().lbStyle);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetBrushLog().lbColor);
    e.ReleaseTools(&dc);
    EXPECT_EQ(UINT(PS_SOLID), dc.GetPenLog().lopnStyle); // the DC's own black pen again
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPenLog().lopnColor);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetBrushLog().lbColor);

    const SIZE three{3, 1};
    e.m_nFrameWidth = 2;
    e.SelectTools(&dc, &three, &kOne);
    // Width 2 times 3 / 1 is 6.
    EXPECT_EQ(6, dc.GetPenLog().lopnWidth.x);
    e.ReleaseTools(&dc);
}

TEST(CDrawEffectTools, GradientAndNoFrameSelectStockObjectsThatStay)
{
    CRecordingDC dc;
    CDrawEffect e;
    e.m_nFillType = FILL_GRADIENT;
    e.m_nFrameWidth = 0;
    e.SelectTools(&dc, &kOne, &kOne);
    EXPECT_EQ(UINT(PS_NULL), dc.GetPenLog().lopnStyle);
    EXPECT_EQ(UINT(BS_NULL), dc.GetBrushLog().lbStyle);
    // Unlike the created pen and brush above, the null stock objects stay selected after the
    // release.
    e.ReleaseTools(&dc);
    EXPECT_EQ(UINT(PS_NULL), dc.GetPenLog().lopnStyle);
    EXPECT_EQ(UINT(BS_NULL), dc.GetBrushLog().lbStyle);
}

TEST(CDrawEffectTools, GradientFillPathColoursAndReverse)
{
    // Reversing swaps the colours only for the horizontal direction; a vertical gradient keeps the
    // first colour at the top.
    struct Case {
        int direction;
        BOOL reverse;
        bool redFirst; // red at the left (horizontal) or at the top (vertical)
    } cases[] = {{0, FALSE, true}, {0, TRUE, false}, {1, FALSE, true}, {1, TRUE, true}};
    for (const Case& c : cases) {
        CDibBitmap dib(40, 20, 24);
        CDC* dc = dib.GetMemoryDC();
        ASSERT_NE(nullptr, dc);
        CDrawEffect e;
        e.m_crFill1 = RGB(255, 0, 0);
        e.m_crFill2 = RGB(0, 0, 255);
        e.m_nGradientDirection = c.direction;
        // Without a frame no pen line can cover the pixels read near the edges.
        e.m_nFrameWidth = 0;
        e.SelectTools(dc, &kOne, &kOne);
        PathOverAll(dc);
        const POINT corners[4] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
        e.GradientFillPath(dc, corners, c.reverse);
        e.ReleaseTools(dc);
        // The samples lie one pixel inside each end: columns 1 and 38 of 40, or rows 1 and 18 of
        // 20.
        const COLORREF start = c.direction == 0 ? dc->GetPixel(1, 10) : dc->GetPixel(20, 1);
        const COLORREF end = c.direction == 0 ? dc->GetPixel(38, 10) : dc->GetPixel(20, 18);
        EXPECT_EQ(c.redFirst, IsReddish(start)) << c.direction << c.reverse;
        EXPECT_EQ(c.redFirst, IsBluish(end)) << c.direction << c.reverse;
        dib.ReleaseMemoryDC();
    }
}

TEST(CDrawEffectTools, GradientFillBitmapFillsTheWholeBitmap)
{
    CDibBitmap dib(40, 20, 24);
    CDrawEffect e;
    e.m_crFill1 = RGB(255, 0, 0);
    e.m_crFill2 = RGB(0, 0, 255);
    e.m_nGradientDirection = GRADIENT_HORIZONTAL;
    ASSERT_TRUE(e.GradientFillBitmap(TRUE, &dib));
    CDC* dc = dib.GetMemoryDC();
    // TRUE puts the second colour first, and the fill reaches the outermost columns, 0 and 39.
    EXPECT_TRUE(IsBluish(dc->GetPixel(0, 10)));
    EXPECT_TRUE(IsReddish(dc->GetPixel(39, 10)));
    dib.ReleaseMemoryDC();
}
