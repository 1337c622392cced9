/*
 * Drives draw objects the way mouse input would: finding handles, dragging them, moving the object
 * and opening it. A resize drag first needs StartDrag on the finished frame; MoveHandleTo then
 * takes the handle, the cursor handle, the mouse point, the view and a flag that frees the
 * proportions. Handles 1 to 8 run clockwise from the top left corner and 9 is the rotation handle.
 * The view can snap points through its snap hook and, like the recording document, collects
 * invalidations for the tests to count.
 */
#include "identity_view.h"
#include "test_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Must run once the frame has its final shape and before a resize drag; turning by the rotation
// handle works without it.
void StartDrag(CDrawObj& obj)
{
    obj.UpdateDiagonals();
    obj.UpdateEdgePlanes();
}

void ExpectFrame(const CDrawObj& obj, int l, int t, int r, int b)
{
    const CPoint* f = obj.GetFrame();
    EXPECT_EQ(CPoint(l, t), f[CDrawObj::TL]);
    EXPECT_EQ(CPoint(r, t), f[CDrawObj::TR]);
    EXPECT_EQ(CPoint(r, b), f[CDrawObj::BR]);
    EXPECT_EQ(CPoint(l, b), f[CDrawObj::BL]);
}

} // namespace

TEST(CDrawObjHandles, HandlePositionsAndCursors)
{
    TestObj obj(CRect(0, 0, 101, 51));
    // Entry 0 is filler, so the index equals the handle number. The odd sizes show that midpoints
    // are cut: 101 / 2 gives 50 and 51 / 2 gives 25.
    const CPoint expected[10] = {{0, 0}, {0, 0}, {50, 0}, {101, 0}, {101, 25}, {101, 51}, {50, 51}, {0, 51}, {0, 25}, {121, 25}};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(expected[n], obj.GetHandle(n)) << n;
    EXPECT_EQ(CPoint(0, 0), obj.GetHandle(42));

    const std::pair<int, CursorId> cursors[] = {
        {0, CursorId::Arrow},    {1, CursorId::SizeNWSE}, {2, CursorId::SizeNS},  {3, CursorId::SizeNESW},
        {4, CursorId::SizeWE},   {5, CursorId::SizeNWSE}, {6, CursorId::SizeNS},  {7, CursorId::SizeNESW},
        {8, CursorId::SizeWE},   {9, CursorId::Rotate},   {10, CursorId::SizeNWSE}, {100, CursorId::SizeAll},
        {101, CursorId::IBeam},
    };
    for (const auto& [n, cursor] : cursors)
        EXPECT_EQ(cursor, obj.GetHandleCursor(n)) << n;
}

TEST(CDrawObjHandles, HandleRectIsTwelvePixelsAroundTheHandle)
{
    IdentityView view;
    TestObj obj(CRect(0, 0, 100, 50));
    EXPECT_EQ(CRect(94, 44, 106, 56), obj.GetHandleRect(5, &view));
}

TEST(CDrawObjHandles, CornerDragKeepsTheProportionsUnlessCtrl)
{
    IdentityView view;
    TestObj obj(CRect(0, 0, 100, 50));
    StartDrag(obj);
    // The mouse's x decides here: 200 doubles the width, the height follows to 100, and the
    // mouse's y of 60 is dropped.
    obj.MoveHandleTo(5, 5, 200, 60, &view, FALSE);
    ExpectFrame(obj, 0, 0, 200, 100);
    EXPECT_EQ(CPoint(220, 50), obj.GetFrame()[CDrawObj::ROT]); // same offset from the right edge

    TestObj free(CRect(0, 0, 100, 50));
    StartDrag(free);
    free.MoveHandleTo(5, 5, 150, 80, &view, TRUE);
    ExpectFrame(free, 0, 0, 150, 80);
    EXPECT_EQ(CPoint(170, 40), free.GetFrame()[CDrawObj::ROT]);

    TestObj edge(CRect(0, 0, 100, 50));
    StartDrag(edge);
    // An edge handle moves along one axis, so x = 70 has no effect.
    edge.MoveHandleTo(2, 2, 70, -30, &view, FALSE);
    ExpectFrame(edge, 0, -30, 100, 50);
}

TEST(CDrawObjHandles, DragThatWouldInvertOrShrinkTheFrameIsRefused)
{
    IdentityView view;
    RecordingDocument doc;
    TestObj obj(CRect(0, 0, 100, 50));
    obj.SetDocument(&doc);
    StartDrag(obj);
    // A refused drag leaves the frame as it was, so the calls below still start from 100 by 50 and
    // one StartDrag serves them.
    obj.MoveHandleTo(5, 5, 3, 0, &view, FALSE); // 3 units right of TL
    ExpectFrame(obj, 0, 0, 100, 50);
    obj.MoveHandleTo(5, 5, -40, 20, &view, TRUE); // beyond the left edge
    ExpectFrame(obj, 0, 0, 100, 50);
    obj.MoveHandleTo(6, 6, 50, 4, &view, TRUE); // 4 units high
    ExpectFrame(obj, 0, 0, 100, 50);
    obj.MoveHandleTo(6, 6, 50, 5, &view, TRUE); // 5 units is still allowed
    ExpectFrame(obj, 0, 0, 100, 5);
    EXPECT_TRUE(doc.modified);
}

TEST(CDrawObjHandles, DragSnapsThePointThroughTheView)
{
    IdentityView view;
    // Rounds to the nearest ten for values of 0 and up: 143 + 5 = 148, and integer division gives
    // 140.
    view.snap = [](POINT* p, const POINT*) { p->x = (p->x + 5) / 10 * 10; p->y = (p->y + 5) / 10 * 10; };
    TestObj obj(CRect(0, 0, 100, 50));
    StartDrag(obj);
    obj.MoveHandleTo(4, 4, 143, 20, &view, FALSE);
    ExpectFrame(obj, 0, 0, 140, 50);
}

TEST(CDrawObjHandles, RotationHandlePointsAtTheMouse)
{
    IdentityView view;
    TestObj obj(CRect(0, 0, 100, 50));
    obj.MoveHandleTo(9, 9, 50, -200, &view, FALSE); // straight above the centre
    EXPECT_EQ(std::numbers::pi / 2, obj.GetAngle());
    obj.MoveHandleTo(9, 9, 50, 25, &view, FALSE); // on the centre
    EXPECT_EQ(0, obj.GetAngle());
    // The angle is the direction from the centre (50, 25) to the mouse, not a step added to the
    // last one. Here the offset is (100, 100) with y downwards, hence -pi / 4.
    obj.MoveHandleTo(9, 9, 150, 125, &view, FALSE); // down and right: clockwise
    EXPECT_DOUBLE_EQ(-std::numbers::pi / 4, obj.GetAngle());
}

TEST(CDrawObjHandles, CornerDragAlongAnAxisAlignedDiagonalStaysFinite)
{
    // A square turned by 45 degrees has one vertical and one horizontal diagonal, whose
    // slopes cannot be divided by.
    IdentityView view;
    auto side = [](const CPoint& a, const CPoint& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); };
    for (int handle : {1, 3, 5, 7}) {
        for (double angle : {std::numbers::pi / 4, -std::numbers::pi / 4, 3 * std::numbers::pi / 4}) {
            TestObj obj(CRect(0, 0, 100, 100));
            obj.RotateTo(obj.GetFrame(), angle);
            obj.SetReferenceFrame();
            StartDrag(obj);
            // The cursor handle the select tool passes comes from the hit test.
            const CPoint p = obj.GetHandle(handle);
            int cursor = 0;
            // HitTest returns the handle and writes the cursor number through its last argument;
            // with a wrong handle the drag below would mean nothing, hence ASSERT.
            ASSERT_EQ(handle, obj.HitTest(p.x, p.y, &view, TRUE, &cursor));
            // 30 % further out from the centre, along the corner's diagonal.
            obj.MoveHandleTo(handle, cursor, 50 + (p.x - 50) * 13 / 10, 50 + (p.y - 50) * 13 / 10, &view, FALSE);
            const CPoint* f = obj.GetFrame();
            const double w = side(f[CDrawObj::TL], f[CDrawObj::TR]), h = side(f[CDrawObj::TL], f[CDrawObj::BL]);
            // The opposite corner stays, so the diagonal grows from 2 half lengths to 2.3 and the
            // side from 100 to about 115.
            EXPECT_NEAR(w, h, 3) << handle << " " << angle;
            EXPECT_GT(w, 110) << handle << " " << angle;
            EXPECT_LT(w, 160) << handle << " " << angle;
        }
    }
}

TEST(CDrawObjHandles, MoveCarriesWhatSnappingHeldBack)
{
    IdentityView view;
    view.snap = [](POINT* p, const POINT*) { p->x = (p->x + 5) / 10 * 10; };
    RecordingDocument doc;
    TestObj obj(CRect(0, 0, 100, 50));
    obj.SetDocument(&doc);
    const SIZE three{3, 0}, four{4, 0};
    // (0 + 3 + 5) / 10 * 10 is 0, so nothing moves yet and the 3 is kept for the next call.
    obj.MoveBy(&three, &view, TRUE);
    EXPECT_EQ(0, obj.GetFrame()[CDrawObj::TL].x);
    obj.MoveBy(&four, &view, TRUE); // 7 in all: snapped to 10, 3 owed back
    EXPECT_EQ(10, obj.GetFrame()[CDrawObj::TL].x);
    EXPECT_EQ(130, obj.GetFrame()[CDrawObj::ROT].x);
    obj.MoveBy(&three, &view, TRUE);
    EXPECT_EQ(10, obj.GetFrame()[CDrawObj::TL].x);
    // Two invalidations for each of three calls, including those that ended where they began.
    EXPECT_EQ(6u, view.invalidated.size());
    EXPECT_TRUE(doc.modified);

    // Without a view: the whole step, repainted through the document.
    obj.MoveBy(&three, nullptr, TRUE);
    EXPECT_EQ(13, obj.GetFrame()[CDrawObj::TL].x);
    EXPECT_EQ(2u, doc.invalidated.size());
}

TEST(CDrawObjHandles, AdjustHandleTurnsWithTheFrameAndBack)
{
    TestObj obj(CRect(0, 0, 200, 100));
    // The point lies half the offset inwards from its corner: 40 / 2 = 20 and 20 / 2 = 10, hence x
    // = 180 on the right side.
    EXPECT_EQ(CPoint(20, 10), obj.AdjustHandlePoint(0, CPoint(40, 20)));
    EXPECT_EQ(CPoint(180, 10), obj.AdjustHandlePoint(1, CPoint(40, 20)));
    EXPECT_EQ(CPoint(180, 90), obj.AdjustHandlePoint(2, CPoint(40, 20)));
    EXPECT_EQ(CPoint(20, 90), obj.AdjustHandlePoint(3, CPoint(40, 20)));
    for (int corner = 0; corner < 4; ++corner) {
        const CPoint h = obj.AdjustHandlePoint(corner, CPoint(40, 20));
        EXPECT_EQ(CPoint(40, 20), obj.AdjustOffsetFromPoint(corner, h.x, h.y)) << corner;
    }
    obj.RotateTo(obj.GetFrame(), 0.6);
    for (int corner = 0; corner < 4; ++corner) {
        const CPoint h = obj.AdjustHandlePoint(corner, CPoint(60, 30));
        const CPoint back = obj.AdjustOffsetFromPoint(corner, h.x, h.y);
        // The point is held in whole units and its distance is doubled on the way back, so
        // rounding errors grow too.
        EXPECT_NEAR(60, back.x, 4) << corner;
        EXPECT_NEAR(30, back.y, 4) << corner;
    }
    EXPECT_EQ(CPoint(50, -1), TestObj::LimitAdjustOffset(CPoint(50, 80), CSize(200, 100), 0.5, 0.5));
    EXPECT_EQ(CPoint(-1, -1), TestObj::LimitAdjustOffset(CPoint(1, 0), CSize(200, 100), 0.5, 0.5));
}

TEST(CDrawObjHandles, LockedObjectOpensNothing)
{
    TestObj obj(CRect(0, 0, 10, 10));
    obj.m_bLocked = TRUE;
    EXPECT_TRUE(obj.OnOpen(nullptr));
    obj.m_bLocked = FALSE;
    EXPECT_FALSE(obj.OnOpen(nullptr));
}

TEST(CDrawObjHandles, ExactlyVerticalDiagonalNeverDividesByZero)
{
    IdentityView view;
    for (int cursor : {2, 4}) {
        TestObj obj(CRect(0, 0, 100, 100));
        obj.RotateTo(obj.GetFrame(), std::numbers::pi / 4);
        // Replaces the turned corners, whose truncated values need not line up; here BL (50, 100)
        // and TR (50, 0) share x = 50 exactly. SetReferenceFrame and StartDrag must come after, so
        // that they see these points.
        const CPoint diamond[5] = {{0, 50}, {50, 0}, {100, 50}, {50, 100}, {110, 50}};
        for (int i = 0; i < 5; ++i)
            obj.GetFrame()[i] = diamond[i];
        obj.SetReferenceFrame();
        StartDrag(obj);
        // Handle 3 (TR) slides on the vertical diagonal BL-TR whatever the cursor says.
        obj.MoveHandleTo(3, cursor, 57, -20, &view, FALSE);
        // With no x difference along the diagonal, y cannot be worked out from x; it comes from
        // the mouse, and the mouse's x of 57 is ignored.
        EXPECT_EQ(50, obj.GetFrame()[CDrawObj::TR].x) << cursor;
        EXPECT_EQ(-20, obj.GetFrame()[CDrawObj::TR].y) << cursor;
    }
}
