#include "view_fixtures.h"

#include "view/core/view_snap.h"

#include <gtest/gtest.h>

namespace {

const RECT kNoMargins{-1000, -1000, -1000, -1000};
const SIZE kPage{827, 1169};

CViewSettings GridOnly(int size, int subdiv)
{
    CViewSettings s;
    s.gridSize = size;
    s.gridSubDiv = subdiv;
    return s;
}

} // namespace

TEST(SnapToMagnets, GridStepOfSubdivisions)
{
    // 157 / 4 = 39.25: 40 is pulled to 39, 50 is too far from any line.
    const CPageGuides none;
    struct Case {
        int x, expected;
    } cases[] = {{40, 39}, {50, 50}, {30, 30}, {35, 39}, {0, 0}, {118, 117}};
    for (const Case& c : cases) {
        POINT p{c.x, 500};
        SnapToMagnets(&p, nullptr, GridOnly(157, 3), none, kNoMargins, kPage);
        EXPECT_EQ(c.expected, p.x) << "x " << c.x;
    }
    POINT p{40, 40};
    CViewSettings off = GridOnly(157, 3);
    off.magnetique = FALSE;
    SnapToMagnets(&p, nullptr, off, none, kNoMargins, kPage);
    EXPECT_EQ(40, p.x);
}

TEST(SnapToMagnets, MarginsPullBothCorners)
{
    const CPageGuides none;
    const RECT margins{31, 59, 31, 59};
    const CViewSettings noGrid = GridOnly(100000, 0);
    POINT tl{25, 65};
    SnapToMagnets(&tl, nullptr, noGrid, none, margins, kPage);
    EXPECT_EQ(31, tl.x);
    EXPECT_EQ(59, tl.y);

    // Bottom-right 4 units short of the right margin: the frame moves by 4.
    POINT moved{300, 300};
    const POINT br{827 - 31 - 4, 1169 - 59 + 3};
    SnapToMagnets(&moved, &br, noGrid, none, margins, kPage);
    EXPECT_EQ(304, moved.x);
    EXPECT_EQ(297, moved.y);
}

// Guides are kept in twips and compared in document units, so they pull the same way at every
// zoom and scroll position.
TEST(DrawViewSnap, GuidesPullInDocumentUnitsAtEveryZoomAndScroll)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc, CSize(600, 400));
    view.OnInitialUpdate();
    view.GetGuides().vertical.AddGuide(2880, FALSE);   // y = 200
    view.GetGuides().horizontal.AddGuide(4320, FALSE); // x = 300
    for (int step : {-3, 0, 2, 9})
        for (CPoint scroll : {CPoint(0, 0), CPoint(150, 900)}) {
            view.m_nZoomMode = ZOOM_STEP;
            view.m_nZoomStep = step;
            view.RecalcLayout();
            view.scroll = scroll;
            POINT p{296, 207};
            view.SnapPoint(&p, nullptr);
            EXPECT_EQ(300, p.x) << "step " << step;
            EXPECT_EQ(200, p.y) << "step " << step;
        }
}

TEST(PageGuides, PaperMarksAreFixedDocumentGuidesMovableAndLandscapeSwaps)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    PaperZone& z = doc.GetPaper().zones[0];
    z.nbReperes = 2;
    z.dirRepere[0] = 0; // horizontal mark at y = 254 tenths of a mm (1440 twips)
    z.RepereY[0] = 254;
    z.dirRepere[1] = 1; // vertical mark at x = 508 (2880 twips)
    z.RepereX[1] = 508;
    doc.AddGuide(0, 720, 0);

    CPageGuides guides;
    guides.Load(doc, 0, FALSE);
    int index = -1, position = 0;
    BOOL fixed = FALSE;
    ASSERT_TRUE(guides.vertical.GetNextGuide(index, position, fixed));
    EXPECT_EQ(1440, position);
    EXPECT_TRUE(fixed);
    EXPECT_FALSE(guides.vertical.GetNextGuide(index, position, fixed));
    EXPECT_EQ(2, guides.horizontal.Count());

    guides.Load(doc, 0, TRUE);
    EXPECT_EQ(2, guides.vertical.Count());   // the vertical mark and the document guide
    EXPECT_EQ(1, guides.horizontal.Count()); // the horizontal mark

    // Saving keeps the movable guides only, with the orientation of their ruler.
    guides.Load(doc, 0, FALSE);
    guides.vertical.AddGuide(3000, FALSE);
    guides.Save(doc, 0, FALSE);
    ASSERT_EQ(2, doc.GetGuideCount(0));
    int pos = 0, orientation = 0;
    doc.GetGuide(0, 0, &pos, &orientation);
    EXPECT_EQ(3000, pos);
    EXPECT_EQ(1, orientation);
    doc.GetGuide(0, 1, &pos, &orientation);
    EXPECT_EQ(720, pos);
    EXPECT_EQ(0, orientation);
}

TEST(PageGuides, ThirtyTwoSlotsPerRuler)
{
    CRulerGuides ruler;
    for (int i = 1; i <= 40; ++i)
        ruler.AddGuide(i * 10, FALSE);
    EXPECT_EQ(CRulerGuides::kSlots, ruler.Count());
    ruler.Clear();
    ruler.AddGuide(0, FALSE);
    EXPECT_EQ(0, ruler.Count());
}
