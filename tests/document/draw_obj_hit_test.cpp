/*
 * Hit-tests a drawing object and checks both the code returned and the cursor value written, for
 * unselected, selected, turned, hollow, content-editing and pinned objects. The view maps document
 * units to window pixels one to one, so a distance in a test is the tolerance itself. The last
 * four tests call the line, point and rectangle checks directly and need no view. Where handles of
 * a turned object are read, SetReferenceFrame is called after the turn and before GetHandle.
 */
#include "identity_view.h"
#include "test_object.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

int Hit(CDrawObj& obj, int x, int y, BOOL selected, int* cursor, IDrawObjView* view)
{
    return obj.HitTest(x, y, view, selected, cursor);
}

} // namespace

TEST(CDrawObjHit, UnselectedObjectIsHitInItsBoundingBox)
{
    IdentityView view;
    TestObj obj(CRect(100, 100, 300, 200));
    int cursor = -1;
    EXPECT_EQ(1, Hit(obj, 100, 100, FALSE, &cursor, &view));
    EXPECT_EQ(1, cursor);
    EXPECT_EQ(0, Hit(obj, 300, 150, FALSE, &cursor, &view)); // right edge excluded
    // A miss writes 0 over the 1 left by the previous call.
    EXPECT_EQ(0, cursor);
}

TEST(CDrawObjHit, HandleNearTheTopEdgeAndItsTurnedCursor)
{
    IdentityView view;
    TestObj obj(CRect(100, 100, 300, 200));
    int cursor = -1;
    // Handle 2 sits at x = (100 + 300) / 2 on the top edge and still answers 3 units above the
    // frame.
    EXPECT_EQ(2, Hit(obj, 200, 97, TRUE, &cursor, &view));
    EXPECT_EQ(2, cursor);
    EXPECT_EQ(HITTEST_MOVE, Hit(obj, 150, 150, TRUE, &cursor, &view));
    EXPECT_EQ(0, cursor);
    EXPECT_EQ(9, Hit(obj, 320, 150, TRUE, &cursor, &view));
    EXPECT_EQ(9, cursor);

    obj.RotateTo(obj.GetFrame(), std::numbers::pi / 2);
    obj.SetReferenceFrame();
    const CPoint h2 = obj.GetHandle(2);
    EXPECT_EQ(2, Hit(obj, h2.x, h2.y, TRUE, &cursor, &view));
    // The handle keeps its number when the frame turns, but its cursor goes back two of the eight
    // directions: 2 - 2 = 0 wraps to 8.
    EXPECT_EQ(8, cursor);
}

TEST(CDrawObjHit, CursorHandleWrapsForAnyNumberOfTurns)
{
    IdentityView view;
    TestObj obj(CRect(100, 100, 300, 200));
    // Five quarter turns (5 pi / 2) and three backwards (-3 pi / 2) face like one forwards.
    for (int turns : {5, -3}) {
        TestObj t(CRect(100, 100, 300, 200));
        for (int i = 0; i < (turns > 0 ? turns : -turns); ++i) {
            // RotateBy takes degrees, where RotateTo above takes radians.
            t.RotateBy(nullptr, turns > 0 ? 90 : -90);
            t.SetReferenceFrame();
        }
        int cursor = -1;
        for (int h = 1; h <= 8; ++h) {
            const CPoint p = t.GetHandle(h);
            ASSERT_EQ(h, Hit(t, p.x, p.y, TRUE, &cursor, &view)) << turns;
            // In C++ the % operator keeps the sign of a negative dividend, so the backward turns
            // would show a missing wrap as a cursor below 1.
            EXPECT_GE(cursor, 1) << turns << " handle " << h;
            EXPECT_LE(cursor, 8) << turns << " handle " << h;
            // Two steps off the handle number, kept within 1 to 8: handle 1 gives 6 % 8 + 1 = 7,
            // handle 3 gives 8 % 8 + 1 = 1.
            EXPECT_EQ((h - 2 + 7) % 8 + 1, cursor) << turns << " handle " << h;
        }
    }
}

TEST(CDrawObjHit, HollowFrameIsGrabbedOnItsEdgesOnly)
{
    IdentityView view;
    TestObj obj(CRect(100, 100, 300, 200));
    obj.hollow = TRUE;
    obj.m_bHitInside = FALSE;
    // No call here is expected to yield 55, so reading it back proves the cursor was not written.
    int cursor = 55;
    EXPECT_EQ(0, Hit(obj, 200, 150, TRUE, &cursor, &view));
    EXPECT_EQ(55, cursor); // left alone inside a hollow frame
    EXPECT_EQ(HITTEST_MOVE, Hit(obj, 150, 104, TRUE, &cursor, &view));
    EXPECT_EQ(100, cursor);
    EXPECT_EQ(0, Hit(obj, 150, 250, TRUE, &cursor, &view));
}

TEST(CDrawObjHit, ObjectEditingItsContentIsEditedInside)
{
    IdentityView view;
    TestObj obj(CRect(100, 100, 300, 200));
    obj.editing = TRUE;
    obj.m_bHitInside = FALSE;
    int cursor = -1;
    EXPECT_EQ(HITTEST_CONTENT, Hit(obj, 200, 150, TRUE, &cursor, &view));
    EXPECT_EQ(7, cursor);
}

TEST(CDrawObjHit, PinnedObjectIsNeverGrabbed)
{
    IdentityView view;
    TestObj obj(CRect(100, 100, 300, 200));
    obj.m_bPinned = TRUE;
    int cursor = -1;
    EXPECT_EQ(0, Hit(obj, 100, 100, TRUE, &cursor, &view));
    EXPECT_EQ(0, Hit(obj, 200, 150, TRUE, &cursor, &view));
}

TEST(CDrawObjHit, IsNearLineStopsAtTheEndsOfTheEdge)
{
    const POINT onSlantedExtension{300, 150}; // on the line through (0,0)-(100,50), far past its end
    EXPECT_FALSE(CDrawObj::IsNearLine(&onSlantedExtension, 0, 0, 100, 50, 6));
    // At x = 50 the edge is at y = 25, so the point is 5 off vertically and about 4.5 at right
    // angles, within 6.
    const POINT nearMiddle{50, 30};
    EXPECT_TRUE(CDrawObj::IsNearLine(&nearMiddle, 0, 0, 100, 50, 6));
    const POINT beyondVertical{10, 500};
    EXPECT_FALSE(CDrawObj::IsNearLine(&beyondVertical, 10, 0, 10, 100, 6));
    const POINT besideVertical{15, 50};
    EXPECT_TRUE(CDrawObj::IsNearLine(&besideVertical, 10, 0, 10, 100, 6));
    // Past the end by 4 and 3, which is 5 units from (100, 50) and still within 6.
    const POINT nearEnd{104, 53};
    EXPECT_TRUE(CDrawObj::IsNearLine(&nearEnd, 0, 0, 100, 50, 6));
}

TEST(CDrawObjHit, ContainsPointOfATurnedFrame)
{
    TestObj obj(CRect(0, 0, 100, 100));
    obj.RotateTo(obj.GetFrame(), std::numbers::pi / 4);
    // Half the diagonal is about 70.7, so the top tip is at y = -20.7 and (50, -19) lies just
    // inside; the old corner is 48 + 48 = 96 from the centre along the axes, more than 70.7.
    const POINT centre{50, 50}, oldCorner{2, 2}, tip{50, -19};
    EXPECT_TRUE(obj.ContainsPoint(&centre));
    EXPECT_FALSE(obj.ContainsPoint(&oldCorner));
    EXPECT_TRUE(obj.ContainsPoint(&tip));
}

TEST(CDrawObjHit, IntersectsTheTurnedFrameNotJustItsBox)
{
    TestObj obj(CRect(0, 0, 100, 100));
    obj.RotateTo(obj.GetFrame(), std::numbers::pi / 4);
    // Its corner nearest the centre is (5, 5), at 45 + 45 = 90 along the axes, beyond the 70.7 of
    // the diamond.
    const RECT cornerOfBox{-15, -15, 5, 5};      // in the bounding box, outside the diamond
    const RECT acrossEdge{40, -40, 60, 0};       // over the top tip
    const RECT farAway{500, 500, 600, 600};
    EXPECT_FALSE(obj.Intersects(&cornerOfBox, FALSE));
    EXPECT_TRUE(obj.Intersects(&acrossEdge, FALSE));
    EXPECT_FALSE(obj.Intersects(&farAway, TRUE));

    // A 2 x 2 rectangle is a point test of its top-left point.
    const RECT clickInside{50, 50, 52, 52}, clickOutside{1, 1, 3, 3};
    EXPECT_TRUE(obj.Intersects(&clickInside, FALSE));
    EXPECT_FALSE(obj.Intersects(&clickOutside, FALSE));

    // A selection rectangle given right-to-left still selects.
    const RECT reversed{200, 200, -200, -200};
    EXPECT_TRUE(obj.Intersects(&reversed, FALSE));
}

TEST(CDrawObjHit, InflatedIntersectionReachesFiveUnitsOut)
{
    TestObj obj(CRect(100, 100, 200, 200));
    const RECT beside{203, 150, 210, 160};
    EXPECT_FALSE(obj.Intersects(&beside, FALSE));
    // The box test passes; the edge planes still see the rectangle outside the frame.
    EXPECT_FALSE(obj.Intersects(&beside, TRUE));
    const RECT touching{195, 150, 210, 160};
    EXPECT_TRUE(obj.Intersects(&touching, FALSE));
}
