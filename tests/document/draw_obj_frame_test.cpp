/*
 * Checks the geometry of a draw object's frame: four corners plus a rotation handle, held as
 * integer points. RotateTo works from a reference frame and leaves that reference alone;
 * SetReferenceFrame then makes the turned frame the new one, so tests that edit a turned object
 * mostly turn, commit and then move an edge. Positive angles turn counterclockwise on a screen
 * whose y grows downwards. Turned corners are cut to whole units, which is why many size
 * comparisons allow a difference of 1.
 */
#include "identity_view.h"
#include "test_object.h"

#include "document/style/default_styles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectPoint(int x, int y, const POINT& p, const char* what)
{
    EXPECT_EQ(x, p.x) << what;
    EXPECT_EQ(y, p.y) << what;
}

} // namespace

TEST(CDrawObjFrame, NewObjectHasItsCornersAndRotationHandle)
{
    TestObj obj(CRect(100, 100, 300, 200));
    const CPoint* f = obj.GetFrame();
    ExpectPoint(100, 100, f[CDrawObj::TL], "TL");
    ExpectPoint(300, 100, f[CDrawObj::TR], "TR");
    ExpectPoint(300, 200, f[CDrawObj::BR], "BR");
    ExpectPoint(100, 200, f[CDrawObj::BL], "BL");
    // The handle lies 20 units right of the middle of the right edge: 300 + 20 and (100 + 200) /
    // 2.
    ExpectPoint(320, 150, f[CDrawObj::ROT], "rotation handle");
    EXPECT_EQ(0, obj.GetPage());
    EXPECT_TRUE(obj.m_bHitInside);
    EXPECT_FALSE(obj.IsFrameChanged());
}

TEST(CDrawObjFrame, RotationHandleDistanceShrinksWithTheActiveZoom)
{
    IdentityView view;
    view.zoom = 4;
    ActiveViewScope active(&view);
    TestObj obj(CRect(100, 100, 300, 200));
    ExpectPoint(305, 150, obj.GetFrame()[CDrawObj::ROT], "20 / 4 right of TR");
}

TEST(CDrawObjFrame, IdsAreTakenFromTheCounterAndClonesMayKeepThem)
{
    TestObj a(CRect(0, 0, 10, 10));
    TestObj b(CRect(0, 0, 10, 10));
    // Holds only while no other object is built between a and b, as ids come from one running
    // counter.
    EXPECT_EQ(a.GetId() + 1, b.GetId());
    EXPECT_EQ(a.GetId(), a.Clone(TRUE)->GetId());
    EXPECT_NE(a.GetId(), a.Clone(FALSE)->GetId());
}

TEST(CDrawObjFrame, RotateToSnapsNearTheAxes)
{
    // The last two inputs are about pi / 100 and pi + pi / 100 and still snap, while 0.05 is left
    // alone. -3.15 plus a full turn is about 3.133, and the result is +pi, not -pi.
    struct Case {
        double in, out;
    } cases[] = {
        {0.0314, 0},          {1.55, kPi / 2},      {-3.15, kPi},         {0.05, 0.05},
        {-1.6, -kPi / 2},     {0.031415926535897934, 0}, {3.173008580125691, kPi},
    };
    for (const Case& c : cases) {
        TestObj obj(CRect(0, 0, 100, 50));
        obj.RotateTo(obj.GetFrame(), c.in);
        EXPECT_EQ(c.out, obj.GetAngle()) << c.in;
    }
}

TEST(CDrawObjFrame, QuarterTurnTruncatesTheTurnedCorners)
{
    TestObj obj(CRect(0, 0, 100, 50));
    obj.RotateTo(obj.GetFrame(), kPi / 2);
    // The centre is (50, 25), and TL lands 25 left of it and 50 below. The tiny non-zero cosine of
    // pi / 2 leaves x just under 25, so truncation gives 24; for TR the same error falls the other
    // way and 25 survives.
    ExpectPoint(24, 75, obj.GetFrame()[CDrawObj::TL], "TL");
    ExpectPoint(25, -25, obj.GetFrame()[CDrawObj::TR], "TR");
    // The reference stays until the rotation ends.
    EXPECT_TRUE(obj.IsAngleChanged());
    EXPECT_TRUE(obj.IsFrameChanged());
    obj.SetReferenceFrame();
    EXPECT_FALSE(obj.IsAngleChanged());
}

TEST(CDrawObjFrame, RotationsAlwaysStartFromTheReferenceFrame)
{
    TestObj obj(CRect(0, 0, 100, 50));
    for (int step = 1; step <= 30; ++step)
        obj.RotateTo(obj.GetFrame(), 0.05 * step);
    // Each step above was handed points already turned, but the result must match one turn by 0.05
    // * 30 = 1.5. Turning the previous result instead would pile up truncation errors.
    TestObj direct(CRect(0, 0, 100, 50));
    direct.RotateTo(direct.GetFrame(), 1.5);
    for (int i = 0; i < 5; ++i)
        ExpectPoint(direct.GetFrame()[i].x, direct.GetFrame()[i].y, obj.GetFrame()[i], "same as one turn");
}

TEST(CDrawObjFrame, AtAQuarterTurnTheLeftEdgeMovesInY)
{
    TestObj obj(CRect(0, 0, 100, 50));
    obj.RotateTo(obj.GetFrame(), kPi / 2);
    obj.SetReferenceFrame();
    const CPoint tr = obj.GetFrame()[CDrawObj::TR];
    const CPoint before = obj.GetFrame()[CDrawObj::TL];
    // After the quarter turn the left edge TL-BL lies level at y = 75, so only the y argument
    // counts and 999 is ignored.
    obj.SetLeftEdge(999, 90);
    ExpectPoint(before.x, 90, obj.GetFrame()[CDrawObj::TL], "TL");
    EXPECT_EQ(90, obj.GetFrame()[CDrawObj::BL].y);
    ExpectPoint(tr.x, tr.y, obj.GetFrame()[CDrawObj::TR], "TR unchanged");

    // Three quarter turns keep the same axis rule.
    TestObj three(CRect(0, 0, 100, 50));
    for (int i = 0; i < 3; ++i) {
        three.RotateBy(nullptr, 90);
        three.SetReferenceFrame();
    }
    // RotateBy takes degrees, and three turns add up to about 4.712 without being folded to -pi /
    // 2.
    EXPECT_NEAR(3 * kPi / 2, three.GetAngle(), 1e-12);
    const int tlx = three.GetFrame()[CDrawObj::TL].x;
    three.SetLeftEdge(999, 7);
    EXPECT_EQ(tlx, three.GetFrame()[CDrawObj::TL].x);
    EXPECT_EQ(7, three.GetFrame()[CDrawObj::TL].y);
}

TEST(CDrawObjFrame, EdgeOfATurnedFrameSlidesItsCornersAlongTheNeighbours)
{
    TestObj obj(CRect(0, 0, 100, 50));
    obj.RotateTo(obj.GetFrame(), 0.5);
    obj.SetReferenceFrame();
    const CSize before = obj.GetFrameSize();
    const CPoint tr = obj.GetFrame()[CDrawObj::TR];
    // Move the right edge outwards by 20 units along the top edge's direction.
    const double ux = std::cos(0.5), uy = -std::sin(0.5);
    // The top edge runs along (cos 0.5, -sin 0.5), so the width should grow from about 100 to 120
    // while the height stays.
    obj.SetRightEdge(static_cast<int>(std::lround(tr.x + 20 * ux)), static_cast<int>(std::lround(tr.y + 20 * uy)));
    const CSize after = obj.GetFrameSize();
    EXPECT_NEAR(before.cx + 20, after.cx, 1);
    EXPECT_NEAR(before.cy, after.cy, 1);
}

TEST(CDrawObjFrame, NearlyVerticalEdgesGiveNoRunawayCorners)
{
    // Just off a quarter turn the edge slopes are huge; the corners must stay on the frame.
    for (double angle : {kPi / 2 + 0.0400, kPi / 2 - 0.0400, 1e-9 + 0.04, -kPi / 2 + 0.04}) {
        TestObj obj(CRect(0, 0, 100, 50));
        // An offset of 0.04 from an axis is wide enough that RotateTo does not snap it away.
        obj.RotateTo(obj.GetFrame(), angle);
        obj.SetReferenceFrame();
        const CSize before = obj.GetFrameSize();
        const CPoint bl = obj.GetFrame()[CDrawObj::BL];
        obj.SetLeftEdge(bl.x, bl.y); // through its own corner: the frame stays
        const CSize size = obj.GetFrameSize();
        EXPECT_NEAR(before.cx, size.cx, 1) << angle;
        EXPECT_NEAR(before.cy, size.cy, 1) << angle;
        obj.SetBottomEdge(bl.x, bl.y);
        EXPECT_NEAR(before.cy, obj.GetFrameSize().cy, 1) << angle;
    }
}

TEST(CDrawObjFrame, EdgeMovedWhileTheReferenceIsAxisAlignedStaysFinite)
{
    // Turned away from the reference without a new one: the reference slopes are those of
    // angle 0, which a slope-based intersection would divide by zero for.
    TestObj obj(CRect(0, 0, 100, 50));
    obj.RotateTo(obj.GetFrame(), 0.3);
    obj.SetTopEdge(10, -5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(obj.GetFrame()[i].x, -1000);
        EXPECT_LT(obj.GetFrame()[i].x, 1000);
    }
}

TEST(CDrawObjFrame, NormalizeFrameSwapsAnInsideOutDrag)
{
    TestObj obj(CRect(300, 200, 100, 100));
    obj.NormalizeFrame();
    ExpectPoint(100, 100, obj.GetFrame()[CDrawObj::TL], "TL");
    ExpectPoint(300, 200, obj.GetFrame()[CDrawObj::BR], "BR");
    ExpectPoint(320, 150, obj.GetFrame()[CDrawObj::ROT], "rotation handle");
}

TEST(CDrawObjFrame, SizesAndLocalPoints)
{
    TestObj obj(CRect(10, 20, 110, 70));
    obj.SetSize(CSize(40, 30));
    EXPECT_EQ(CSize(40, 30), obj.GetFrameSize());
    POINT local;
    obj.DocToLocal(CPoint(15, 25), &local);
    // Local points count from TL, which SetSize left at (10, 20): 15 - 10 and 25 - 20.
    ExpectPoint(5, 5, local, "at angle 0");

    obj.RotateTo(obj.GetFrame(), 0.5);
    obj.SetReferenceFrame();
    // The centre of the turned frame is the middle of the local frame.
    const CPoint* f = obj.GetFrame();
    obj.DocToLocal(CPoint((f[0].x + f[2].x) / 2, (f[0].y + f[2].y) / 2), &local);
    EXPECT_NEAR(20, local.x, 1);
    EXPECT_NEAR(15, local.y, 1);
}

TEST(CDrawObjFrame, HalfTurnAboutAPoint)
{
    TestObj obj(CRect(0, 0, 100, 50));
    obj.RotateHalfTurn(100, 100, FALSE);
    EXPECT_EQ(kPi, obj.GetAngle());
    // A half turn mirrors each point through (100, 100): TL goes to 2 * 100 - 0 = 200 on both
    // axes, and BR to (200 - 100, 200 - 50).
    ExpectPoint(200, 200, obj.GetFrame()[CDrawObj::TL], "TL");
    ExpectPoint(100, 150, obj.GetFrame()[CDrawObj::BR], "BR");
    // Unlike RotateTo, the half turn leaves the moved frame as its own new reference.
    EXPECT_FALSE(obj.IsFrameChanged());
    obj.RotateHalfTurn(100, 100, TRUE);
    EXPECT_EQ(0, obj.GetAngle());
    ExpectPoint(0, 0, obj.GetFrame()[CDrawObj::TL], "back");
}

TEST(CDrawObjFrame, CopyBaseCopiesStyleAndFlagsButNotFrameOrId)
{
    RecordingDocument doc;
    TestObj a(CRect(0, 0, 100, 50));
    a.SetPage(2);
    a.m_bLocked = TRUE;
    a.SetDocument(&doc);
    a.GetEffect()->m_crFill1 = RGB(1, 2, 3);
    TestObj b(CRect(5, 5, 10, 10));
    a.CopyBaseTo(&b);
    EXPECT_EQ(2, b.GetPage());
    EXPECT_TRUE(b.m_bLocked);
    EXPECT_EQ(&doc, b.GetDocument());
    EXPECT_EQ(RGB(1, 2, 3), b.GetEffect()->m_crFill1);
    EXPECT_EQ(5, b.GetFrame()[0].x);
    EXPECT_NE(a.GetId(), b.GetId());
}

TEST(CDrawObjFrame, NewObjectStyleFollowsTheDefaults)
{
    // The defaults are globals that outlive a test, so they are reset before use and again before
    // the opaque object, which takes its style when it is built.
    ResetDefaultStyles();
    g_nDefTransparency = 100;
    TestObj obj(CRect(0, 0, 10, 10));
    EXPECT_TRUE(obj.NeedsOffscreenPaint());
    ResetDefaultStyles();
    TestObj opaque(CRect(0, 0, 10, 10));
    EXPECT_FALSE(opaque.NeedsOffscreenPaint());
}
