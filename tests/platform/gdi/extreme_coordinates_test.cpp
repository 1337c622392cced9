// Coordinates at the ends of the 32-bit range, as damaged metafiles and drawings give them:
// positions and clips stop at the range's ends instead of wrapping to the other end.
#include "canvas.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ExtremeCoordinates, TextAdvanceNearTheEndOfTheRangeStopsThere)
{
    Canvas c(40, 20);
    c.dc.SetTextAlign(TA_UPDATECP);
    c.dc.MoveTo(INT_MAX - 10, 5);
    const int dx[4] = {INT_MAX / 4, INT_MAX / 4, INT_MAX / 4, INT_MAX / 4};
    c.dc.ExtTextOut(0, 0, 0, nullptr, "Clip", 4, dx);
    EXPECT_EQ(INT_MAX, c.dc.GetCurrentPosition().x);
}

TEST(ExtremeCoordinates, ClipOffsetsBeyondTheRangeLeaveNothingVisible)
{
    Canvas c(40, 20);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(4, 4);   // the offset is scaled to device pixels past the range
    c.dc.IntersectClipRect(0, 0, 5, 5);
    c.dc.OffsetClipRgn(INT_MAX / 2, INT_MIN / 2);
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(NULLREGION, c.dc.GetClipBox(&box));
}

TEST(ExtremeCoordinates, RectanglesGrowAndMoveToTheEndsOfTheRange)
{
    CRect r(INT_MIN + 5, -10, INT_MAX - 5, 10);
    r.InflateRect(100, 100);
    EXPECT_EQ(CRect(INT_MIN, -110, INT_MAX, 110), r);
    r.OffsetRect(INT_MIN, INT_MAX);
    EXPECT_EQ(CRect(INT_MIN, INT_MAX - 110, -1, INT_MAX), r);
    r.DeflateRect(INT_MIN, INT_MIN);   // grows by the largest amount there is
    EXPECT_EQ(CRect(INT_MIN, -110, INT_MAX - 1, INT_MAX), r);
}

// Found by fuzzing the metafile reader: text placed far off, scaled past the range, gave a
// device box whose conversion to int was undefined (the sanitizers' float-cast check).
TEST(ExtremeCoordinates, TextFarOffIsDrawnWithoutLeavingTheRange)
{
    Canvas c(40, 20);
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(4, 4);
    const RECT opaque{INT_MAX / 2, INT_MAX / 2, INT_MAX / 2 + 10, INT_MAX / 2 + 10};
    c.dc.ExtTextOut(INT_MAX / 2, INT_MIN / 2, ETO_OPAQUE, &opaque, "Clip", 4);
    EXPECT_EQ(RGB(255, 255, 255), c.At(20, 10));   // nothing of it lands on the bitmap
    c.dc.TextOut(INT_MIN / 2, INT_MAX / 2, "Clip");
    EXPECT_EQ(RGB(255, 255, 255), c.At(20, 10));
}
