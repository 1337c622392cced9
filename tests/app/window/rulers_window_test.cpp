// The rulers of a drawing frame under the simulated mouse: a guide dragged out of the top ruler
// lands where it was released, in document units, and dragged off the band it is gone.
#include "drawing_frame_driver.h"

#include "app/core/app_settings.h"
#include "view/core/page_guides.h"
#include "view/guide_ruler_window.h"

namespace {

// The document's guides of page 0 after the view has stored its own.
std::vector<std::pair<int, int>> SavedGuides(DrawingFrameDriver& w)
{
    w.view->SaveGuides();
    std::vector<std::pair<int, int>> guides;
    for (int n = 0; n < w.Drawing().GetGuideCount(0); ++n) {
        int position = 0, orientation = 0;
        w.Drawing().GetGuide(0, n, &position, &orientation);
        guides.emplace_back(position, orientation);
    }
    return guides;
}

} // namespace

TEST(Rulers, AGuideDraggedOutOfTheTopRulerLandsWhereReleased)
{
    UserFolders user;
    SettingsRestored restored;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    g_bInch = FALSE;
    DrawingFrameDriver w(run.App());
    ASSERT_TRUE(w.Ok());
    CGuideRulerWindow* top = w.frame->GetRuler(true);
    ASSERT_NE(nullptr, top);
    ASSERT_TRUE(top->IsShownOnScreen());
    Settle(200);
    EXPECT_GT(top->Ruler().GetPixelsPerInch(), 0);

    // On the band above document x = 200, along it to x = 300 (three inches).
    const int bandY = top->ClientToScreen(wxPoint(0, 6)).y;
    const wxPoint from(w.Screen(CPoint(200, 0)).x, bandY);
    const wxPoint to(w.Screen(CPoint(300, 0)).x, bandY);
    w.Drag(from, to);
    EXPECT_FALSE(top->Ruler().IsDragging());
    std::vector<std::pair<int, int>> guides = SavedGuides(w);
    ASSERT_EQ(1u, guides.size());
    // A vertical line (orientation 0), in twips snapped to the centimetre ruler's steps.
    EXPECT_EQ(0, guides[0].second);
    EXPECT_EQ(0, guides[0].first % 18);
    EXPECT_NEAR(300, TwipsToDoc(guides[0].first), 3);
    EXPECT_TRUE(w.doc->IsModified());
    w.Shot("rulers-1-guide");

    // From its marker to above the band: deleted, and no longer saved.
    const CRect marker = top->Ruler().MarkerRect(w.view->GetGuides().horizontal.Slots()[0].position);
    const wxPoint onMarker = top->ClientToScreen(wxPoint(marker.CenterPoint().x, marker.CenterPoint().y));
    w.Drag(onMarker, wxPoint(onMarker.x + 40, top->GetScreenPosition().y - 30));
    EXPECT_TRUE(SavedGuides(w).empty());
    EXPECT_EQ(0, w.view->GetGuides().horizontal.Count());
    w.Drawing().SetModifiedFlag(FALSE); // closing then asks nothing
}
