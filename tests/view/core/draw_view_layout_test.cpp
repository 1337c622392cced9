/*
 * Checks how the view turns window size, zoom and page into a layout, at 100 logical units and 96
 * pixels per inch. RecalcLayout derives the scaled page size and the page offset, and the scroll
 * extent and the mapping between document and window follow from them. Tests set the zoom fields
 * before calling it, or reach it through the view's commands. The later tests cover the spread of
 * several pages, page changes that swap guides with the document, and the printable area.
 */
#include "view_fixtures.h"

#include "document/undo_op.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "resources/view_ids.h"
#include "view/core/view_commands.h"

#include <gtest/gtest.h>

namespace {

// Each test makes its own view, because the window size decides the expected numbers.
class ViewLayout : public ::testing::Test {
protected:
    ViewLayout() { MakeA4Pages(doc.GetPaper(), 2); }
    CDrawDoc doc;
};

} // namespace

TEST_F(ViewLayout, StepZoomCentresThePageAndReportsScrollSizeAndPercent)
{
    TestView view(&doc, CSize(960, 720)); // 1000 x 750 logical units at 96 pixels per inch
    view.m_nZoomMode = ZOOM_STEP;
    // Steps are thirds of the full size: -1 gives 2/3, so 827 x 1169 becomes 551 x 779 and the
    // percentage rounds to 67.
    view.m_nZoomStep = -1;
    view.RecalcLayout();
    EXPECT_EQ(CSize(827, 1169).cx, view.m_sizePage.cx);
    EXPECT_EQ(551, view.m_sizeScaled.cx);
    EXPECT_EQ(779, view.m_sizeScaled.cy);
    EXPECT_EQ((1000 - 551) / 2, view.m_ptPageOffset.x);
    EXPECT_EQ(0, view.m_ptPageOffset.y); // taller than the window
    // Scroll sizes are in pixels, not logical units: 551 becomes 529 and 779 becomes 748.
    EXPECT_EQ(MulDiv(551, 96, 100), view.scrollSizes.cx);
    EXPECT_EQ(MulDiv(779, 96, 100), view.scrollSizes.cy);
    EXPECT_EQ(67, view.zoomPercent);
}

TEST_F(ViewLayout, FitSetsTheStepFromTheFittedSize)
{
    TestView view(&doc, CSize(960, 720));
    view.RecalcLayout();
    EXPECT_EQ(ZOOM_FIT, view.m_nZoomMode);
    // Usable height 750 - 18 = 732 decides.
    EXPECT_EQ(732, view.m_sizeScaled.cy);
    // The fitted width is about 518, and (518 - 827) * 3 / 827 is about -1.1, which rounds to step
    // -1. Zooming in then carries on from the step nearest to the fitted size.
    EXPECT_EQ(MulDiv(view.m_sizeScaled.cx - 827, 3, 827), view.m_nZoomStep);
    view.OnZoomIn();
    EXPECT_EQ(ZOOM_STEP, view.m_nZoomMode);
    EXPECT_EQ(ScaledSizeForStep(CSize(827, 1169), view.m_nZoomStep).cx, view.m_sizeScaled.cx);
}

TEST_F(ViewLayout, MappingRoundTripsThroughZoomAndScroll)
{
    TestView view(&doc, CSize(400, 300));
    view.m_nZoomMode = ZOOM_STEP;
    view.m_nZoomStep = 3; // 200 %
    view.RecalcLayout();
    // At 200 % the page is larger than the window both ways, so no centring offset enters the
    // sums: x is 192 - 120 = 72 and y is 384 - 240 = 144.
    view.scroll = CPoint(120, 240);
    // Document (100, 200) is logical (200, 400), device (192, 384) before the scroll.
    POINT p{100, 200};
    view.DocToClientPoint(p, FALSE);
    EXPECT_EQ(192 - 120, p.x);
    EXPECT_EQ(384 - 240, p.y);
    view.ClientToDocPoint(p, FALSE);
    EXPECT_EQ(100, p.x);
    EXPECT_EQ(200, p.y);

    CRect r(300, 50, 100, 10); // not normalised on purpose
    view.DocToClientRect(r, FALSE);
    EXPECT_LT(r.left, r.right);
    EXPECT_LT(r.top, r.bottom);
}

TEST_F(ViewLayout, SpreadCentresEachPageInItsColumnAndPaintKeepsTheCurrentPage)
{
    MakeA4Pages(doc.GetPaper(), 3);
    TestView view(&doc, CSize(960, 480)); // three columns of 333 x 500 logical units
    view.OnInitialUpdate();
    view.SetCurrentPage(1);
    view.OnToggleSpread();
    EXPECT_EQ(0, view.scrollSizes.cx); // nothing to scroll in spread mode
    EXPECT_EQ(0, view.scrollSizes.cy);
    EXPECT_FALSE(view.rulersShown);
    EXPECT_FALSE(view.m_bShowGuideLines);
    // A column is 320 pixels, or 333 logical units. The width ratio 333 / 827 is smaller than the
    // height ratio 500 / 1169, so the column width decides the scale.
    const int w = MulDiv(960 / 3, 100, 96);
    const double r = std::min(static_cast<double>(w) / 827, 500.0 / 1169);
    EXPECT_EQ(static_cast<int>(827 * r), view.m_sizeScaled.cx);
    EXPECT_EQ(1 * w + (w - view.m_sizeScaled.cx) / 2, view.m_ptPageOffset.x);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 960, 480));
    dc.SelectObject(&bitmap);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    // Painting all the columns must leave the current page and its offset as they were before the
    // draw.
    EXPECT_EQ(1, view.m_nCurrentPage);
    EXPECT_EQ(1 * w + (w - view.m_sizeScaled.cx) / 2, view.m_ptPageOffset.x);

    // Going to a page ends the spread and brings back the rulers and guide lines it had hidden.
    view.OnGotoPage(2);
    EXPECT_FALSE(view.m_bSpread);
    EXPECT_TRUE(view.rulersShown);
    EXPECT_TRUE(view.m_bShowGuideLines);
    EXPECT_EQ(2, view.m_nCurrentPage);
}

// The command reaches a one-page view from its greyed palette button all the same.
TEST_F(ViewLayout, SpreadCommandOnAOnePagePaperLeavesTheViewAsItIs)
{
    MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc, CSize(960, 480));
    view.OnInitialUpdate();
    const CSize scaled = view.m_sizeScaled;
    view.OnToggleSpread();
    EXPECT_FALSE(view.m_bSpread);
    EXPECT_TRUE(view.rulersShown);
    EXPECT_TRUE(view.m_bShowGuideLines);
    EXPECT_EQ(scaled, view.m_sizeScaled);
    EXPECT_FALSE(ViewCommandState(view, ID_VIEW_SPREAD).enabled);
}

TEST_F(ViewLayout, PageChangeIsRecordedAndMovesTheGuides)
{
    TestView view(&doc);
    // Orientation 1 lands in the view's `vertical` list and 0 in `horizontal`.
    doc.AddGuide(0, 1440, 1); // page 0: a horizontal line one inch down
    view.OnInitialUpdate();
    EXPECT_EQ(1, view.GetGuides().vertical.Count());

    // The view holds the guides of the current page only: a change writes them back to the
    // document before loading those of the new page.
    view.SetCurrentPage(1);
    ASSERT_NE(nullptr, view.GetUndo().GetCurrent());
    EXPECT_EQ(UNDO_PAGE, view.GetUndo().GetCurrent()->code);
    EXPECT_EQ(0, view.GetGuides().vertical.Count());
    view.GetGuides().horizontal.AddGuide(720, FALSE);

    view.SetCurrentPage(0);
    EXPECT_EQ(1, view.GetGuides().vertical.Count());
    EXPECT_EQ(1, doc.GetGuideCount(1)); // page 1's guide went back into the document
    int position = 0, orientation = -1;
    doc.GetGuide(1, 0, &position, &orientation);
    EXPECT_EQ(720, position);
    EXPECT_EQ(0, orientation);

    // Choosing the page already shown must cost no repaint.
    const int repaints = view.fullRepaints;
    view.SetCurrentPage(0);
    EXPECT_EQ(repaints, view.fullRepaints);
    view.OnGotoPage(5); // the paper has two pages
    EXPECT_EQ(0, view.m_nCurrentPage);
}

TEST_F(ViewLayout, PrintableAreaFallsBackToTheMargins)
{
    TestView view(&doc);
    // The test sets up no printer, so the document's margins give the origin.
    view.UpdatePrintableArea();
    RECT m{};
    doc.GetMargins(&m);
    EXPECT_EQ(m.left, view.m_rcPrintable.x);
    EXPECT_EQ(m.top, view.m_rcPrintable.y);
}
