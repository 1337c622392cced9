#include "view/core/guide_ruler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const RulerUnit& Cm() { return g_rulerUnits[0]; }
const RulerUnit& Inch() { return g_rulerUnits[1]; }

// A horizontal ruler over an A4 width at 96 pixels per inch (1:1 zoom), page starting at x = 30
// of the ruler, the view's client origin at x = 18.
struct RulerFixture {
    CGuideRuler ruler{TRUE};
    CRulerGuides guides;
    RulerFixture(int ppi = 96)
    {
        ruler.SetGeometry(CPoint(18, 0), CPoint(30, 0), CSize(827 * 144 / 10, 1169 * 144 / 10), ppi, 0);
        ruler.SetGuides(&guides);
    }
    // The ruler pixel of a position in twips.
    int At(int twips) const { return 30 + MulDiv(twips, ruler.GetPixelsPerInch(), 1440); }
};

int PixelPerTwips(int twips) { return MulDiv(twips, 96, 1440); }

} // namespace

TEST(RulerScale, LabelsCountUnitsOfTheLargeDivision)
{
    // Centimetres: label k at 568 k twips shows k; inches: 2880 twips shows 2.
    const RulerScale cm = LayoutRulerScale(20000, 96, 0, Cm());
    ASSERT_GE(cm.labels.size(), 29u);
    EXPECT_EQ(PixelPerTwips(568), cm.labels[0].pixel);
    EXPECT_EQ(1, cm.labels[0].number);
    EXPECT_EQ(29, cm.labels[28].number);
    EXPECT_EQ(PixelPerTwips(29 * 568), cm.labels[28].pixel);
    const RulerScale inch = LayoutRulerScale(20000, 96, 0, Inch());
    EXPECT_EQ(2, inch.labels[1].number);
    EXPECT_EQ(PixelPerTwips(2880), inch.labels[1].pixel);
    // Every label stands before the page's end.
    EXPECT_LT(cm.labels.back().pixel, PixelPerTwips(20000));
}

TEST(RulerScale, ZoomStepChoosesTicksAndLabels)
{
    const auto count = [](const RulerScale& s, int length) {
        return std::count_if(s.ticks.begin(), s.ticks.end(), [&](const RulerTick& t) { return t.length == length; });
    };
    struct Case {
        int step;
        bool small, medium;
        size_t labels;
    } cases[] = {{0, true, true, 5}, {-2, false, true, 5}, {-4, false, false, 3}};
    for (const Case& c : cases) {
        // 5 labels of an inch on a page of 5.5 inches.
        const RulerScale s = LayoutRulerScale(7920, 96, c.step, Inch());
        EXPECT_EQ(c.small, count(s, 2) > 0) << c.step;
        EXPECT_EQ(c.medium, count(s, 5) > 0) << c.step;
        EXPECT_EQ(c.labels, s.labels.size()) << c.step;
    }
    // Every other label, the first one kept.
    const RulerScale far = LayoutRulerScale(7920, 96, -4, Inch());
    EXPECT_EQ(1, far.labels[0].number);
    EXPECT_EQ(3, far.labels[1].number);
    // No tick where a label stands.
    const RulerScale s = LayoutRulerScale(7920, 96, 0, Inch());
    for (const RulerTick& t : s.ticks)
        for (const RulerLabel& l : s.labels)
            EXPECT_NE(l.pixel, t.pixel);
}

TEST(RulerScale, NothingBelowOnePixelPerInch)
{
    EXPECT_TRUE(LayoutRulerScale(20000, 0, 0, Cm()).labels.empty());
    EXPECT_TRUE(LayoutRulerScale(20000, -1, 0, Cm()).ticks.empty());
    EXPECT_TRUE(LayoutRulerScale(0, 96, 0, Cm()).ticks.empty());
}

TEST(GuidePosition, SnapsAndLimits)
{
    EXPECT_EQ(1008, SnapGuidePosition(1000, Cm()));
    EXPECT_EQ(990, SnapGuidePosition(1000, Inch()));
    EXPECT_EQ(0, SnapGuidePosition(8, Cm()));
    EXPECT_EQ(18, SnapGuidePosition(9, Cm()));
    EXPECT_EQ(-18, SnapGuidePosition(-10, Cm()));
    // Inside: between the limits; outside: deleted unless the lower limit is at least 1.
    EXPECT_EQ(500, LimitGuidePosition(500, TRUE, 0, 1000));
    EXPECT_EQ(0, LimitGuidePosition(-40, TRUE, 0, 1000));
    EXPECT_EQ(1000, LimitGuidePosition(5000, TRUE, 0, 1000));
    EXPECT_EQ(0, LimitGuidePosition(500, FALSE, 0, 1000));
    EXPECT_EQ(20, LimitGuidePosition(500, FALSE, 20, 1000));
}

TEST(GuideRuler, DragsANewGuideOutMovesItAndDeletesItOffTheBand)
{
    RulerFixture f;
    // Press on the band 100 pixels into the page: a new movable guide, snapped.
    ASSERT_TRUE(f.ruler.OnButtonDown(CPoint(130, 4)));
    EXPECT_TRUE(f.ruler.IsDragging());
    EXPECT_EQ(SnapGuidePosition(1500, Cm()), f.guides.Slots()[0].position);
    EXPECT_FALSE(f.guides.Slots()[0].fixed);
    // Dragged along the ruler and below it into the view: it follows, within the page.
    EXPECT_TRUE(f.ruler.OnMouseMove(CPoint(200, 10)));
    EXPECT_EQ(SnapGuidePosition(MulDiv(170, 1440, 96), Cm()), f.guides.Slots()[0].position);
    EXPECT_TRUE(f.ruler.OnButtonUp(CPoint(200, 10)));
    EXPECT_FALSE(f.ruler.IsDragging());
    EXPECT_EQ(1, f.guides.Count());

    // Pressed on its marker, it is the one moved; released above the band, it is deleted.
    const int pos = f.guides.Slots()[0].position;
    const CRect marker = f.ruler.MarkerRect(pos);
    ASSERT_TRUE(f.ruler.OnButtonDown(marker.CenterPoint()));
    EXPECT_EQ(0, f.ruler.GetDraggedSlot());
    f.ruler.OnButtonUp(CPoint(marker.CenterPoint().x, -5));
    EXPECT_EQ(0, f.guides.Count());
}

TEST(GuideRuler, GuidesStayOnThePageAndFixedOnesAreNotMoved)
{
    RulerFixture f;
    f.guides.AddGuide(100, TRUE); // 10 mm, a paper mark
    const int fixedPos = f.guides.Slots()[0].position;
    // A press on the fixed marker starts a new guide in another slot.
    ASSERT_TRUE(f.ruler.OnButtonDown(f.ruler.MarkerRect(fixedPos).CenterPoint()));
    EXPECT_EQ(1, f.ruler.GetDraggedSlot());
    EXPECT_EQ(fixedPos, f.guides.Slots()[0].position);
    // Left of the page is off the band: the new guide holds no position there.
    f.ruler.OnMouseMove(CPoint(25, 5));
    EXPECT_EQ(0, f.guides.Slots()[1].position);
    f.ruler.OnMouseMove(CPoint(f.At(f.ruler.GetPageTwips()) + 0, 5));
    EXPECT_EQ(f.ruler.GetPageTwips(), f.guides.Slots()[1].position);
    f.ruler.OnButtonUp(CPoint(f.At(f.ruler.GetPageTwips()), 5));
}

TEST(GuideRuler, ThirtyThreeGuidesAreRefused)
{
    RulerFixture f;
    for (int i = 1; i <= CRulerGuides::kSlots; ++i)
        f.guides.AddGuide(i * 180, FALSE);
    EXPECT_EQ(32, f.guides.Count());
    // An empty place of the band starts nothing.
    EXPECT_FALSE(f.ruler.OnButtonDown(CPoint(f.At(10000), 3)));
    EXPECT_FALSE(f.ruler.IsDragging());
    f.guides.AddGuide(9000, FALSE);
    EXPECT_EQ(32, f.guides.Count());
}

TEST(GuideRuler, NoTrackingBelowOnePixelPerInch)
{
    // A tiny zoom gives no pixel per inch: no drag, no marker, no division by zero.
    RulerFixture f(0);
    EXPECT_FALSE(f.ruler.CanTrack());
    EXPECT_FALSE(f.ruler.OnButtonDown(CPoint(40, 5)));
    EXPECT_FALSE(f.ruler.OnMouseMove(CPoint(50, 5)));
    EXPECT_EQ(0, f.guides.Count());
    EXPECT_EQ(0, f.ruler.GetMouseMarker());
}

TEST(GuideRuler, MouseMarkerOnlyOverThePage)
{
    RulerFixture f;
    EXPECT_TRUE(f.ruler.TrackMouse(CPoint(100, 50)));
    EXPECT_EQ(100, f.ruler.GetMouseMarker());
    EXPECT_FALSE(f.ruler.TrackMouse(CPoint(100, 70)));
    EXPECT_TRUE(f.ruler.TrackMouse(CPoint(10, 5)));
    EXPECT_EQ(0, f.ruler.GetMouseMarker());
    // While a guide is dragged the marker is hidden.
    f.ruler.TrackMouse(CPoint(100, 5));
    f.ruler.OnButtonDown(CPoint(100, 5));
    EXPECT_EQ(0, f.ruler.GetMouseMarker());
}

TEST(GuideRuler, GuidePixelsAreViewClientCoordinates)
{
    RulerFixture f;
    f.guides.AddGuide(1440, FALSE);
    int index = -1, pixel = 0;
    ASSERT_TRUE(f.ruler.GetNextGuidePixel(index, pixel));
    // 96 pixels into the page, whose start is 12 pixels into the view.
    EXPECT_EQ(96 + 12, pixel);
    EXPECT_FALSE(f.ruler.GetNextGuidePixel(index, pixel));
}

TEST(GuideRuler, HiddenGuideLinesStopDragging)
{
    RulerFixture f;
    f.ruler.SetGuideLines(FALSE);
    EXPECT_FALSE(f.ruler.OnButtonDown(CPoint(100, 5)));
    EXPECT_EQ(0, f.guides.Count());
}
