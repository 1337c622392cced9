#include "view_fixtures.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

namespace {

// The view painted into a memory DC of its client size; pixels read in window coordinates.
class PaintedView {
public:
    explicit PaintedView(TestView& view) : m_view(view) { Paint(); }
    void Paint()
    {
        m_dc = std::make_unique<CDC>();
        m_bitmap = std::make_unique<CBitmap>();
        ASSERT_TRUE(m_dc->CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap->CreateCompatibleBitmap(m_dc.get(), m_view.client.cx, m_view.client.cy));
        m_dc->SelectObject(m_bitmap.get());
        m_view.OnPrepareDC(m_dc.get());
        m_view.OnDraw(m_dc.get());
    }
    COLORREF At(POINT docPoint) const
    {
        m_view.DocToClientPoint(docPoint, FALSE);
        return m_dc->GetPixel(docPoint);
    }
    COLORREF AtPixel(int x, int y) const { return m_dc->GetPixel(x, y); }

private:
    TestView& m_view;
    std::unique_ptr<CDC> m_dc;
    std::unique_ptr<CBitmap> m_bitmap;
};

class FillHoleScope {
public:
    explicit FillHoleScope(BOOL fill) : m_old(g_bFillDiscHole) { g_bFillDiscHole = fill; }
    ~FillHoleScope() { g_bFillDiscHole = m_old; }

private:
    BOOL m_old;
};

} // namespace

TEST(DrawViewPaint, OnlyTheCurrentPagesObjectsOnTheDesk)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 2);
    AddBox(doc, CRect(100, 100, 300, 300), 0, RGB(200, 0, 0));
    AddBox(doc, CRect(100, 100, 300, 300), 1, RGB(0, 0, 200));
    TestView view(&doc, CSize(600, 400));
    view.OnInitialUpdate();
    PaintedView painted(view);
    EXPECT_EQ(RGB(200, 0, 0), painted.At(CPoint(200, 200)));
    EXPECT_EQ(RGB(255, 255, 255), painted.At(CPoint(500, 200)));
    EXPECT_EQ(kDeskGrey, painted.AtPixel(2, 200)); // left of the fitted page

    view.SetCurrentPage(1);
    painted.Paint();
    EXPECT_EQ(RGB(0, 0, 200), painted.At(CPoint(200, 200)));
}

TEST(DrawViewPaint, DiscPageShowsTheDeskThroughItsHoleUnlessFilled)
{
    CDrawDoc doc;
    MakeDisc(doc.GetPaper());
    doc.m_crBackground = RGB(255, 255, 0);
    TestView view(&doc, CSize(600, 600));
    view.m_nZoomMode = ZOOM_ACTUAL;
    view.OnInitialUpdate();
    const int d = view.m_sizePage.cx;
    const CPoint centre(d / 2, d / 2);
    const CPoint ring(d / 2 + d / 3, d / 2);
    const CPoint corner(d / 20, d / 20); // on the page square, outside the disc
    {
        FillHoleScope scope(FALSE);
        PaintedView painted(view);
        EXPECT_EQ(kDeskGrey, painted.At(centre));
        EXPECT_EQ(RGB(255, 255, 0), painted.At(ring));
        EXPECT_EQ(kDeskGrey, painted.At(corner));
    }
    {
        FillHoleScope scope(TRUE);
        PaintedView painted(view);
        EXPECT_EQ(RGB(255, 255, 0), painted.At(centre));
        EXPECT_EQ(kDeskGrey, painted.At(corner));
    }
}

TEST(DrawViewPaint, MarginsOnlyOnPagesWithMargins)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc, CSize(900, 1200));
    view.m_nZoomMode = ZOOM_ACTUAL;
    view.OnInitialUpdate();
    RECT m{};
    doc.GetMargins(&m);
    // Somewhere on the dotted left margin line the margin green shows.
    const auto greenOnMarginLine = [&](PaintedView& painted) {
        for (int y = 300; y < 320; ++y)
            if (painted.At(CPoint(m.left, y)) == kMarginGreen)
                return true;
        return false;
    };
    PaintedView painted(view);
    EXPECT_TRUE(greenOnMarginLine(painted));
    doc.GetPaper().sansMarge = 0;
    view.RecalcLayout();
    painted.Paint();
    EXPECT_FALSE(greenOnMarginLine(painted));
}

// A repaint of part of the window skips the objects that paint nothing there, but not one whose
// shadow falls into it.
TEST(DrawViewPaint, PartialRepaintKeepsWhatFallsIntoTheArea)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    CDrawRect* shadowed = AddBox(doc, CRect(100, 100, 200, 200), 0, RGB(200, 0, 0));
    shadowed->GetEffect()->m_nShadowDistance = 40;
    shadowed->GetEffect()->m_nShadowAngle = -45; // down and to the right
    shadowed->GetEffect()->m_crShadow = RGB(0, 0, 0);
    AddBox(doc, CRect(500, 500, 600, 600), 0, RGB(0, 200, 0));
    TestView view(&doc, CSize(900, 1200));
    view.m_nZoomMode = ZOOM_ACTUAL;
    view.OnInitialUpdate();

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, view.client.cx, view.client.cy));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, view.client.cx, view.client.cy, RGB(1, 2, 3));
    view.OnPrepareDC(&dc);
    // Just below and right of the shadowed box's frame: only its shadow is there.
    CRect area(205, 205, 235, 235);
    area.OffsetRect(view.m_ptPageOffset);
    dc.IntersectClipRect(&area);
    view.OnDraw(&dc);
    POINT inShadow{220, 220};
    view.DocToClientPoint(inShadow, FALSE);
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(inShadow));
    POINT outside{550, 550};
    view.DocToClientPoint(outside, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(outside));
}

// The grid is anchored at the page's corner: minor dotted lines every step / (subdivisions + 1),
// major solid lines every step, then the outline of the page.
TEST(DrawViewPaint, GridLinesFromThePageCorner)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc);
    view.m_nZoomMode = ZOOM_ACTUAL;
    view.OnInitialUpdate();
    const CRect page(100, 50, 100 + 400, 50 + 200); // a page rectangle of 400 x 200 units
    CRecordingDC dc;
    view.DrawGrid(&dc, page); // settings: step 157, 3 subdivisions
    std::vector<int> verticalMinor, verticalMajor;
    for (const CGdiRecord& r : dc.RecordsOf(GdiOp::LineTo)) {
        const CPoint from = r.points[0], to = r.points[1];
        if (from.x != to.x || from.y != page.top || to.y != page.bottom)
            continue; // not a vertical line across the page
        (r.pen.lopnStyle == PS_DOT ? verticalMinor : verticalMajor).push_back(to.x);
    }
    // 39.25 apart, truncated, skipping the major line positions; none at or past the right.
    EXPECT_EQ((std::vector<int>{139, 178, 217, 296, 335, 374, 453, 492}), verticalMinor);
    EXPECT_EQ((std::vector<int>{257, 414, 500}), verticalMajor); // 500: the outline's right edge
    EXPECT_EQ(RGB(192, 192, 192), dc.RecordsOf(GdiOp::LineTo).front().pen.lopnColor);
}
