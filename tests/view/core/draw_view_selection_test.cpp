/*
 * Checks how a view finds, keeps and shows its selection, along with its repaint areas, activation
 * and position text. Each test gets a new two-page document with two overlapping boxes on page 0
 * and a third on page 1, then calls the view's methods directly. Outcomes are read back from the
 * selection, the palette mode and the rectangles the view collects in invalidated. The settings
 * source outlives a single test, so the test that replaces it resets it at its end.
 */
#include "view_fixtures.h"

#include "document/draw_image.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

class ViewSelection : public ::testing::Test {
protected:
    ViewSelection()
    {
        MakeA4Pages(doc.GetPaper(), 2);
        view.m_nZoomMode = ZOOM_ACTUAL;
        view.OnInitialUpdate();
        lower = AddBox(doc, CRect(100, 100, 300, 300), 0);
        upper = AddBox(doc, CRect(200, 200, 400, 400), 0);
        other = AddBox(doc, CRect(100, 100, 300, 300), 1);
    }
    // The view is built with the address of doc, so doc has to be declared first; it also outlives
    // the view, since members are destroyed in reverse order.
    CDrawDoc doc;
    TestView view{&doc, CSize(1200, 1200)};
    CDrawRect* lower;
    CDrawRect* upper;
    CDrawRect* other;
};

} // namespace

TEST_F(ViewSelection, ObjectAtFindsTheTopmostOfTheCurrentPage)
{
    EXPECT_EQ(upper, view.ObjectAt(CPoint(250, 250)));
    // The second argument names an object to look below: (250, 250) is inside both boxes, and
    // passing upper gives lower.
    EXPECT_EQ(lower, view.ObjectAt(CPoint(250, 250), upper));
    EXPECT_EQ(lower, view.ObjectAt(CPoint(150, 150)));
    EXPECT_EQ(nullptr, view.ObjectAt(CPoint(700, 700)));
    view.SetCurrentPage(1);
    EXPECT_EQ(other, view.ObjectAt(CPoint(150, 150)));
}

TEST_F(ViewSelection, ALinkedPictureUnderAShapeIsHit)
{
    auto* picture = doc.Add(std::make_unique<CDrawImage>(CRect(150, 150, 350, 350)), 0);
    picture->m_bLinked = TRUE;
    // Add put the picture at the tail, so RemoveTail takes out that same pointer, and the object
    // stays alive to go back in at the head.
    doc.GetObjects().RemoveTail();
    doc.GetObjects().AddHead(picture); // lowest of all
    EXPECT_EQ(picture, view.ObjectAt(CPoint(250, 250)));
    picture->m_bLinked = FALSE;
    EXPECT_EQ(upper, view.ObjectAt(CPoint(250, 250)));
}

TEST_F(ViewSelection, SelectAddDeselectAndThePaletteMode)
{
    view.Select(lower);
    EXPECT_TRUE(view.IsSelected(lower));
    EXPECT_EQ(PALETTE_OBJECT, view.m_nPaletteMode);
    view.Select(upper, TRUE);
    EXPECT_EQ(2, view.GetSelection().GetCount());
    EXPECT_EQ(PALETTE_MULTIPLE, view.m_nPaletteMode);
    view.Select(upper);
    EXPECT_EQ(1, view.GetSelection().GetCount());
    EXPECT_FALSE(view.IsSelected(lower));
    view.Deselect(upper);
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    EXPECT_EQ(PALETTE_NONE, view.m_nPaletteMode);
}

TEST_F(ViewSelection, SelectingNothingKeepsThePagePicture)
{
    auto* page = doc.Add(std::make_unique<CDrawImage>(CRect(0, 0, 827, 1169)), 0);
    page->m_bPinned = TRUE;
    view.m_pPagePicture = page;
    view.Select(upper);
    // Clearing the selection falls back to the page picture, so one object remains selected
    // instead of none.
    view.Select(nullptr, FALSE);
    EXPECT_TRUE(view.IsSelected(page));
    EXPECT_EQ(1, view.GetSelection().GetCount());
    view.SelectInRect(CRect(0, 0, 10, 10));
    EXPECT_TRUE(view.IsSelected(page));
}

TEST_F(ViewSelection, SelectInRectTakesWhatItTouchesOnThisPage)
{
    // The rectangle is taken by value because DocToClientRect converts it in place.
    const auto window = [&](CRect r) {
        view.DocToClientRect(r, FALSE);
        return r;
    };
    view.SelectInRect(window(CRect(100, 100, 150, 150)));
    EXPECT_TRUE(view.IsSelected(lower));
    EXPECT_FALSE(view.IsSelected(upper));
    EXPECT_FALSE(view.IsSelected(other));
    // 375 to 385 lies inside upper only, and TRUE keeps lower from the previous call.
    view.SelectInRect(window(CRect(375, 375, 385, 385)), TRUE);
    EXPECT_TRUE(view.IsSelected(lower));
    EXPECT_TRUE(view.IsSelected(upper));
}

TEST_F(ViewSelection, SelectedObjectsRepaintWithRoomForTheirHandles)
{
    view.invalidated.clear();
    view.InvalidateObject(lower);
    ASSERT_EQ(1u, view.invalidated.size());
    const CRect plain = view.invalidated[0];
    CRect expected = PaintBounds(lower);
    view.DocToClientRect(expected, FALSE);
    EXPECT_EQ(expected.left - 1, plain.left);
    EXPECT_EQ(expected.right + 1, plain.right);

    view.m_bActive = TRUE;
    view.Select(lower);
    view.invalidated.clear();
    view.InvalidateObject(lower);
    ASSERT_EQ(1u, view.invalidated.size());
    EXPECT_EQ(plain.left - 50, view.invalidated[0].left);
    // An active view with the object selected adds 50 + 20 + 6 = 76 pixels on the right, against
    // 50 on the left.
    EXPECT_EQ(plain.right + 50 + 20 + 6, view.invalidated[0].right);
}

TEST_F(ViewSelection, DeleteHintOfAnotherViewDropsItsObjects)
{
    view.Select(lower);
    view.Select(upper, TRUE);
    CDrawObjList gone;
    gone.AddTail(lower);
    view.OnUpdate(nullptr, HINT_DELETE_SELECTION, &gone);
    EXPECT_FALSE(view.IsSelected(lower));
    EXPECT_TRUE(view.IsSelected(upper));

    // The document's removal reaches every view.
    const std::unique_ptr<CDrawObj> removed = doc.Remove(upper);
    EXPECT_TRUE(view.GetSelection().IsEmpty());
}

TEST_F(ViewSelection, ActivationMakesTheActiveView)
{
    view.OnActivateView(TRUE);
    EXPECT_EQ(&view, GetActiveDrawView());
    EXPECT_TRUE(view.m_bActive);
    view.OnActivateView(FALSE);
    EXPECT_EQ(nullptr, GetActiveDrawView());
}

TEST_F(ViewSelection, PositionTextInTheDisplayUnit)
{
    RecordingUi ui;
    // Each axis takes a whole part and hundredths: 254 units are 6.4516 cm, shown as 6 and 45.
    ui.strings[59142] = "X %d,%02d Y %d,%02d";
    // Window pixels of document (100, 254): one inch across, 2.54 inches down.
    POINT p{100, 254};
    view.DocToClientPoint(p, FALSE);
    EXPECT_EQ("X 2,54 Y 6,45", view.GetPositionText(p));

    // A format asking for other than four numbers is not used.
    ui.strings[59142] = "X %s";
    EXPECT_EQ(" 2,54   6,45   ", view.GetPositionText(p));

    auto* page = doc.Add(std::make_unique<CDrawImage>(CRect(50, 50, 877, 1219)), 0);
    view.m_pPagePicture = page;
    // With a page picture the position is counted in units from its top left corner: 100 - 50 = 50
    // and 254 - 50 = 204.
    EXPECT_EQ(" X : 50   Y : 204   ", view.GetPositionText(p));
}

TEST_F(ViewSelection, WithoutTheDashboardThePaletteHasItsOwnMode)
{
    SetViewSettingsSource(
        [] {
            CViewSettings s;
            s.dashboard = FALSE;
            return s;
        },
        nullptr);
    view.Select(lower);
    // Without the dashboard this mode stands in for both the single object and the empty
    // selection; several objects still give PALETTE_MULTIPLE.
    EXPECT_EQ(PALETTE_NO_DASHBOARD, view.m_nPaletteMode);
    view.Select(upper, TRUE);
    EXPECT_EQ(PALETTE_MULTIPLE, view.m_nPaletteMode);
    view.Select(nullptr);
    EXPECT_EQ(PALETTE_NO_DASHBOARD, view.m_nPaletteMode);
    SetViewSettingsSource(nullptr, nullptr);
}
