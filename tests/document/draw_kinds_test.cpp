/*
 * Exercises the concrete drawing objects, CDrawRect, CDrawPoly, CDrawText and CDrawImage, without
 * a window. An object is built, its effect or shape is set, and Draw sends its output to a
 * recording device context whose records are then compared. Much of this concerns what a paint may
 * change: mirroring and fading apply to that paint alone, while the hollow state of a rectangle is
 * refreshed by it. Views and documents are recorders too, and show which calls cause a repaint or
 * mark the drawing as modified.
 */
#include "test_object.h"

#include "document/draw_image.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "identity_view.h"
#include "platform/gdi/recording_dc.h"
#include "shapes/forme.h"
#include "text/text_art.h"
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// With equal 1 x 1 extents and a zero origin the paint does not scale or shift, so recorded points
// can be compared directly with object coordinates.
const SIZE kOne{1, 1};
const POINT kOrigin{0, 0};

} // namespace

TEST(CDrawRect, CloneCopiesShapeStyleAndOptionallyTheId)
{
    CDrawRect rect(CRect(10, 20, 110, 70));
    rect.CreateShape(5);
    rect.SetFlips(TRUE, TRUE);
    rect.GetEffect()->m_nFrameWidth = 7;
    const auto same = rect.Clone(TRUE);
    const auto fresh = rect.Clone(FALSE);
    auto* copy = static_cast<CDrawRect*>(same.get());
    EXPECT_EQ(rect.GetId(), copy->GetId());
    // Clone(FALSE) gives the copy a new id, so that it can stand in a document beside its source.
    // Clone(TRUE) is for a copy that takes the source's place.
    EXPECT_NE(rect.GetId(), fresh->GetId());
    ASSERT_NE(nullptr, copy->GetShape());
    // The shape must be a separate object with the same values. A shared one would let an edit of
    // the copy change the original.
    EXPECT_NE(rect.GetShape(), copy->GetShape());
    EXPECT_EQ(5, copy->GetShape()->GetShapeType());
    EXPECT_EQ(rect.GetShape()->flipV, copy->GetShape()->flipV);
    EXPECT_EQ(rect.GetShape()->flipH, copy->GetShape()->flipH);
    EXPECT_EQ(7, copy->GetEffect()->m_nFrameWidth);
    EXPECT_EQ(CPoint(110, 70), copy->GetFrame()[CDrawObj::BR]);
    EXPECT_FALSE(copy->IsFrameChanged());
}

TEST(CDrawRect, AdjustHandleOnlyForShapesThatHaveOne)
{
    CDrawRect plain(CRect(0, 0, 100, 50));
    plain.CreateShape(3);
    EXPECT_EQ(9, plain.GetHandleCount());
    // Type 3 has no handle 10, so the number gets an ordinary resize cursor. On type 4 the same
    // number is the adjust handle and gets the move cursor.
    EXPECT_EQ(CursorId::SizeNWSE, plain.GetHandleCursor(10));

    CDrawRect adjustable(CRect(0, 0, 100, 50));
    adjustable.CreateShape(4); // rounded rectangle: its corner radius has a handle
    ASSERT_TRUE(adjustable.GetShape()->HasAdjustHandle());
    EXPECT_EQ(10, adjustable.GetHandleCount());
    EXPECT_EQ(CursorId::SizeAll, adjustable.GetHandleCursor(10));
    const CPoint before = adjustable.GetHandle(10);
    IdentityView view;
    // The handle is dragged 4 units to the right of where it stands. It need not land exactly
    // there, so only a change of position is required, together with a single repaint.
    adjustable.MoveHandleTo(10, 10, before.x + 4, before.y, &view, FALSE);
    EXPECT_NE(before, adjustable.GetHandle(10));
    ASSERT_EQ(1u, view.invalidated.size());
}

TEST(CDrawRect, UnfilledRectangleBecomesHollowAtItsNextPaintAndFillingItUndoesThat)
{
    CRecordingDC dc;
    CDrawRect rect(CRect(0, 0, 100, 50));
    rect.CreateShape(3);
    rect.GetEffect()->m_nFillType = FILL_NONE;
    // Changing the fill type does not touch m_bHitInside; the flag follows at the next Draw. Until
    // then a click inside still counts as a hit.
    EXPECT_TRUE(rect.m_bHitInside);
    rect.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
    EXPECT_FALSE(rect.m_bHitInside);
    int cursor = 0;
    // The centre of the 100 x 50 box lies well away from the frame, so a hollow rectangle reports
    // no hit there.
    EXPECT_EQ(0, rect.HitTest(50, 25, nullptr, TRUE, &cursor));

    rect.GetEffect()->m_nFillType = FILL_SOLID;
    EXPECT_FALSE(rect.IsHollowFrameShape());
    rect.GetEffect()->m_nFillType = FILL_NONE;
    rect.GetShape()->SetType(6); // an ellipse is never hollow
    // The second paint is needed to bring m_bHitInside up to date after the change of type.
    rect.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
    EXPECT_TRUE(rect.m_bHitInside);
}

TEST(CDrawRect, MirroredPaintFlipsTheShapeOnlyForThatPaint)
{
    CRecordingDC dc;
    CDrawRect rect(CRect(0, 0, 100, 50));
    rect.CreateShape(16);
    // The shape must differ from its mirror image, otherwise the paint would have no need to flip
    // it and the check that the flip is undone would prove nothing.
    ASSERT_FALSE(rect.GetShape()->IsSymmetricLeftRight());
    rect.GetEffect()->m_nShadowAngle = 30;
    rect.Draw(&dc, &kOne, &kOne, &kOrigin, 0, TRUE);
    EXPECT_FALSE(rect.GetShape()->flipH);
    EXPECT_EQ(30, rect.GetEffect()->m_nShadowAngle);
}

TEST(CDrawPoly, AddPointSkipsRepeatsGrowsByTenAndKeepsTheFrameOnThePoints)
{
    RecordingDocument doc;
    CDrawPoly poly(CRect(0, 0, 0, 0));
    poly.SetDocument(&doc);
    EXPECT_EQ(FILL_NONE, poly.GetEffect()->m_nFillType);
    EXPECT_EQ(0, poly.GetEffect()->m_nShadowDistance);
    poly.AddPoint(CPoint(10, 10), nullptr);
    // A point equal to the last one is dropped, so a pointer that has not moved adds nothing.
    poly.AddPoint(CPoint(10, 10), nullptr);
    EXPECT_EQ(1, poly.GetPointCount());
    EXPECT_EQ(10, poly.GetAllocatedCount());
    // Ten more points make eleven, one more than the first block holds, so the allocation goes
    // from 10 to 20. They run from (15, 50) to (60, 10) with y switching between 50 and 10, which
    // gives bounds of (10, 10) to (60, 50).
    for (int i = 1; i <= 10; ++i)
        poly.AddPoint(CPoint(10 + i * 5, 10 + (i % 2) * 40), nullptr);
    EXPECT_EQ(11, poly.GetPointCount());
    EXPECT_EQ(20, poly.GetAllocatedCount());
    EXPECT_EQ(CPoint(10, 10), poly.GetFrame()[CDrawObj::TL]);
    EXPECT_EQ(CPoint(60, 50), poly.GetFrame()[CDrawObj::BR]);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(11, poly.GetHandleCount());
    // There is one handle for each point, counted from 1, so handle 2 is the point at index 1.
    EXPECT_EQ(CPoint(15, 50), poly.GetHandle(2));
    EXPECT_FALSE(poly.HasRotateHandle());
    EXPECT_FALSE(poly.HasTrackerFrame());
}

TEST(CDrawPoly, MovingTheObjectOrOnePointMovesPointsAndBounds)
{
    CDrawPoly poly(CRect(0, 0, 0, 0));
    poly.AddPoint(CPoint(0, 0), nullptr);
    poly.AddPoint(CPoint(100, 40), nullptr);
    IdentityView view;
    const SIZE delta{5, 7};
    poly.MoveBy(&delta, &view, FALSE);
    EXPECT_EQ(CPoint(5, 7), poly.GetPoints()[0]);
    EXPECT_EQ(CPoint(105, 47), poly.GetPoints()[1]);
    // Handle 2 is the point at index 1. Moving it must also rebuild the bounds, or the frame would
    // keep its old corner at (105, 47).
    poly.MoveHandleTo(2, 2, 200, 100, &view, FALSE);
    EXPECT_EQ(CPoint(200, 100), poly.GetPoints()[1]);
    EXPECT_EQ(CPoint(200, 100), poly.GetFrame()[CDrawObj::BR]);
    const auto copy = poly.Clone(FALSE);
    EXPECT_EQ(CPoint(200, 100), static_cast<CDrawPoly*>(copy.get())->GetPoints()[1]);
    // The copy takes over the allocated count as well as the points, so it has the same room to
    // grow.
    EXPECT_EQ(poly.GetAllocatedCount(), static_cast<CDrawPoly*>(copy.get())->GetAllocatedCount());
}

TEST(CDrawPoly, LineIsMetWithinHalfItsWidenedWidth)
{
    struct Case {
        CPoint p0, p1;
        CRect probe;
        BOOL met;
    };
    // Frame width 1: the band reaches (1 + 5) / 2 = 3 units to either side.
    const Case cases[] = {
        {{0, 100}, {200, 100}, {100, 98, 101, 99}, TRUE},   // 2 above the middle
        {{0, 100}, {200, 100}, {100, 95, 101, 96}, FALSE},  // 5 above
        {{200, 100}, {0, 100}, {100, 102, 101, 103}, TRUE}, // drawn right to left
        {{50, 0}, {50, 200}, {52, 100, 53, 101}, TRUE},     // vertical
        {{50, 0}, {50, 200}, {56, 100, 57, 101}, FALSE},
        {{0, 0}, {200, 200}, {101, 99, 102, 100}, TRUE},    // slanted, 2 off the line
        {{0, 0}, {200, 200}, {110, 90, 111, 91}, FALSE},
    };
    // The distance is measured square to the line, not along an axis. The probe at (101, 99) is
    // about 1.4 from the diagonal and is met; the one at (110, 90) is about 14 away and is not.
    for (const Case& c : cases) {
        CDrawPoly line(CRect(0, 0, 0, 0));
        line.GetEffect()->m_nFrameWidth = 1;
        line.AddPoint(c.p0, nullptr);
        line.AddPoint(c.p1, nullptr);
        EXPECT_EQ(c.met, line.Intersects(&c.probe, FALSE)) << c.p0.x << "," << c.p0.y << " probe " << c.probe.top;
    }
}

TEST(CDrawPoly, PaintDrawsNothingWithoutPointsAndMirrorsAboutItsBox)
{
    CRecordingDC dc;
    CDrawPoly poly(CRect(0, 0, 0, 0));
    // With no points there is no outline, and Draw must leave before it sends anything to the
    // device.
    poly.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
    EXPECT_TRUE(dc.Records().empty());
    poly.AddPoint(CPoint(0, 0), nullptr);
    poly.AddPoint(CPoint(100, 0), nullptr);
    poly.AddPoint(CPoint(0, 50), nullptr);
    poly.Draw(&dc, &kOne, &kOne, &kOrigin, 0, TRUE);
    const auto polygons = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_EQ(1u, polygons.size());
    // The box runs from x 0 to 100, so a mirrored x is 0 + 100 - x: the points at 0, 100 and 0 go
    // to 100, 0 and 100. The y values and the order of the points stay.
    const std::vector<CPoint> mirrored = {{100, 0}, {0, 0}, {100, 50}};
    EXPECT_EQ(mirrored, polygons[0].points);
}

TEST(CDrawText, NewTextHasNoShadowFrameOrFillAndOneRun)
{
    CDrawText text(CRect(0, 0, 200, 80));
    EXPECT_EQ(0, text.GetEffect()->m_nShadowDistance);
    EXPECT_EQ(0, text.GetEffect()->m_nFrameWidth);
    EXPECT_EQ(FILL_NONE, text.GetEffect()->m_nFillType);
    EXPECT_FALSE(text.m_bHitInside);
    EXPECT_EQ(1u, text.GetTextBuffer()->Runs().size());
    const POINT frame[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {30, 5}};
    // The constructor that takes five frame points leaves the inside clickable, while the one that
    // takes a rectangle does not.
    EXPECT_TRUE(CDrawText(frame).m_bHitInside);
}

TEST(CDrawText, TypingGrowsAnUnturnedFrameButPaintingNeverChangesIt)
{
    RecordingDocument doc;
    CDrawText text(CRect(0, 0, 60, 30));
    text.SetDocument(&doc);
    text.SetEditing(TRUE);
    const CSize before = text.GetFrameSize();
    // Painting draws the lines that fit and leaves the frame alone.
    CRecordingDC dc;
    // The characters go straight into the buffer and so bypass OnChar, which is what fits the
    // frame. The text is now too long for the frame, and the paint that follows must live with
    // that. The cast to BYTE keeps characters above 127 from turning negative.
    for (const char* p = "Un texte bien trop long"; *p; ++p)
        text.GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
    text.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
    EXPECT_EQ(before, text.GetFrameSize());
    EXPECT_FALSE(doc.modified);
    // Either text call will do; the check fails only if the paint wrote no text at all.
    EXPECT_FALSE(dc.RecordsOf(GdiOp::ExtTextOut).empty() && dc.RecordsOf(GdiOp::TextOut).empty());

    // This one key goes through the object, which fits the frame to the whole text: the height
    // grows, the width stays, and the document is marked as modified and asked to repaint.
    EXPECT_TRUE(text.OnChar('!'));
    EXPECT_GT(text.GetFrameSize().cy, before.cy);
    EXPECT_EQ(before.cx, text.GetFrameSize().cx);
    EXPECT_TRUE(doc.modified);
    EXPECT_FALSE(doc.invalidated.empty());
}

TEST(CDrawText, TurnedTextOrTextArtKeepsItsHeight)
{
    CDrawText turned(CRect(0, 0, 60, 10));
    for (const char* p = "Un texte bien trop long"; *p; ++p)
        turned.GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
    // The copy is made before the turn, so it is still upright. When its fit is refused below,
    // text art is the only possible reason.
    const auto art = turned.Clone(FALSE);
    POINT out[5];
    turned.RotateTo(out, 0.5);
    EXPECT_FALSE(turned.FitFrameToText(nullptr));
    auto* artText = static_cast<CDrawText*>(art.get());
    artText->GetTextBuffer()->GetTextArt()->m_bEnabled = TRUE;
    EXPECT_FALSE(artText->FitFrameToText(nullptr));
    EXPECT_EQ(10, artText->GetFrameSize().cy);
}

TEST(CDrawImage, EmptyFrameDefaultsCloneAndPaint)
{
    CDrawImage frame(CRect(0, 0, 100, 100));
    EXPECT_TRUE(frame.IsRasterPicture());
    EXPECT_FALSE(frame.m_bLinked);
    EXPECT_FALSE(frame.m_bHitInside);
    EXPECT_FALSE(frame.CanFillGradient());
    frame.m_bRasterFrame = FALSE;
    frame.m_bLinked = TRUE;
    const auto same = frame.Clone(TRUE);
    const auto fresh = frame.Clone(FALSE);
    // The source was set to FALSE just above, yet the copy reports TRUE: a clone does not take
    // over m_bRasterFrame. The link is copied only when the id is kept, so a fresh copy starts
    // unlinked.
    EXPECT_TRUE(static_cast<CDrawImage*>(same.get())->m_bRasterFrame);
    EXPECT_TRUE(static_cast<CDrawImage*>(same.get())->m_bLinked);
    EXPECT_FALSE(static_cast<CDrawImage*>(fresh.get())->m_bLinked);
    CRecordingDC dc;
    frame.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
    EXPECT_TRUE(dc.Records().empty());
}

TEST(CDrawRect, ShadowComesFirstAndFallsTheOtherWayWhenMirrored)
{
    const COLORREF shadow = RGB(10, 20, 30);
    // Paints one rectangle and returns the x of the first corner of its shadow. The shadow comes
    // first, so it is the first polygon recorded.
    auto shadowStartX = [&](BOOL mirrored) {
        CRecordingDC dc;
        CDrawRect rect(CRect(100, 100, 200, 150));
        rect.CreateShape(3);
        rect.GetEffect()->m_nFillType = FILL_SOLID;
        rect.GetEffect()->m_crShadow = shadow;
        rect.GetEffect()->m_nShadowDistance = 10;
        rect.GetEffect()->m_nShadowAngle = 0;
        rect.Draw(&dc, &kOne, &kOne, &kOrigin, 0, mirrored);
        EXPECT_EQ(0, rect.GetEffect()->m_nShadowAngle);
        const auto polygons = dc.RecordsOf(GdiOp::Polygon);
        EXPECT_GE(polygons.size(), 2u);
        // EXPECT does not stop the lambda, so an empty list has to be caught here before its first
        // element is read.
        if (polygons.empty())
            return 0;
        EXPECT_EQ(shadow, polygons[0].brush.lbColor); // the shadow is painted before the shape
        return int(polygons[0].points[0].x);
    };
    // The left side is at 100 and angle 0 points right, so a distance of 10 puts the shadow at
    // 110. Mirrored, the box stays where it is and the shadow falls to the left, at 90.
    EXPECT_EQ(110, shadowStartX(FALSE));
    EXPECT_EQ(90, shadowStartX(TRUE));
}

TEST(CDrawRect, FadedPaintScalesTheTransparencyForThatPaintOnly)
{
    CRecordingDC dc;
    CDrawRect rect(CRect(0, 0, 100, 50));
    rect.CreateShape(3);
    rect.GetEffect()->m_nFillType = FILL_SOLID;
    rect.Draw(&dc, &kOne, &kOne, &kOrigin, 1, FALSE);
    // The reduced value must not stay in the effect, or a second faded paint would be fainter than
    // the first.
    EXPECT_EQ(255, rect.GetEffect()->m_nTransparency);
    EXPECT_FALSE(dc.RecordsOf(GdiOp::AlphaBlend).empty()); // 85 of 255: blended, not opaque
}

TEST(CDrawPoly, ShadowThenFillByKindOfFill)
{
    // Paints a triangle with the given fill, transparency and shadow distance. The records are
    // returned as a copy because the device context ends with the lambda.
    auto paint = [](int fill, int transparency, int shadow) {
        CRecordingDC dc;
        CDrawPoly poly(CRect(0, 0, 0, 0));
        for (const POINT p : {POINT{0, 0}, POINT{100, 0}, POINT{50, 80}})
            poly.AddPoint(p, nullptr);
        poly.GetEffect()->m_nFillType = fill;
        poly.GetEffect()->m_nTransparency = transparency;
        poly.GetEffect()->m_nShadowDistance = shadow;
        poly.GetEffect()->m_nShadowAngle = 90;
        poly.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
        return std::vector<CGdiRecord>(dc.Records());
    };
    auto count = [](const std::vector<CGdiRecord>& records, GdiOp op) {
        return std::count_if(records.begin(), records.end(), [op](const CGdiRecord& r) { return r.op == op; });
    };
    const auto shadowed = paint(FILL_SOLID, 255, 10);
    const auto firstPolygon = std::find_if(shadowed.begin(), shadowed.end(),
                                           [](const CGdiRecord& r) { return r.op == GdiOp::Polygon; });
    // Must stop the test here, since the iterator is dereferenced on the next lines.
    ASSERT_NE(shadowed.end(), firstPolygon);
    EXPECT_TRUE(firstPolygon->inPath);
    EXPECT_EQ(CPoint(0, -10), firstPolygon->points[0]); // shifted up by the distance at 90 degrees
    EXPECT_EQ(1, count(shadowed, GdiOp::StrokeAndFillPath));

    // An opaque solid fill without a shadow needs no blending. At transparency 128 the fill is
    // clipped to the outline instead, and a gradient is laid down with GradientFill. Without a
    // fill, transparency has nothing to act on, so no clip is set.
    EXPECT_EQ(0, count(paint(FILL_SOLID, 255, 0), GdiOp::AlphaBlend));
    EXPECT_GE(count(paint(FILL_SOLID, 128, 0), GdiOp::SelectClipPath), 1);
    EXPECT_GE(count(paint(FILL_GRADIENT, 255, 0), GdiOp::GradientFill), 1);
    EXPECT_EQ(0, count(paint(FILL_NONE, 128, 0), GdiOp::SelectClipPath));
}

TEST(CDrawText, BackgroundIsItsFrameAndMirrorsWithIt)
{
    CRecordingDC dc;
    CDrawText text(CRect(0, 0, 200, 80));
    text.GetEffect()->m_nFillType = FILL_SOLID;
    POINT turned[5];
    // The small turn makes the corners differ from the upright box, so a background painted as a
    // plain rectangle would not match.
    text.RotateTo(turned, 0.2);
    text.Draw(&dc, &kOne, &kOne, &kOrigin, 0, FALSE);
    auto polygons = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_FALSE(polygons.empty());
    // Only the first four of the five frame points are corners of the background.
    const std::vector<CPoint> frame(text.GetFrame(), text.GetFrame() + 4);
    EXPECT_EQ(frame, polygons[0].points);

    // Without clearing, polygons[0] would still be the background of the unmirrored paint.
    dc.Clear();
    text.Draw(&dc, &kOne, &kOne, &kOrigin, 0, TRUE);
    polygons = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_FALSE(polygons.empty());
    int minX = frame[0].x, maxX = frame[0].x;
    for (const CPoint& p : frame) {
        minX = std::min(minX, int(p.x));
        maxX = std::max(maxX, int(p.x));
    }
    // The mirror axis is the middle of the turned frame's horizontal extent, so x becomes minX +
    // maxX - x. With an extent from 10 to 210, a corner at 20 would land at 200. Heights do not
    // change.
    EXPECT_EQ(minX + maxX - frame[0].x, polygons[0].points[0].x);
    EXPECT_EQ(frame[0].y, polygons[0].points[0].y);
}
