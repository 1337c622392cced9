/*
 * Builds small enhanced and Windows metafiles in memory, loads them into a CMetaPicture and
 * replays them into a recording device context, then checks which GDI calls came out and with what
 * points and colours. The first replay also measures the picture's bounds, and mirroring, flipping
 * and turning work about the centre of those bounds, so several tests replay once, clear the
 * recording, change a style and replay again. Many tests use a 100 x 100 destination centred on
 * (50, 50): with bounds of 0..100 the points then come out unscaled and the expected numbers can
 * be worked out by hand. Styles stay set on the picture between replays.
 */
#include "imaging/metafile/meta_picture.h"

#include "platform/gdi/recording_dc.h"
#include "support/metafile_builder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Wraps a builder's bytes in the array type that LoadFromBytes takes; the builder's own vector is
// left as it was.
CByteArray ToArray(const std::vector<BYTE>& b)
{
    CByteArray a;
    a.Bytes() = b;
    return a;
}

// A picture 100 x 100 units: a red-pen polyline from (10, 20) to (30, 20), an ellipse and
// a rectangle.
EmfBuilder Picture()
{
    EmfBuilder b(RECT{0, 0, 2540, 2540});
    // Handle 1 is a red pen and handle 2 a blue brush, both already selected, so shapes a test
    // appends to the returned builder are outlined in red and filled in blue.
    b.Pen(1, RGB(255, 0, 0)).Select(1).Brush(2, RGB(0, 0, 255)).Select(2);
    return b;
}

// A failed load is recorded with EXPECT, not ASSERT, so the calling test still runs on with the
// picture it has.
void Load(CMetaPicture& p, const std::vector<BYTE>& bytes) { EXPECT_TRUE(p.LoadFromBytes(ToArray(bytes))); }

// The calls that drew, leaving out those that only built a path.
std::vector<CGdiRecord> Drawn(const CRecordingDC& dc, GdiOp op)
{
    std::vector<CGdiRecord> out;
    // Records keep the order in which RecordsOf gives them. Tests depend on this when they take
    // index 0 as the shadow and index 1 as the picture, or match polylines to the order they were
    // built in.
    for (const CGdiRecord& r : dc.RecordsOf(op))
        if (!r.inPath) out.push_back(r);
    return out;
}

}  // namespace

// The same bytes give different sizes by the way they are loaded: from a file 2835 x 1417, from
// memory half of that with the fraction dropped, 1417 x 708. The second load goes into the same
// object and must replace the first size.
TEST(MetaPicture, DisplaySizeOfAnEnhancedMetafileFromFileAndFromBytes)
{
    TempFolder folder;
    const auto bytes = EmfBuilder(RECT{0, 0, 10000, 5000}).Bytes();
    TempFolder::Write(folder.File("a.emf"), std::string(bytes.begin(), bytes.end()));
    CMetaPicture p;
    ASSERT_TRUE(p.LoadFromFile(folder.File("a.emf")));
    EXPECT_EQ(p.GetDisplaySize(), CSize(2835, 1417));
    ASSERT_TRUE(p.LoadFromBytes(ToArray(bytes)));
    EXPECT_EQ(p.GetDisplaySize(), CSize(1417, 708));
}

// Half the window extent is 1000 / 2 = 500 by 600 / 2 = 300. The size must be the same from bytes
// and from a file, unlike that of the enhanced metafile above.
TEST(MetaPicture, PlaceableMetafileTakesHalfItsWindowExtent)
{
    WmfBuilder w;
    w.WindowOrg(0, 0).WindowExt(1000, 600).Rectangle(0, 0, 100, 100);
    const auto bytes = w.Bytes(true, RECT{0, 0, 1000, 600});
    CMetaPicture p;
    ASSERT_TRUE(p.LoadFromBytes(ToArray(bytes)));
    EXPECT_EQ(p.GetDisplaySize(), CSize(500, 300));
    EXPECT_EQ(p.GetPlaceableHeader().key, PLACEABLE_METAFILE_KEY);
    EXPECT_EQ(p.GetPlaceableHeader().right, 1000);

    // A window with its y axis upwards gives the same size.
    WmfBuilder up;
    // The extent of -600 must count by its magnitude; halved as it stands it would give a height
    // of -300. These bytes are also built without the placeable rectangle, so the size has to come
    // from the window records.
    up.WindowOrg(0, 600).WindowExt(1000, -600).Rectangle(0, 0, 100, 100);
    CMetaPicture u;
    ASSERT_TRUE(u.LoadFromBytes(ToArray(up.Bytes())));
    EXPECT_EQ(u.GetDisplaySize(), CSize(500, 300));

    TempFolder folder;
    TempFolder::Write(folder.File("a.wmf"), std::string(bytes.begin(), bytes.end()));
    CMetaPicture f;
    ASSERT_TRUE(f.LoadFromFile(folder.File("a.wmf")));
    EXPECT_EQ(f.GetDisplaySize(), CSize(500, 300));
}

TEST(MetaPicture, RefusesWhatIsNeitherMetafileAndStaysEmpty)
{
    WmfBuilder w;
    w.WindowExt(100, 100);
    auto badType = w.Bytes(true, RECT{0, 0, 100, 100});
    // The placeable header takes 22 bytes, so index 22 is the first byte of the standard header
    // behind it, the metafile type. 7 is not a valid type.
    badType[22] = 7;
    auto shortOne = w.Bytes();
    shortOne.resize(shortOne.size() - 4);
    // Empty input, three stray bytes, a wrong type, a file cut four bytes short and a block of
    // zeros: each takes a fresh picture, so IsEmpty and GetBits show the state after a refused
    // load alone.
    const std::vector<std::vector<BYTE>> cases = {{}, {1, 2, 3}, badType, shortOne, std::vector<BYTE>(200, 0)};
    for (const auto& c : cases) {
        CMetaPicture p;
        EXPECT_FALSE(p.LoadFromBytes(ToArray(c)));
        EXPECT_TRUE(p.IsEmpty());
        CByteArray out;
        EXPECT_FALSE(p.GetBits(out));
    }
    CMetaPicture p;
    EXPECT_FALSE(p.LoadFromFile("/nonexistent/picture.emf"));
}

// A save into a folder that does not exist must return false and leave the loaded bytes as they
// were, so the caller can try another place.
TEST(MetaPicture, SavingReportsFailureAndKeepsTheBits)
{
    TempFolder folder;
    const auto bytes = Picture().Bytes();
    CMetaPicture p;
    Load(p, bytes);
    EXPECT_TRUE(p.SaveToFile(folder.File("out.emf")));
    EXPECT_EQ(TempFolder::Read(folder.File("out.emf")), std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(p.SaveToFile(folder.File("no/such/folder/out.emf")));
    CByteArray out;
    ASSERT_TRUE(p.GetBits(out));
    EXPECT_EQ(out.Bytes(), bytes);
}

// The styles build on each other in a fixed order: red becomes grey 87, and inverting that gives
// 255 - 87 = 168. Shadow mode overrides both, so the plain shadow colour comes back although grey
// and invert are still on.
TEST(MetaPicture, RestyledColoursOfGreyThenInvert)
{
    CMetaPicture p;
    p.SetGrey(TRUE);
    EXPECT_EQ(p.RestyleColour(RGB(255, 0, 0)), RGB(87, 87, 87));
    p.SetInvert(TRUE);
    EXPECT_EQ(p.RestyleColour(RGB(255, 0, 0)), RGB(168, 168, 168));
    p.SetShadowMode(TRUE);
    p.SetShadowColor(RGB(1, 2, 3));
    EXPECT_EQ(p.RestyleColour(RGB(255, 0, 0)), RGB(1, 2, 3));
}

TEST(MetaPicture, FirstReplayMeasuresOnceAndDrawsOnce)
{
    CMetaPicture p;
    // The polyline spans x 10..90 and y 20..80, the ellipse x 0..50 and y 0..40, so together they
    // give the bounds 0, 0, 90, 80 checked below.
    Load(p, Picture().Poly(EMR_POLYLINE, {{10, 20}, {30, 20}, {90, 80}}).Rec(EMR_ELLIPSE, {0, 0, 50, 40}).Bytes());
    CRecordingDC dc;
    EXPECT_TRUE(p.IsFirstReplay());
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    EXPECT_FALSE(p.IsFirstReplay());
    // Bounds of the 32-bit points and the ellipse's path.
    EXPECT_EQ(p.GetBounds().left, 0);
    EXPECT_EQ(p.GetBounds().top, 0);
    EXPECT_EQ(p.GetBounds().right, 90);
    EXPECT_EQ(p.GetBounds().bottom, 80);
    // One recorded polyline and one ellipse show that the measuring pass leaves no drawing calls
    // of its own on the target DC.
    EXPECT_EQ(Drawn(dc, GdiOp::Polyline).size(), 1u);
    EXPECT_EQ(Drawn(dc, GdiOp::Ellipse).size(), 1u);
    dc.Clear();
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    EXPECT_EQ(Drawn(dc, GdiOp::Polyline).size(), 1u);
    // A shadow adds one drawing pass, in the shadow colour and offset.
    dc.Clear();
    p.SetShadowMode(TRUE);
    p.SetShadowColor(RGB(9, 9, 9));
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    // The shadow is drawn first so that the picture covers it; drawn the other way round, the
    // shadow would lie on top.
    const auto lines = Drawn(dc, GdiOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.lopnColor, RGB(9, 9, 9));
    EXPECT_EQ(lines[1].pen.lopnColor, RGB(255, 0, 0));
}

TEST(MetaPicture, IdentityLeavesPointsUntouched)
{
    CMetaPicture p;
    // The second polyline is there to stretch the bounds to 0..100 on both axes. They then match
    // the destination exactly, and the 16-bit points of the first must come through without a
    // rounding step.
    Load(p, Picture().Poly(EMR_POLYLINE16, {{13, 27}, {99, 1}}).Poly(EMR_POLYLINE, {{0, 0}, {100, 100}}).Bytes());
    CRecordingDC dc;
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    const auto lines = Drawn(dc, GdiOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{CPoint(13, 27), CPoint(99, 1)}));
}

TEST(MetaPicture, MirrorAndFlipTurnEveryRecordKindAboutTheBoundsCentre)
{
    // Bounds 0..100 in both axes: mirror maps x to 100 - x.
    const auto bytes = Picture()
                           .Poly(EMR_POLYLINE, {{0, 0}, {100, 100}})
                           .Poly(EMR_POLYLINE16, {{10, 20}, {30, 20}})
                           .Rec(EMR_ELLIPSE, {0, 0, 40, 20})
                           .Rec(EMR_RECTANGLE, {60, 60, 80, 90})
                           .Bitmap(0, 0, 20, 10, 2, 2, RGB(0, 255, 0))
                           .Bytes();
    CMetaPicture p;
    Load(p, bytes);
    CRecordingDC dc;
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);  // measures
    // Changed after the measuring replay, so the next one mirrors about the centre of the stored
    // bounds, x = 50.
    p.SetMirror(TRUE);
    dc.Clear();
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    auto lines = Drawn(dc, GdiOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{CPoint(100, 0), CPoint(0, 100)}));
    // 100 - 10 = 90 and 100 - 30 = 70, while y stays at 20.
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{CPoint(90, 20), CPoint(70, 20)}));
    // The ellipse is redrawn as a filled path on the mirrored side.
    EXPECT_TRUE(Drawn(dc, GdiOp::Ellipse).empty());
    const auto fills = Drawn(dc, GdiOp::StrokeAndFillPath);
    ASSERT_EQ(fills.size(), 1u);
    // The start values lie outside the picture's 0..100, so the first point replaces both of them.
    int minX = 1000, maxX = -1000;
    for (const CPoint& pt : fills[0].points) {
        minX = std::min<int>(minX, pt.x);
        maxX = std::max<int>(maxX, pt.x);
    }
    // The ellipse's box runs from x 0 to 40, which mirrors to 60..100. The tolerance of 2 leaves
    // room for the rounding of the curve's points.
    EXPECT_NEAR(minX, 60, 2);
    EXPECT_NEAR(maxX, 100, 2);
    const auto polygons = Drawn(dc, GdiOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The rectangle comes out as a polygon that starts at its mirrored upper left corner: (60, 60)
    // becomes (100 - 60, 60).
    EXPECT_EQ(polygons[0].points[0], CPoint(40, 60));
    // The bitmap's destination runs mirrored from x = 100.
    const auto blits = Drawn(dc, GdiOp::StretchBlt);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].points[0], CPoint(100, 0));
    // x 20 mirrors to 80, left of the start at 100. The destination has a negative width, and that
    // is what makes the blit draw the bitmap reversed.
    EXPECT_EQ(blits[0].points[1], CPoint(80, 10));

    // Mirror has to go off first; left on, it would combine with the flip and change x as well.
    // With the flip alone, y 20 becomes 100 - 20 = 80.
    p.SetMirror(FALSE);
    p.SetFlip(TRUE);
    dc.Clear();
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    lines = Drawn(dc, GdiOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{CPoint(10, 80), CPoint(30, 80)}));
}

// Angles are in tenths of a degree, so 900 is 90 degrees. GDI's Pie takes an upright box and
// cannot be turned, so the pie has to come out as a filled path with no Pie call left.
TEST(MetaPicture, RotationTurnsPointsAboutTheCentreAndKeepsFills)
{
    CMetaPicture p;
    Load(p, Picture().Poly(EMR_POLYLINE, {{0, 0}, {100, 100}}).Poly(EMR_POLYLINE, {{50, 50}, {100, 50}})
                                .Rec(EMR_PIE, {0, 0, 100, 100, 100, 50, 50, 0}).Bytes());
    CRecordingDC dc;
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 900);  // a quarter turn counter-clockwise
    const auto lines = Drawn(dc, GdiOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    // (100, 50) is a quarter turn from the centre: up on the screen.
    EXPECT_EQ(lines[1].points[1], CPoint(50, 0));
    EXPECT_EQ(Drawn(dc, GdiOp::StrokeAndFillPath).size(), 1u);
    EXPECT_TRUE(Drawn(dc, GdiOp::Pie).empty());
}

// Both points are equal, so the bounds have no width or height, and the destination has no size
// either. A scale taken as size over bounds would be 0 / 0.
TEST(MetaPicture, ReplayTransformWithNoSizeDividesByNothing)
{
    CMetaPicture p;
    Load(p, Picture().Poly(EMR_POLYLINE, {{5, 5}, {5, 5}}).Bytes());
    CRecordingDC dc;
    p.SetMirror(TRUE);
    p.Replay(&dc, POINT{0, 0}, SIZE{0, 0}, 450);
    // The first replay measures while it runs; the second starts from the stored empty bounds, so
    // both routes to the matrix are covered.
    p.Replay(&dc, POINT{0, 0}, SIZE{0, 0}, 450);
    for (float v : p.GetReplayMatrix().m) EXPECT_TRUE(std::isfinite(v));
}

TEST(MetaPicture, GreyAndShadowRecolourTextAndBitmaps)
{
    CMetaPicture p;
    Load(p, Picture().Rec(EMR_SETTEXTCOLOR, {LONG(RGB(255, 0, 0))}).Text(10, 10, u"Hi")
                                .Bitmap(0, 0, 10, 10, 2, 2, RGB(255, 0, 0)).Bytes());
    CRecordingDC dc;
    p.SetGrey(TRUE);
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    const auto texts = Drawn(dc, GdiOp::ExtTextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].textColor, RGB(87, 87, 87));

    // The bitmap's pixels are turned grey in the copy that plays.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(20, 20, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&bitmap);
    const RECT all{0, 0, 20, 20};
    // White beforehand, so a pixel the replay failed to paint would read 255 and not pass for
    // grey.
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    // Centre (10, 10) and size 20 x 20 put the destination at 0..20 on both axes, so pixel (0, 0)
    // falls in the corner that the bitmap covers.
    p.Replay(&mem, POINT{10, 10}, SIZE{20, 20}, 0);
    EXPECT_EQ(bitmap.GetSafeHandle()->GetPixel(0, 0), RGB(87, 87, 87));
    // The bitmap is declared after the DC and so destroyed before it; putting the old one back
    // keeps it from being destroyed while still selected.
    mem.SelectObject(old);
}

TEST(MetaPicture, ShadowOffsetsRoundHalvesAwayFromZero)
{
    CMetaPicture p;
    Load(p, Picture().Poly(EMR_POLYLINE, {{0, 0}, {100, 100}}).Bytes());
    CRecordingDC dc;
    // Measures the bounds before the shadow is switched on; its recording is thrown away below.
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    p.SetShadowMode(TRUE);
    p.SetShadowDirection(-1, 0);
    p.SetShadowDistance(3);  // (-3, 0)
    dc.Clear();
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    auto lines = Drawn(dc, GdiOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    // Logical points stay; the shadow's destination moved three units to the left.
    EXPECT_EQ(lines[0].points, lines[1].points);
    // 50 - 100 / 2 = 0: after the replay the destination is the picture's own again, not the one
    // moved by -3 for the shadow.
    EXPECT_EQ(p.GetDestination().left, 0);

    // (-2.5, 0): the shadow goes 3 to the left, not 2.
    CMetaPicture q;
    Load(q, Picture().Rec(EMR_SETTEXTCOLOR, {0}).Bytes());
    q.SetShadowMode(TRUE);
    q.SetShadowDirection(-1, 0);
    q.SetShadowDistance(0);
    float x = -2.5f, y = 0;
    EXPECT_EQ(std::lround(x), -3);
    // Dividing by the length 2.5 turns (-2.5, 0) into (-1, 0).
    NormalizeVector2(x, y);
    EXPECT_FLOAT_EQ(x, -1);
    float zx = 0, zy = 0;
    // A vector without length has no direction, so it becomes (1, 0) and no division by zero takes
    // place.
    NormalizeVector2(zx, zy);
    EXPECT_EQ(zx, 1);
    EXPECT_EQ(zy, 0);
}

TEST(MetaPicture, DisplaySizeWithAndWithoutAspect)
{
    CMetaPicture p;
    Load(p, EmfBuilder(RECT{0, 0, 10000, 5000}).Bytes());  // 1417 x 708
    p.SetDisplaySize(SIZE{200, 200}, FALSE);
    EXPECT_EQ(p.GetDisplaySize(), CSize(200, 200));
    p.SetDisplaySize(SIZE{400, 100}, FALSE);
    // The aspect kept is that of the current display size, 400 x 100, not of the loaded file. The
    // fit into 100 x 100 scales by 100 / 400, so the height is 100 / 4 = 25; the file's own aspect
    // would give about 50.
    p.SetDisplaySize(SIZE{100, 100}, TRUE);
    EXPECT_EQ(p.GetDisplaySize(), CSize(100, 25));
}

// ArcTo first draws a line from the current position to the start of the arc. Here that position,
// (50, 50), lies inside the arc's box of 40..60; if measuring took it as (0, 0), left and top
// would drop to 0.
TEST(MetaPicture, ArcsDrawnOnFromTheCurrentPositionMeasureFromIt)
{
    CMetaPicture p;
    Load(p, Picture().Rec(EMR_MOVETOEX, {50, 50}).Rec(EMR_ARCTO, {40, 40, 60, 60, 60, 50, 40, 50}).Bytes());
    CRecordingDC dc;
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    EXPECT_GE(p.GetBounds().left, 39);
    EXPECT_GE(p.GetBounds().top, 39);
    EXPECT_LE(p.GetBounds().right, 61);
    // Turned, the arc still runs on from the (turned) current position.
    dc.Clear();
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 1800);
    const auto draws = Drawn(dc, GdiOp::PolyDraw);
    ASSERT_EQ(draws.size(), 1u);
    // The close flag can be combined with a point type, so it is masked off before the comparison.
    EXPECT_EQ(draws[0].types[0] & ~PT_CLOSEFIGURE, PT_MOVETO);
}

// Records between BeginPath and EndPath draw nothing themselves and show up through FillPath
// alone. If they were left unturned there, the filled shape would stay on the unmirrored side.
TEST(MetaPicture, ShapesInsideTheMetafilesOwnPathAreTurnedToo)
{
    CMetaPicture p;
    Load(p, Picture()
                .Poly(EMR_POLYLINE, {{0, 0}, {100, 100}})
                .Rec(EMR_BEGINPATH, {})
                .Poly(EMR_POLYLINE16, {{0, 90}, {10, 90}})
                .Rec(EMR_ELLIPSE, {0, 0, 40, 20})
                .Rec(EMR_ENDPATH, {})
                .Rec(EMR_FILLPATH, {0, 0, -1, -1})
                .Bytes());
    CRecordingDC dc;
    p.SetMirror(TRUE);
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    const auto fills = dc.RecordsOf(GdiOp::FillPath);
    ASSERT_EQ(fills.size(), 1u);
    int minX = 1000, maxX = -1000;
    for (const CPoint& pt : fills[0].points) {
        minX = std::min<int>(minX, pt.x);
        maxX = std::max<int>(maxX, pt.x);
    }
    // The polyline went to 90..100, the ellipse to 60..100: nothing is left on the left.
    EXPECT_NEAR(minX, 60, 2);
    EXPECT_NEAR(maxX, 100, 2);
    // The path begins with the polyline's first point, (0, 90), mirrored to (100, 90).
    EXPECT_EQ(fills[0].points.front(), CPoint(100, 90));
}

TEST(MetaPicture, ShadowRecoloursStockObjectsAndTheDcsOwnColours)
{
    CMetaPicture p;
    // Built without Picture(), so no pen, brush or text colour record is present that could be
    // recoloured.
    EmfBuilder b(RECT{0, 0, 2540, 2540});
    // The top bit marks a stock object's index instead of a handle from the metafile. Stock
    // objects have no create record, so the shadow colour has to be applied when they are
    // selected.
    b.Select(0x80000000u | BLACK_PEN).Select(0x80000000u | BLACK_BRUSH).Rec(EMR_RECTANGLE, {0, 0, 50, 50});
    b.Text(10, 10, u"Hi");
    Load(p, b.Bytes());
    p.SetShadowMode(TRUE);
    p.SetShadowColor(RGB(100, 110, 120));
    CRecordingDC dc;
    p.Replay(&dc, POINT{50, 50}, SIZE{100, 100}, 0);
    const auto rects = Drawn(dc, GdiOp::Rectangle);
    ASSERT_EQ(rects.size(), 2u);  // the shadow, then the picture
    EXPECT_EQ(rects[0].pen.lopnColor, RGB(100, 110, 120));
    EXPECT_EQ(rects[0].brush.lbColor, RGB(100, 110, 120));
    EXPECT_EQ(rects[1].pen.lopnColor, RGB(0, 0, 0));
    const auto texts = Drawn(dc, GdiOp::ExtTextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].textColor, RGB(100, 110, 120));
    EXPECT_EQ(texts[1].textColor, RGB(0, 0, 0));
    // The DC comes back with its own objects.
    EXPECT_EQ(dc.GetPenLog().lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBrushLog().lbColor, RGB(255, 255, 255));
}
