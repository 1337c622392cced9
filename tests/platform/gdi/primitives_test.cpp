/*
 * Checks which pixels the DC's line, shape, curve and arc calls set, by drawing on small canvases
 * that start white and reading the result back. Row gives a run of pixels as text, with '#' for
 * black, '.' for white and '?' for another colour, while At gives the exact colour. The first
 * tests compare with fixed pixels. The later ones make the same drawing in two ways and count the
 * pixels that differ: the DC against Cairo, a figure alone against one drawn after others, and a
 * bottom-up bitmap against a top-down one.
 */
#include "canvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

TEST(Primitives, OnePixelLineLeavesOutItsLastPixel)
{
    Canvas c(12, 8);
    c.dc.MoveTo(1, 5);
    c.dc.LineTo(9, 5);
    // The line runs from x = 1 up to but not including x = 9, so pixels 1 to 8 are black: one dot,
    // eight hashes, three dots.
    EXPECT_EQ(c.Row(5, 0, 12), ".########...");
    EXPECT_EQ(c.Row(4, 0, 12), "............");
    // The position still moves to the full end point, so a following LineTo would begin on the
    // pixel left out here.
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(9, 5));
}

TEST(Primitives, RectangleOutlineAndFillExcludeRightAndBottom)
{
    Canvas c(8, 8);
    CBrush grey(RGB(128, 128, 128));
    c.dc.SelectObject(&grey);
    // Covers columns 1 to 5 and rows 1 to 4. The DC's initial black pen takes the outer ring,
    // which leaves columns 2 to 4 of rows 2 and 3 to the brush.
    c.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Row(1, 0, 8), ".#####..");
    EXPECT_EQ(c.Row(2, 0, 8), ".#???#..");
    EXPECT_EQ(c.Row(4, 0, 8), ".#####..");
    EXPECT_EQ(c.Row(5, 0, 8), "........");
    EXPECT_EQ(c.At(2, 2), RGB(128, 128, 128));
}

TEST(Primitives, NullPenRectangleIsOnePixelSmaller)
{
    Canvas c(8, 8);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // Without an outline the fill stops one column and one row earlier than the outlined box of
    // the same coordinates: columns 1 to 4 and rows 1 to 3.
    c.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(c.Row(1, 0, 8), ".####...");
    EXPECT_EQ(c.Row(3, 0, 8), ".####...");
    EXPECT_EQ(c.Row(4, 0, 8), "........");
}

// A square ring: the inner square is a hole with the alternate rule and filled with winding.
TEST(Primitives, PolygonFillRules)
{
    const POINT pts[] = {{1, 1}, {15, 1}, {15, 15}, {1, 15}, {5, 5}, {11, 5}, {11, 11}, {5, 11}};
    // The first four points form the outer square and the next four the inner one. Both run in the
    // same direction, so the winding number in the middle is 2, which is even for the alternate
    // rule and non-zero for the winding rule. Reversing one square would make it 0 and leave the
    // hole empty in both modes.
    const int counts[] = {4, 4};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(16, 16);
        c.dc.SelectStockObject(NULL_PEN);
        c.dc.SelectStockObject(BLACK_BRUSH);
        c.dc.SetPolyFillMode(mode);
        c.dc.PolyPolygon(pts, counts, 2);
        // This point lies in the ring between the squares, where both modes must fill; only the
        // centre tells them apart.
        EXPECT_EQ(c.At(3, 3), RGB(0, 0, 0));
        EXPECT_EQ(c.At(8, 8), mode == ALTERNATE ? RGB(255, 255, 255) : RGB(0, 0, 0)) << mode;
    }
}

TEST(Primitives, EllipseStaysInsideItsRectangle)
{
    Canvas c(24, 24);
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.Ellipse(2, 4, 20, 16);
    EXPECT_EQ(c.At(11, 10), RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 4), RGB(255, 255, 255));
    // The box spans columns 2 to 19 and rows 4 to 15. Columns 1 and 20 lie just outside it and
    // must stay white all the way down, while the checks at x = 11 show that the first and last
    // rows are reached.
    for (int y = 0; y < 24; ++y) {
        EXPECT_EQ(c.At(20, y), RGB(255, 255, 255));
        EXPECT_EQ(c.At(1, y), RGB(255, 255, 255));
    }
    EXPECT_EQ(c.At(11, 16), RGB(255, 255, 255));
    EXPECT_EQ(c.At(11, 15), RGB(0, 0, 0));
    EXPECT_EQ(c.At(11, 4), RGB(0, 0, 0));
}

TEST(Primitives, WidePenAndDottedPen)
{
    Canvas c(20, 12);
    CPen wide(PS_SOLID, 3, RGB(255, 0, 0));
    CPen* old = c.dc.SelectObject(&wide);
    // SelectObject returns the object it replaces, which on a new DC is the stock black pen.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    c.dc.MoveTo(2, 3);
    c.dc.LineTo(17, 3);
    // A width of 3 centred on row 3 covers rows 2 to 4, so row 5 is the first one below that stays
    // white.
    EXPECT_EQ(c.At(8, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(8, 4), RGB(255, 0, 0));
    EXPECT_EQ(c.At(8, 5), RGB(255, 255, 255));

    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    c.dc.SelectObject(&dotted);
    c.dc.MoveTo(0, 9);
    c.dc.LineTo(20, 9);
    const std::string row = c.Row(9, 0, 20);
    // Asks only for a mix of set and unset pixels, which leaves the length and phase of the dots
    // open.
    EXPECT_NE(row.find('#'), std::string::npos);
    EXPECT_NE(row.find('.'), std::string::npos);
}

TEST(Primitives, BezierAndPolyDrawFollowTheirPoints)
{
    Canvas c(40, 40);
    const POINT bez[] = {{2, 20}, {2, 2}, {38, 2}, {38, 20}};
    // The first and last points are the ends and the middle two are control points. Halfway along,
    // y is (20 + 3 * 2 + 3 * 2 + 20) / 8 = 6.5, so the curve passes far above (20, 20), and no
    // line joins the ends through that point.
    c.dc.PolyBezier(bez, 4);
    EXPECT_EQ(c.At(2, 19), RGB(0, 0, 0));
    EXPECT_EQ(c.At(20, 20), RGB(255, 255, 255));

    // PolyDraw: a triangle closed by its close flag.
    Canvas d(20, 20);
    const POINT pts[] = {{2, 2}, {17, 2}, {17, 17}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    EXPECT_TRUE(d.dc.PolyDraw(pts, types, 3));
    EXPECT_EQ(d.At(10, 2), RGB(0, 0, 0));
    EXPECT_EQ(d.At(17, 10), RGB(0, 0, 0));
    EXPECT_EQ(d.At(10, 10), RGB(0, 0, 0));  // on the closing diagonal
    // Closing the figure takes the current position back to its starting point, not to the last
    // point in the list.
    EXPECT_EQ(d.dc.GetCurrentPosition(), CPoint(2, 2));
    // Bezier types come in groups of three, so a single one followed by a line is malformed and
    // the call must report failure.
    const BYTE bad[] = {PT_MOVETO, PT_BEZIERTO, PT_LINETO};
    EXPECT_FALSE(d.dc.PolyDraw(pts, bad, 3));
}

TEST(Primitives, FrameRectAndDraw3dRect)
{
    Canvas c(8, 8);
    CBrush black(RGB(0, 0, 0));
    const RECT r{1, 1, 6, 5};
    // The brush paints a border one pixel wide within the same exclusive edges as Rectangle, and
    // the inside is left alone.
    c.dc.FrameRect(&r, &black);
    EXPECT_EQ(c.Row(1, 0, 8), ".#####..");
    EXPECT_EQ(c.Row(2, 0, 8), ".#...#..");
    EXPECT_EQ(c.Row(4, 0, 8), ".#####..");

    Canvas d(8, 8);
    // The first colour goes to the left and top edges, the second to the right and bottom ones.
    // The top right corner at (5, 1) belongs to the second colour, so the order or length of the
    // edges cannot be changed freely.
    d.dc.Draw3dRect(&r, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(d.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(d.At(1, 3), RGB(255, 0, 0));
    EXPECT_EQ(d.At(5, 4), RGB(0, 0, 255));
    EXPECT_EQ(d.At(5, 1), RGB(0, 0, 255));
    EXPECT_EQ(d.At(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(d.dc.GetBkColor(), RGB(0, 0, 255));  // FillSolidRect sets it, as the framework does
}

TEST(Primitives, XorPenTwiceRestoresAndNotXorBlackInverts)
{
    Canvas c(10, 10);
    const RECT r{0, 0, 10, 5};
    c.dc.FillSolidRect(&r, RGB(10, 100, 200));
    CPen pen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    c.dc.SelectObject(&pen);
    // XOR with the same value undoes itself: 10, 100, 200 become 138, 228, 72 in the first pass
    // and return to 10, 100, 200 in the second.
    c.dc.SetROP2(R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        c.dc.MoveTo(0, 3);
        c.dc.LineTo(10, 3);
        EXPECT_EQ(c.At(4, 3), pass == 0 ? RGB(10 ^ 0x80, 100 ^ 0x80, 200 ^ 0x80) : RGB(10, 100, 200));
    }
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    c.dc.SelectObject(&black);
    // The result is NOT (pen XOR destination). Row 7 lies below the filled band and is still
    // white, so a black pen gives NOT (0 XOR 255) = 0.
    c.dc.SetROP2(R2_NOTXORPEN);
    c.dc.MoveTo(0, 7);
    c.dc.LineTo(10, 7);
    EXPECT_EQ(c.At(4, 7), RGB(0, 0, 0));  // white inverted
    // This mode leaves the destination as it is, so even a black pen must not mark row 8.
    c.dc.SetROP2(R2_NOP);
    c.dc.MoveTo(0, 8);
    c.dc.LineTo(10, 8);
    EXPECT_EQ(c.At(4, 8), RGB(255, 255, 255));
}

TEST(Primitives, FocusRectDrawnTwiceIsGone)
{
    Canvas c(12, 12);
    const RECT r{1, 1, 11, 11};
    c.dc.DrawFocusRect(&r);
    int changed = 0;
    for (int x = 1; x < 11; ++x) changed += c.At(x, 1) != RGB(255, 255, 255);
    // Of the ten pixels along the top edge some must change and some must not, so the edge is
    // neither missing nor solid. The exact pattern is left open.
    EXPECT_GT(changed, 2);
    EXPECT_LT(changed, 10);
    c.dc.DrawFocusRect(&r);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(c.At(x, 1), RGB(255, 255, 255));
}

TEST(Primitives, ArcsPiesAndRoundRects)
{
    Canvas c(40, 40);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // The upper-right quarter, counter-clockwise from 3 o'clock to 12 o'clock.
    c.dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    // The centre is (20, 20), so the three points lie in the upper right, upper left and lower
    // right quarters. Going round the other way would fill the other three quarters and fail all
    // three checks.
    EXPECT_EQ(c.At(28, 12), RGB(0, 0, 0));
    EXPECT_EQ(c.At(12, 12), RGB(255, 255, 255));
    EXPECT_EQ(c.At(28, 28), RGB(255, 255, 255));

    Canvas r(40, 40);
    r.dc.SelectStockObject(BLACK_BRUSH);
    // The last two arguments are the full width and height of the corner ellipse, so the radius is
    // 10. The point (1, 1) is about 12.7 from the corner's centre at (10, 10) and falls outside,
    // while (20, 0) is on the straight part of the top edge.
    r.dc.RoundRect(0, 0, 40, 40, 20, 20);
    EXPECT_EQ(r.At(20, 20), RGB(0, 0, 0));
    EXPECT_EQ(r.At(1, 1), RGB(255, 255, 255));  // the corner is cut
    EXPECT_EQ(r.At(20, 0), RGB(0, 0, 0));

    Canvas h(16, 16);
    CBrush hatch(HS_CROSS, RGB(0, 0, 0));
    const RECT all{0, 0, 16, 16};
    h.dc.SetBkMode(TRANSPARENT);
    h.dc.FillRect(&all, &hatch);
    // The hatch repeats every 8 pixels, with a horizontal line on row 4 and vertical ones on
    // columns 4 and 12.
    EXPECT_EQ(h.Row(4, 0, 16), "################");
    EXPECT_EQ(h.Row(5, 0, 16), "....#.......#...");
}

// Rectangles are written without rasterising where their edges fall on pixel edges: filled and
// framed with pens of every width, under a clip, on every orientation and depth, they give the
// pixels Cairo draws for the same path (fills through pixel edges, odd pens through centres).
TEST(Primitives, WholePixelRectanglesGiveCairosPixels)
{
    constexpr int kW = 48, kH = 40;
    struct Box {
        int l, t, r, b;
    };
    // Besides ordinary boxes there are ones so small or thin that wide pens cover their inside,
    // and one that runs past the left, right and bottom of the canvas.
    const Box boxes[] = {{5, 6, 30, 20}, {0, 0, 2, 2}, {3, 3, 5, 5}, {10, 2, 12, 30}, {-4, 30, 60, 45}, {20, 10, 23, 37}};
    for (const int width : {1, 2, 3, 4, 7}) {
        for (const Box& box : boxes) {
            for (const bool clipped : {false, true}) {
                // Cairo's own drawing of the path the DC builds.
                cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
                cairo_t* cr = cairo_create(surface);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_paint(cr);
                if (clipped) {
                    cairo_rectangle(cr, 8, 4, 25, 30);
                    cairo_clip(cr);
                }
                // Without antialiasing each pixel takes one plain colour, so the two drawings can
                // be required to match exactly.
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                // An odd pen is moved to pixel centres so that its edges fall on pixel edges:
                // width 3 around l + 0.5 covers l - 1 to l + 2. An even pen does so unshifted:
                // width 2 around l covers l - 1 to l + 1.
                const double shift = width & 1 ? 0.5 : 0.0;
                // The path ends one pixel before the exclusive edges, so the box 5, 6, 30, 20 runs
                // from 5 to 29 and from 6 to 19. Shifted by half a pixel, a pen of width 1 then
                // fills column 29, the last one inside.
                const double l = box.l, t = box.t, r = box.r - 1, b = box.b - 1;
                cairo_rectangle(cr, l, t, r - l, b - t);
                cairo_set_source_rgb(cr, 0, 0.5, 1);
                // The fill goes first so that the pen covers its border. It also clears the
                // current path, which is why the rectangle is added again for the stroke.
                cairo_fill(cr);
                cairo_rectangle(cr, l + shift, t + shift, r - l, b - t);
                cairo_set_line_width(cr, width);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                cairo_set_source_rgb(cr, 1, 0, 0);
                cairo_stroke(cr);
                // Cairo needs a flush before the surface's memory is read directly.
                cairo_surface_flush(surface);
                for (const int bpp : {32, 24}) {
                    for (const bool topDown : {true, false}) {
                        Canvas c(kW, kH, bpp, topDown);
                        // Here the last two values are edges, where cairo_rectangle takes sizes: 8
                        // + 25 = 33 and 4 + 30 = 34.
                        if (clipped) c.dc.IntersectClipRect(8, 4, 33, 34);
                        // A plain wide pen has round joins in GDI, so the miter join is asked for
                        // to match the square corners of the Cairo stroke.
                        CPen pen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, width, RGB(255, 0, 0));
                        CBrush brush(RGB(0, 128, 255));
                        CGdiObject* oldPen = c.dc.SelectObject(&pen);
                        CGdiObject* oldBrush = c.dc.SelectObject(&brush);
                        c.dc.Rectangle(box.l, box.t, box.r, box.b);
                        // The DC's first brush and pen go back in before the local ones are
                        // destroyed at the end of the loop body.
                        c.dc.SelectObject(oldBrush);
                        c.dc.SelectObject(oldPen);
                        int differing = 0;
                        const auto* data = cairo_image_surface_get_data(surface);
                        for (int y = 0; y < kH; ++y)
                            for (int x = 0; x < kW; ++x) {
                                // Each RGB24 pixel is a 32-bit word with red in bits 16 to 23 and
                                // blue in the lowest eight, whereas a COLORREF has red lowest, so
                                // the channels are taken apart and packed again. Rows are a stride
                                // apart, which need not be the width times four.
                                const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
                                differing += c.At(x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
                            }
                        EXPECT_EQ(differing, 0) << "pen " << width << ", box " << box.l << "," << box.t << "," << box.r << ","
                                                << box.b << (clipped ? ", clipped, " : ", ") << bpp << " bits"
                                                << (topDown ? ", top-down" : ", bottom-up");
                    }
                }
                cairo_destroy(cr);
                cairo_surface_destroy(surface);
            }
        }
    }
}

namespace {

// Arcs of every kind in turn: each draws as it does on its own, whatever was drawn before it
// (the unit circle's values of recent arcs are kept between calls).
TEST(Arcs, DrawTheSameWhateverCameBefore)
{
    const std::vector<std::function<void(CDC&)>> figures = {
        [](CDC& dc) { dc.Ellipse(10, 10, 150, 110); },
        [](CDC& dc) { dc.Pie(10, 10, 150, 110, 150, 20, 20, 100); },
        [](CDC& dc) { dc.Chord(20, 5, 140, 115, 10, 60, 150, 30); },
        [](CDC& dc) { dc.RoundRect(15, 12, 145, 108, 40, 30); },
        [](CDC& dc) { dc.Arc(5, 5, 155, 115, 80, 0, 0, 60); },
        [](CDC& dc) {
            dc.SetArcDirection(AD_CLOCKWISE);
            dc.Ellipse(30, 20, 130, 100);
            // The direction belongs to the DC, and two figures share one DC below. Left clockwise,
            // it would change the Arc that follows this figure.
            dc.SetArcDirection(AD_COUNTERCLOCKWISE);
        },
    };
    constexpr int kW = 160, kH = 120;
    std::vector<std::unique_ptr<Canvas>> alone;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The widths run from 161 to 166, so they differ from each other and from the 160 used
        // below. Only the first 160 columns are compared.
        alone.push_back(std::make_unique<Canvas>(kW + 1 + static_cast<int>(i), kH));
        figures[i](alone.back()->dc);
    }
    for (int order = 0; order < 3; ++order)
        for (std::size_t k = 0; k < figures.size(); ++k) {
            const std::size_t i = (k * (order + 2) + order) % figures.size();
            Canvas after(kW, kH);
            figures[(i + 1) % figures.size()](after.dc);
            const RECT all{0, 0, kW, kH};
            // Wipes the first figure's pixels but not the values kept from its arcs, so a
            // difference counted below comes from those values and not from leftover ink.
            after.dc.FillSolidRect(&all, RGB(255, 255, 255));
            figures[i](after.dc);
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) differing += after.At(x, y) != alone[i]->At(x, y);
            EXPECT_EQ(differing, 0) << "figure " << i << ", order " << order;
        }
}

}  // namespace

namespace {

// Curves, slanted lines, fills, smoothed figures and text drawn the same on bitmaps whose rows
// run either way: a bottom-up bitmap gets the pixels a top-down one gets, ties at pixel edges
// included (centres and radii on half pixels, ends on pixel edges).
TEST(Orientation, BottomUpBitmapsDrawWhatTopDownOnesDo)
{
    constexpr int kW = 160, kH = 120;
    auto scene = [](CDC& dc) {
        CPen thin(PS_SOLID, 1, RGB(200, 0, 0)), wide(PS_SOLID, 5, RGB(0, 90, 0));
        CBrush brush(RGB(30, 60, 220));
        CGdiObject* oldPen = dc.SelectObject(&thin);
        CGdiObject* oldBrush = dc.SelectObject(&brush);
        // The widths are 7 + i + i % 3, so 7, 9, 11, 10 for the first four, and the heights 7 + 2
        // * i are odd. Centres therefore fall on half pixels as well as whole ones.
        for (int i = 0; i < 12; ++i) dc.Ellipse(3 + 11 * i, 2 + 3 * i, 10 + 12 * i + i % 3, 9 + 5 * i);
        const POINT star[] = {{20, 110}, {60, 70}, {90, 115}, {10, 85}, {100, 80}};
        dc.Polygon(star, 5);
        dc.SelectObject(&wide);
        const POINT curve[] = {{5, 60}, {50, 5}, {100, 118}, {155, 40}};
        dc.PolyBezier(curve, 4);
        dc.RoundRect(110, 70, 150, 112, 17, 13);
        dc.SelectObject(&thin);
        for (int i = 0; i < 8; ++i) {
            dc.MoveTo(120 + i, 2);
            dc.LineTo(150 - 3 * i, 60 + 5 * i);
        }
        // Smoothed edges hold intermediate shades, so this ellipse also compares coverage, not
        // just which pixels are set.
        dc.SetSmoothing(true);
        dc.Ellipse(60, 40, 97, 63);
        dc.SetSmoothing(false);
        CFont font;
        LOGFONT lf{};
        lf.lfHeight = -15;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Liberation Serif");
        font.CreateFontIndirect(&lf);
        CGdiObject* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        // A hex escape takes in every hex digit after it. It can stand before t or a space, as
        // here, but not directly before a digit or a letter from a to f.
        dc.TextOut(8, 40, std::string("Quelle ga\xEEt\xE9 !"));
        // The earlier objects are selected again before the font, brush and pens of this lambda
        // are destroyed, because the canvas lives on and is read afterwards.
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    };
    Canvas topDown(kW, kH, 32, true), bottomUp(kW, kH, 32, false);
    scene(topDown.dc);
    scene(bottomUp.dc);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differing += topDown.At(x, y) != bottomUp.At(x, y);
    EXPECT_EQ(differing, 0);
}

// One-pixel, one-row and small pictures copied from a bottom-up 32-bit bitmap onto every kind
// of target keep their pixels.
TEST(Orientation, SmallBottomUpSourcesCopyOntoEveryTarget)
{
    const SIZE sizes[] = {{1, 1}, {5, 1}, {1, 4}, {5, 3}};
    for (const SIZE size : sizes) {
        Canvas src(size.cx, size.cy, 32);
        // Red depends on the column and green on the row, so swapped columns or flipped rows show
        // up as differences. The pixels are set in the bitmap itself, which keeps the DC's drawing
        // out of the source.
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) src.Dib()->SetPixel(x, y, RGB(10 * x, 20 + y, 30));
        for (const int bpp : {32, 24}) {
            for (const bool topDown : {true, false}) {
                // The target is larger than each source both ways. At 24 bits its rows of 21 bytes
                // are padded to 24, so a row step worked out from the width alone would go wrong.
                Canvas dst(7, 6, bpp, topDown);
                dst.dc.BitBlt(0, 0, size.cx, size.cy, &src.dc, 0, 0, SRCCOPY);
                int differing = 0;
                for (int y = 0; y < size.cy; ++y)
                    for (int x = 0; x < size.cx; ++x) differing += dst.At(x, y) != RGB(10 * x, 20 + y, 30);
                EXPECT_EQ(differing, 0) << size.cx << "x" << size.cy << " onto " << bpp << " bits"
                                        << (topDown ? ", top-down" : ", bottom-up");
            }
        }
    }
}

}  // namespace
