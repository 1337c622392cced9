// The rulers of a drawing window under the simulated mouse: a guide dragged out of the top or
// the left ruler lands where it was released, in document units, and dragged off the band it
// is gone.
#include "support/application_run.h"
#include "drawing_window.h"

#include "app/core/app_settings.h"
#include "app/flash_tool_bar.h"
#include "support/ui_driver.h"
#include "view/core/page_guides.h"
#include "view/guide_ruler_window.h"

#include <utility>
#include <vector>

namespace {

// The document's guides of page 0 after the view has stored its own: position in twips and
// orientation.
std::vector<std::pair<int, int>> SavedGuides(DrawingWindow& w)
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

struct RulerCase {
    bool top;        // else the left ruler
    int from, to;    // document units along the ruler
    int orientation; // of the guide the ruler makes
    const char* shot;
};

} // namespace

TEST(Rulers, AGuideDraggedOutOfARulerLandsWhereReleasedAndOffItIsGone)
{
    UserFolders user;
    SettingsRestored restored;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    g_bInch = FALSE;
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    // The palettes stand beside the drawing, as the user sees it.
    ASSERT_NE(nullptr, run.App().GetMainFrame()->GetToolPalette());

    const RulerCase cases[] = {
        {true, 200, 300, 0, "rulers-1-top-guide"},
        {false, 150, 250, 1, "rulers-2-left-guide"},
    };
    for (const RulerCase& c : cases) {
        SCOPED_TRACE(c.shot);
        CGuideRulerWindow* ruler = w.frame->GetRuler(c.top);
        ASSERT_NE(nullptr, ruler);
        ASSERT_TRUE(ruler->IsShownOnScreen());
        EXPECT_GT(ruler->Ruler().GetPixelsPerInch(), 0);
        w.Drawing().SetModifiedFlag(FALSE);

        // Pressed on the band, moved along it and released.
        const wxPoint band = ruler->ClientToScreen(wxPoint(6, 6));
        const auto along = [&](int doc) {
            const wxPoint p = w.Screen(c.top ? CPoint(doc, 0) : CPoint(0, doc));
            return c.top ? wxPoint(p.x, band.y) : wxPoint(band.x, p.y);
        };
        ui::Drag(along(c.from), along(c.to));
        EXPECT_FALSE(ruler->Ruler().IsDragging());
        const std::vector<std::pair<int, int>> guides = SavedGuides(w);
        ASSERT_EQ(1u, guides.size());
        EXPECT_EQ(c.orientation, guides[0].second);
        // In twips snapped to the centimetre ruler's steps.
        EXPECT_EQ(0, guides[0].first % 18);
        EXPECT_NEAR(c.to, TwipsToDoc(guides[0].first), 3);
        EXPECT_TRUE(w.doc->IsModified());
        ui::Screenshot(c.shot);

        // From its marker to beyond the band: deleted, and no longer saved.
        const CRulerGuides& held = c.top ? w.view->GetGuides().horizontal : w.view->GetGuides().vertical;
        const CRect marker = ruler->Ruler().MarkerRect(held.Slots()[0].position);
        const wxPoint onMarker = ruler->ClientToScreen(wxPoint(marker.CenterPoint().x, marker.CenterPoint().y));
        const wxPoint beyond = c.top ? wxPoint(onMarker.x + 40, ruler->GetScreenPosition().y - 30)
                                     : wxPoint(ruler->GetScreenPosition().x - 30, onMarker.y + 40);
        ui::Drag(onMarker, beyond);
        EXPECT_TRUE(SavedGuides(w).empty());
        EXPECT_EQ(0, held.Count());
    }
    w.Drawing().SetModifiedFlag(FALSE); // closing then asks nothing
}
