// Lines, curves and filled figures: each call becomes a figure in device pixels, which is added
// to the open path or drawn with the selected brush and pen.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_state.h"
#include "platform/gdi/pen_reach.h"
#include "platform/gdi/rop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using gdi_detail::DcState;
using gdi_detail::Figure;
using gdi_detail::PathPoint;

namespace {

// The two corners may come in either order, since a mirrored mapping or a negative width swaps
// them: (20, 5) and (10, 15) give 10, 5, 20, 15. The casts cut fractions towards zero rather than
// rounding.
RECT NormalisedDeviceRect(const PathPoint& a, const PathPoint& b)
{
    RECT r{static_cast<LONG>(std::min(a.x, b.x)), static_cast<LONG>(std::min(a.y, b.y)),
           static_cast<LONG>(std::max(a.x, b.x)), static_cast<LONG>(std::max(a.y, b.y))};
    return r;
}

// The unit circle's values for an arc from a0 sweeping by `sweep`: each segment's start and
// end on the circle, and the control points' reach k.
struct UnitArc {
    double a0 = 0, sweep = 0;
    // Takes the sign of the sweep, so the same control point formula serves both directions; a
    // quarter turn gives 4/3 tan(22.5 degrees), about 0.5523.
    double k = 0;
    std::vector<std::array<double, 4>> ends;  // cos and sin at each segment's start and end
};

// The reference points into a slot of this thread's cache and holds good until the eighth miss
// after it reuses that slot. AppendArc finishes with it before asking for another arc.
const UnitArc& UnitArcOf(double a0, double sweep)
{
    // Ellipses and rounded corners ask for the same few arcs again and again; their sines and
    // cosines are found once (the same values, so the same points).
    thread_local UnitArc arcs[8];
    thread_local std::size_t next = 0;
    // An empty list marks a slot not yet filled; without that test its zero angles would match a
    // request for (0, 0). The angles are compared exactly, so a hit returns just the values a new
    // computation would give.
    for (const UnitArc& arc : arcs)
        if (!arc.ends.empty() && arc.a0 == a0 && arc.sweep == sweep) return arc;
    UnitArc& arc = arcs[next];
    next = (next + 1) % std::size(arcs);
    // At most a quarter turn to a segment, where a cubic follows the circle closely: 100 degrees
    // take two segments, a full turn four. The small subtraction keeps rounding noise from turning
    // 4.0000000001 into five, and a zero sweep still gets one.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / segments;
    arc.a0 = a0;
    arc.sweep = sweep;
    arc.k = 4.0 / 3.0 * std::tan(step / 4);
    arc.ends.clear();
    double a = a0;
    for (int i = 0; i < segments; ++i) {
        const double b = a + step;
        arc.ends.push_back({std::cos(a), std::sin(a), std::cos(b), std::sin(b)});
        // The next segment starts from the very value this one ended on, so neighbouring segments
        // meet without a gap.
        a = b;
    }
    return arc;
}

// Arc of the ellipse (cx, cy, rx, ry) from angle a0 sweeping by `sweep` (radians, positive
// counter-clockwise on the screen), as Bezier points appended after the start point.
void AppendArc(Figure& f, double cx, double cy, double rx, double ry, double a0, double sweep)
{
    const UnitArc& arc = UnitArcOf(a0, sweep);
    const double k = arc.k;
    for (const auto& [x0, y0, x1, y1] : arc.ends) {
        // The control points lie k along the tangent, forwards from the segment's start and
        // backwards from its end. The circle's y grows upwards and the device's downwards, hence
        // cy minus. From angle 0 the first one is (cx + rx, cy - k ry), straight above the start.
        f.push_back({cx + rx * (x0 - k * y0), cy - ry * (y0 + k * x0), PT_BEZIERTO});
        f.push_back({cx + rx * (x1 + k * y1), cy - ry * (y1 - k * x1), PT_BEZIERTO});
        f.push_back({cx + rx * x1, cy - ry * y1, PT_BEZIERTO});
    }
}

void CloseLast(Figure& f)
{
    // The flag goes on the last point present, so this has to run after the figure's final point
    // is added and before the next figure begins.
    if (!f.empty()) f.back().type |= PT_CLOSEFIGURE;
}

}  // namespace

// Rectangles exclude their right and bottom edges, in device pixels.
void CDC::AddRectFigure(Figure& f, int l, int t, int r, int b) const
{
    RECT d = NormalisedDeviceRect(ToDevice(l, t, 0), ToDevice(r, b, 0));
    // The outline runs along the last pixels inside: a device box 10..20 by 5..15 has its corners
    // at 10, 5 and 19, 14.
    const double L = d.left, T = d.top, R = d.right - 1, B = d.bottom - 1;
    // Counter-clockwise on the screen means down the left side first. The direction matters once
    // the figure joins others in a path filled by the winding rule.
    if (m_state->arcDirection == AD_COUNTERCLOCKWISE) {
        f.push_back({L, T, PT_MOVETO});
        f.push_back({L, B, PT_LINETO});
        f.push_back({R, B, PT_LINETO});
        f.push_back({R, T, PT_LINETO | PT_CLOSEFIGURE});
    } else {
        f.push_back({L, T, PT_MOVETO});
        f.push_back({R, T, PT_LINETO});
        f.push_back({R, B, PT_LINETO});
        f.push_back({L, B, PT_LINETO | PT_CLOSEFIGURE});
    }
}

void CDC::AddEllipseFigure(Figure& f, double l, double t, double r, double b) const
{
    // The box is already in device pixels with its right and bottom edges brought in by the
    // caller, unlike the rectangle helpers, which take logical corners and do both themselves.
    const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    f.push_back({cx + rx, cy, PT_MOVETO});
    const double sweep = m_state->arcDirection == AD_COUNTERCLOCKWISE ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    AppendArc(f, cx, cy, rx, ry, 0, sweep);
    // The sine and cosine of a full turn are a rounding error away from those of 0, so the last
    // point is replaced by the exact start and the closing line has no length.
    f.back() = {cx + rx, cy, PT_BEZIERTO | PT_CLOSEFIGURE};
}

void CDC::AddRoundRectFigure(Figure& f, int l, int t, int r, int b, int w, int h) const
{
    RECT d = NormalisedDeviceRect(ToDevice(l, t, 0), ToDevice(r, b, 0));
    const double L = d.left, T = d.top, R = d.right - 1, B = d.bottom - 1;
    // The corner's width and height are full diameters in logical units, so they are scaled and
    // halved, then held to half the side: in a box 100 pixels wide, a width of 20 gives a radius
    // of 10 and a width of 300 gives 49.5.
    double rx = std::min(std::fabs(w * ScaleX()) / 2, (R - L) / 2);
    double ry = std::min(std::fabs(h * ScaleY()) / 2, (B - T) / 2);
    // A corner without extent in one direction is a square corner. The logical corners are handed
    // on, as AddRectFigure converts them itself.
    if (rx <= 0 || ry <= 0) {
        AddRectFigure(f, l, t, r, b);
        return;
    }
    const double q = std::numbers::pi / 2;
    // Counter-clockwise on the screen from the top edge's right end.
    f.push_back({R - rx, T, PT_MOVETO});
    f.push_back({L + rx, T, PT_LINETO});
    // Each corner is a quarter turn that starts where the line before it ended: here from the top
    // of the ellipse (angle q) to its left side (2q). The last corner ends at the figure's first
    // point.
    AppendArc(f, L + rx, T + ry, rx, ry, q, q);
    f.push_back({L, B - ry, PT_LINETO});
    AppendArc(f, L + rx, B - ry, rx, ry, 2 * q, q);
    f.push_back({R - rx, B, PT_LINETO});
    AppendArc(f, R - rx, B - ry, rx, ry, 3 * q, q);
    f.push_back({R, T + ry, PT_LINETO});
    AppendArc(f, R - rx, T + ry, rx, ry, 0, q);
    CloseLast(f);
}

// kind 0: arc, 1: pie, 2: chord.
void CDC::AddArcFigure(Figure& f, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int kind,
                       bool connectFromCurrent) const
{
    RECT d = NormalisedDeviceRect(ToDevice(x1, y1, 0), ToDevice(x2, y2, 0));
    const double L = d.left, T = d.top, R = d.right - 1, B = d.bottom - 1;
    // Radii of at least half a pixel keep the divisions below defined for a box one pixel wide or
    // high.
    const double cx = (L + R) / 2, cy = (T + B) / 2, rx = std::max((R - L) / 2, 0.5), ry = std::max((B - T) / 2, 0.5);
    const PathPoint s = ToDevice(x3, y3, 0), e = ToDevice(x4, y4, 0);
    // The end points only give directions from the centre and need not lie on the ellipse.
    // Dividing by the radii turns the ellipse into the unit circle, so the angle found is the
    // parameter AppendArc uses; y is negated because device rows grow downwards.
    const double a0 = std::atan2(-(s.y - cy) / ry, (s.x - cx) / rx);
    const double a1 = std::atan2(-(e.y - cy) / ry, (e.x - cx) / rx);
    double sweep = a1 - a0;
    // The sweep is brought to the side its direction needs. From 90 degrees to 0 the difference is
    // -90: clockwise keeps it, counter-clockwise makes it 270. Equal angles give a whole ellipse
    // in either direction.
    if (m_state->arcDirection == AD_COUNTERCLOCKWISE) {
        if (sweep <= 0) sweep += 2 * std::numbers::pi;
    } else if (sweep >= 0) {
        sweep -= 2 * std::numbers::pi;
    }
    const PathPoint start{cx + rx * std::cos(a0), cy - ry * std::sin(a0), PT_MOVETO};
    // A pie starts at its centre, so the first radius is a line to the arc's start and the closing
    // line is the second radius. A chord starts on the arc, and closing it draws the straight
    // side.
    if (kind == 1) {
        f.push_back({cx, cy, PT_MOVETO});
        f.push_back({start.x, start.y, PT_LINETO});
    } else if (connectFromCurrent) {
        // The figure opens at the current position; Draw, told that it does, can then join it to
        // the open path's last figure.
        const PathPoint cur = ToDevice(m_state->current.x, m_state->current.y, PT_MOVETO);
        f.push_back(cur);
        f.push_back({start.x, start.y, PT_LINETO});
    } else {
        f.push_back(start);
    }
    AppendArc(f, cx, cy, rx, ry, a0, sweep);
    if (kind != 0) CloseLast(f);
}

// Building the Cairo path; strokes of odd width run through pixel centres.
void CDC::BuildCairoPath(const Figure& f, double shift) const { BuildCairoPath(m_cr, f, shift); }

void CDC::BuildCairoPath(cairo_t* cr, const Figure& f, double shift)
{
    cairo_t* const m_cr = cr;  // the same calls whichever context receives them
    cairo_new_path(m_cr);
    const std::size_t n = f.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PathPoint& p = f[i];
        const BYTE type = p.type & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            cairo_move_to(m_cr, p.x + shift, p.y + shift);
        } else if (type == PT_BEZIERTO && i + 2 < n) {
            const PathPoint& b = f[i + 1];
            const PathPoint& c = f[i + 2];
            cairo_curve_to(m_cr, p.x + shift, p.y + shift, b.x + shift, b.y + shift, c.x + shift, c.y + shift);
            i += 2;
            // The closing flag of a curve is looked for on its third point, the one that ends it.
            if (c.type & PT_CLOSEFIGURE) cairo_close_path(m_cr);
            continue;
        } else {
            cairo_line_to(m_cr, p.x + shift, p.y + shift);
        }
        if (p.type & PT_CLOSEFIGURE) cairo_close_path(m_cr);
    }
}

int CDC::PenDeviceWidth() const
{
    const LOGPEN& pen = m_state->pen;
    // Widths are logical units. In MM_TEXT a pen of 0 or 1 is one pixel without scaling; otherwise
    // the width is scaled and rounded, and never falls below one pixel: 3 units at a scale of 0.5
    // are 1.5, so 2 pixels.
    if (pen.lopnWidth.x <= 1 && m_state->mapMode == MM_TEXT) return 1;
    const int w = static_cast<int>(std::lround(pen.lopnWidth.x * std::fabs(ScaleX())));
    return std::max(w, 1);
}

void CDC::ApplyPen()
{
    const LOGPEN& pen = m_state->pen;
    const int width = PenDeviceWidth();
    StrokeStyle style;
    style.width = width;
    const UINT kind = pen.lopnStyle & PS_STYLE_MASK;
    // The dash patterns of the one-pixel pens, lengthened with the width of wider ones.
    static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3},
                        alternate[] = {1, 1};
    const double* pattern = nullptr;
    int count = 0;
    switch (kind) {
    case PS_DASH: pattern = dash; count = 2; break;
    case PS_DOT: pattern = dot; count = 2; break;
    case PS_DASHDOT: pattern = dashDot; count = 4; break;
    case PS_DASHDOTDOT: pattern = dashDotDot; count = 6; break;
    case PS_ALTERNATE: pattern = alternate; count = 2; break;
    default: break;
    }
    style.dashes = count;
    // The lengths grow by a third of the width for each pixel: a dash pen 6 wide doubles 18, 6 to
    // 36, 12. The alternate pen stays at one pixel on and one off.
    const double k = width > 1 && kind != PS_ALTERNATE ? width / 3.0 : 1.0;
    for (int i = 0; i < count; ++i) style.dash[i] = pattern[i] * k;
    // One-pixel pens have flat ends so that a line leaves out its last pixel; wider pens
    // have the round ends and joins of geometric pens unless told otherwise.
    const UINT cap = pen.lopnStyle & PS_ENDCAP_MASK, join = pen.lopnStyle & PS_JOIN_MASK;
    style.cap = width <= 1 || cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                : cap == PS_ENDCAP_SQUARE       ? CAIRO_LINE_CAP_SQUARE
                                                : CAIRO_LINE_CAP_ROUND;
    style.join = width <= 1 || join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                 : join == PS_JOIN_BEVEL          ? CAIRO_LINE_JOIN_BEVEL
                                                  : CAIRO_LINE_JOIN_ROUND;
    style.miterLimit = m_state->miterLimit;
    // Most strokes are drawn with the pen of the one before (on a context someone else holds
    // too, the pen is set every time).
    if (m_penOnContext && m_target.own && style == m_strokeStyle) return;
    // Remembered so that the next stroke can skip the calls below. Code that changes the context's
    // line width, dashes, caps or joins by other means must clear m_penOnContext, or a later
    // stroke would trust settings that are gone.
    m_strokeStyle = style;
    m_penOnContext = true;
    cairo_set_line_width(m_cr, style.width);
    // A count of zero turns dashing off, which also clears the pattern a former pen left on the
    // context.
    cairo_set_dash(m_cr, count ? style.dash : nullptr, count, 0);
    cairo_set_line_cap(m_cr, static_cast<cairo_line_cap_t>(style.cap));
    cairo_set_line_join(m_cr, static_cast<cairo_line_join_t>(style.join));
    cairo_set_miter_limit(m_cr, style.miterLimit);
}

RECT CDC::FigureBox(const Figure& f, bool stroke) const
{
    // The bounds start inside out and take shape from the points, so the figure must not be empty;
    // Draw has returned by then if it is. Bezier control points count too, and as a curve stays
    // within the hull of its points, the box holds it.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const PathPoint& p : f) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    const int width = PenDeviceWidth();
    const UINT join = m_state->pen.lopnStyle & PS_JOIN_MASK, cap = m_state->pen.lopnStyle & PS_ENDCAP_MASK;
    const cairo_line_join_t cairoJoin = width <= 1 || join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                        : join == PS_JOIN_BEVEL             ? CAIRO_LINE_JOIN_BEVEL
                                                                            : CAIRO_LINE_JOIN_ROUND;
    // A flat cap is reckoned as a round one here, though ApplyPen draws it flat; the result serves
    // the margin alone.
    const cairo_line_cap_t cairoCap = width > 1 && cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND;
    double mm[6];
    CurrentMatrix(mm);
    cairo_matrix_t m;
    cairo_matrix_init(&m, mm[0], mm[1], mm[2], mm[3], mm[4], mm[5]);
    // Half the pen's width times its reach, for mitres and caps that stick out, plus two pixels of
    // slack: a pen 4 wide with a reach of 1 gets 4. Too small a margin would leave drawn pixels in
    // the shadow that are not copied back to the section.
    const double margin =
        !stroke ? 2 : width / 2.0 * gdi_detail::PenReach(f, m, cairoJoin, cairoCap, m_state->miterLimit) + 2;
    // Rounded outwards, with the left and top held at -1 or more and the right and bottom at one
    // past the surface's size.
    RECT r{static_cast<LONG>(std::max(std::floor(x0 - margin), -1.0)), static_cast<LONG>(std::max(std::floor(y0 - margin), -1.0)),
           static_cast<LONG>(std::min(std::ceil(x1 + margin), m_width + 1.0)),
           static_cast<LONG>(std::min(std::ceil(y1 + margin), m_height + 1.0))};
    return r;
}

// A section drawn through a shadow has the touched rows brought in before and written back
// after each call, so the bits stay current.
void CDC::BeginTouch(const RECT& box)
{
    if (m_bitmap && !m_bitmap->DrawsDirect()) m_bitmap->SyncIn(box);
}

void CDC::EndTouch(const RECT& box)
{
    // Takes the box given to BeginTouch: rows written back without having been brought in could
    // overwrite the section with old shadow pixels.
    if (m_bitmap && !m_bitmap->DrawsDirect()) m_bitmap->SyncOut(box);
}

void CDC::RenderFill(const Figure& f, int fillMode, COLORREF colour, const LOGBRUSH& brush)
{
    cairo_set_antialias(m_cr, m_smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(m_cr, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    const int rop = m_state->rop2;
    if (rop != R2_COPYPEN && rop != R2_BLACK && rop != R2_WHITE) {
        // True means that the figure is already on the surface. Otherwise ApproximateRop leaves an
        // operator and a source on the context, and the ordinary fill at the end draws with them.
        if (RopOnImage(f, true, fillMode, colour, rop)) return;
        ApproximateRop(rop, colour);
    } else {
        if (rop == R2_BLACK) colour = 0;
        if (rop == R2_WHITE) colour = RGB(255, 255, 255);
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        if (brush.lbStyle == BS_HATCHED) {
            cairo_pattern_t* p = gdi_detail::CreateHatchPattern(static_cast<int>(brush.lbHatch), colour,
                                                                m_state->bkMode == OPAQUE, m_state->bkColor,
                                                                m_state->brushOrg);
            cairo_set_source(m_cr, p);
            // The context holds its own reference once the pattern is its source, so ours can be
            // released before the fill.
            cairo_pattern_destroy(p);
        } else {
            const RgbF c = ToRgbF(colour);
            cairo_set_source_rgb(m_cr, c.r, c.g, c.b);
            const cairo_fill_rule_t rule = fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
            // Tried for plain colours only, after the source is set. When it returns true the path
            // is not built, and the operator is OVER already.
            if (DrawThroughCoverageCache(f, 0, colour, static_cast<int>(rule))) return;
        }
    }
    BuildCairoPath(f, 0);
    cairo_fill(m_cr);
    // ApproximateRop may have set another operator; later drawing on this context expects OVER.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

void CDC::RenderStroke(const Figure& f)
{
    ApplyPen();
    COLORREF colour = m_state->pen.lopnColor;
    const int rop = m_state->rop2;
    // A line one pixel wide at y = 5 is centred on 5.5 and so covers the row from 5 to 6 exactly;
    // one two pixels wide at y = 5 covers 4 to 6 without a shift.
    const double shift = (PenDeviceWidth() & 1) ? 0.5 : 0.0;
    const bool copies = rop == R2_COPYPEN || rop == R2_BLACK || rop == R2_WHITE;
    if (copies) {
        if (rop == R2_BLACK) colour = 0;
        if (rop == R2_WHITE) colour = RGB(255, 255, 255);
        // Before any of Cairo's state is touched: a thin line on a section's own surface is
        // written without Cairo at all.
        if (StrokeSegmentOnSurface(f, shift, colour)) return;
    }
    cairo_set_antialias(m_cr, m_smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    if (!copies) {
        if (RopOnImage(f, false, 0, colour, rop)) return;
        ApproximateRop(rop, colour);
    } else {
        const RgbF c = ToRgbF(colour);
        cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgb(m_cr, c.r, c.g, c.b);
        // The -1 stands where RenderFill passes its fill rule and tells a stroke from a fill of
        // the same points.
        if (DrawThroughCoverageCache(f, shift, colour, -1)) return;
    }
    BuildCairoPath(f, shift);
    cairo_stroke(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

// Mix modes on an image surface are exact: the figure is rasterised into a mask and every
// covered pixel combined with the colour bit by bit.
bool CDC::RopOnImage(const Figure& f, bool fill, int fillMode, COLORREF colour, int rop)
{
    // False only when there is no image to combine with, and nothing has been touched by then, so
    // the caller can go on to ApproximateRop.
    cairo_surface_t* target = ImageTarget();
    if (!target) return false;
    // The group starts with the context's present pen, clip and antialiasing, so the mask covers
    // what ordinary drawing would. Popping it restores the state saved here, and with it the
    // operator and source set in between.
    cairo_push_group_with_content(m_cr, CAIRO_CONTENT_ALPHA);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cr, 0, 0, 0, 1);
    if (fill) {
        BuildCairoPath(f, 0);
        cairo_fill(m_cr);
    } else {
        BuildCairoPath(f, (PenDeviceWidth() & 1) ? 0.5 : 0.0);
        cairo_stroke(m_cr);
    }
    cairo_pattern_t* group = cairo_pop_group(m_cr);
    cairo_surface_t* mask = nullptr;
    // The surface is borrowed from the group's pattern, so the pattern is destroyed only after the
    // mask has been used.
    if (cairo_pattern_get_surface(group, &mask) == CAIRO_STATUS_SUCCESS)
        gdi_detail::ApplyRop2ThroughMask(target, mask, colour, rop);
    cairo_pattern_destroy(group);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    return true;
}

// Other surfaces (windows, printers) have no bitwise mix; Cairo's difference operator
// approaches it: exact for inversion (R2_NOT, R2_XORPEN with white, R2_NOTXORPEN with black),
// only close for other colours, and not self-cancelling for them.
void CDC::ApproximateRop(int rop, COLORREF colour)
{
    // The caller draws with the operator and source set here and then puts OVER back. Difference
    // is not a true XOR: 0x50 with 0x30 gives 0x20, where XOR gives 0x60. Against white it is 255
    // - d, which is the same as inverting.
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    COLORREF c = colour;
    switch (rop) {
    case R2_NOT: op = CAIRO_OPERATOR_DIFFERENCE; c = RGB(255, 255, 255); break;
    case R2_XORPEN: op = CAIRO_OPERATOR_DIFFERENCE; break;
    // Not-XOR with a colour equals XOR with its complement, so the colour is inverted and the
    // difference taken as for R2_XORPEN.
    case R2_NOTXORPEN: op = CAIRO_OPERATOR_DIFFERENCE; c = ~colour & 0xFFFFFF; break;
    // Multiplying matches a bitwise AND where either value is 0 or 255, and taking the lighter
    // matches an OR in the same cases; between them both are approximations.
    case R2_MASKPEN: op = CAIRO_OPERATOR_MULTIPLY; break;
    case R2_MERGEPEN: op = CAIRO_OPERATOR_LIGHTEN; break;
    case R2_NOTCOPYPEN: c = ~colour & 0xFFFFFF; break;
    case R2_NOP: op = CAIRO_OPERATOR_DEST; break;
    default: break;
    }
    const RgbF f = ToRgbF(c);
    cairo_set_operator(m_cr, op);
    cairo_set_source_rgb(m_cr, f.r, f.g, f.b);
}

void CDC::Draw(const Figure& f, bool fill, bool stroke, int fillMode, bool fromCurrent)
{
    // PolyDraw and FillDeviceRects can end up with no points; the code below reads the first one.
    if (f.empty()) return;
    DcState& s = *m_state;
    if (s.pathOpen) {
        // A figure that goes on from the current position continues the path's last figure.
        std::size_t first = 0;
        if (fromCurrent && !s.path.empty() && (f[0].type & ~PT_CLOSEFIGURE) == PT_MOVETO && !(s.path.back().type & PT_CLOSEFIGURE) &&
            s.path.back().x == f[0].x && s.path.back().y == f[0].y && f.size() > 1 &&
            (f[1].type & ~PT_CLOSEFIGURE) != PT_MOVETO)
            first = 1;
        // The points are kept in device pixels, so a mapping changed later does not move what is
        // already in the path. Brush, pen and clip play no part until the path is drawn.
        s.path.insert(s.path.end(), f.begin() + static_cast<std::ptrdiff_t>(first), f.end());
        return;
    }
    if (!m_cr || !m_render || s.clipEmpty) return;
    const bool doFill = fill && s.brush.lbStyle != BS_NULL;
    const bool doStroke = stroke && (s.pen.lopnStyle & PS_STYLE_MASK) != PS_NULL;
    // Tested after the path is dealt with: a figure joins an open path even with a null pen and
    // brush.
    if ((!doFill && !doStroke) || s.rop2 == R2_NOP) return;
    // Solid colour goes straight into a shadowed section's bits; the rest is drawn through the
    // shadow, the stroke after the fill.
    bool fillDone = false, strokeDone = false;
    // With both wanted they are offered together, and the two flags tell which parts were written.
    // Whatever is left is drawn below, so a part must not be flagged unless it is complete.
    if (doFill && doStroke) {
        PaintFramedOnSection(f, fillMode, fillDone, strokeDone);
    } else {
        fillDone = doFill && PaintSolidOnSection(f, true, fillMode);
        strokeDone = doStroke && PaintSolidOnSection(f, false, 0);
    }
    if ((!doFill || fillDone) && (!doStroke || strokeDone)) return;
    // Only a section drawn through a shadow needs the box (the rows brought in and out).
    const bool shadowed = m_bitmap && !m_bitmap->DrawsDirect();
    const RECT box = shadowed ? FigureBox(f, doStroke) : RECT{};
    // This has to follow the direct painting above: if only the fill went into the bits, the
    // shadow picks it up here, and writing the box back after the stroke does not lose it.
    if (shadowed) BeginTouch(box);
    if (doFill && !fillDone) RenderFill(f, fillMode, s.brush.lbColor, s.brush);
    if (doStroke && !strokeDone) RenderStroke(f);
    if (shadowed) EndTouch(box);
}

// The calls.
CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old(m_state->current);
    m_state->current = {x, y};
    const POINT p{x, y};
    Log(GdiOp::MoveTo, &p, 1);
    if (m_state->pathOpen) {
        // A move closes nothing; it starts the next figure (a lone move leaves no point).
        if (!m_state->path.empty() && (m_state->path.back().type & ~PT_CLOSEFIGURE) == PT_MOVETO)
            m_state->path.pop_back();
        m_state->path.push_back(ToDevice(x, y, PT_MOVETO));
    }
    return old;
}

// The start is read from the current position before that changes, and the line leaves the
// position at its end.
BOOL CDC::LineTo(int x, int y)
{
    const POINT pts[2] = {m_state->current, {x, y}};
    Log(GdiOp::LineTo, pts, 2);
    Figure& f = FreshFigure();
    f.push_back(ToDevice(pts[0].x, pts[0].y, PT_MOVETO));
    f.push_back(ToDevice(x, y, PT_LINETO));
    Draw(f, false, true, ALTERNATE, true);
    m_state->current = {x, y};
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    // Needs a start and at least one end. The current position is neither used nor moved, unlike
    // in PolylineTo.
    if (!points || count < 2) return FALSE;
    Log(GdiOp::Polyline, points, count);
    Figure& f = FreshFigure();
    f.reserve(count);
    for (int i = 0; i < count; ++i) f.push_back(ToDevice(points[i].x, points[i].y, i ? PT_LINETO : PT_MOVETO));
    Draw(f, false, true, ALTERNATE);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    if (!points || count < 1) return FALSE;
    Log(GdiOp::PolylineTo, points, count);
    Figure f{ToDevice(m_state->current.x, m_state->current.y, PT_MOVETO)};
    for (int i = 0; i < count; ++i) f.push_back(ToDevice(points[i].x, points[i].y, PT_LINETO));
    Draw(f, false, true, ALTERNATE, true);
    m_state->current = points[count - 1];
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count)
{
    // One start and three points for each curve: 4, 7, 10 and so on. Other counts are refused
    // before anything is logged or drawn.
    if (!points || count < 4 || (count - 1) % 3) return FALSE;
    Log(GdiOp::PolyBezier, points, count);
    Figure& f = FreshFigure();
    f.reserve(count);
    for (int i = 0; i < count; ++i) f.push_back(ToDevice(points[i].x, points[i].y, i ? PT_BEZIERTO : PT_MOVETO));
    Draw(f, false, true, ALTERNATE);
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    // The current position is the start, so the count is a plain multiple of three.
    if (!points || count < 3 || count % 3) return FALSE;
    Log(GdiOp::PolyBezierTo, points, count);
    Figure f{ToDevice(m_state->current.x, m_state->current.y, PT_MOVETO)};
    for (int i = 0; i < count; ++i) f.push_back(ToDevice(points[i].x, points[i].y, PT_BEZIERTO));
    Draw(f, false, true, ALTERNATE, true);
    m_state->current = points[count - 1];
    return TRUE;
}

BOOL CDC::PolyDraw(const POINT* points, const BYTE* types, int count)
{
    if (!points || !types || count < 1) return FALSE;
    // Checked first: a Bezier point must come in threes.
    for (int i = 0; i < count; ++i) {
        // The whole list is checked before logging and drawing, so a refused call leaves the
        // position and the record as they were. The closing flag is masked off, as it may
        // accompany a type.
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        if (t == PT_BEZIERTO) {
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        } else if (t != PT_MOVETO && t != PT_LINETO) {
            return FALSE;
        }
    }
    if (m_logging) {
        CGdiRecord rec{GdiOp::PolyDraw};
        rec.points.assign(points, points + count);
        rec.types.assign(types, types + count);
        LogRecord(rec);
    }
    Figure f{ToDevice(m_state->current.x, m_state->current.y, PT_MOVETO)};
    // The point a closing line returns to: the current position until the list makes a move of its
    // own.
    PathPoint lastMove = f[0];
    for (int i = 0; i < count; ++i) {
        const BYTE t = types[i] & ~PT_CLOSEFIGURE;
        PathPoint p = ToDevice(points[i].x, points[i].y, t);
        if (t == PT_MOVETO) {
            // A move straight after another replaces it, which also drops the initial point when
            // the list begins with a move.
            if (!f.empty() && (f.back().type & ~PT_CLOSEFIGURE) == PT_MOVETO) f.pop_back();
            lastMove = p;
        }
        f.push_back(p);
        if (types[i] & PT_CLOSEFIGURE) {
            // Closing draws the line back to the figure's start; the position moves there.
            f.back().type |= PT_CLOSEFIGURE;
            // Further lines after a close start from the figure's first point, so a new figure is
            // opened there; if nothing follows, the trailing move is taken off after the loop.
            f.push_back({lastMove.x, lastMove.y, PT_MOVETO});
            m_state->current = ToLogical(lastMove.x, lastMove.y);
        } else {
            m_state->current = points[i];
        }
    }
    if ((f.back().type & ~PT_CLOSEFIGURE) == PT_MOVETO) f.pop_back();
    Draw(f, false, true, ALTERNATE, true);
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const POINT pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    Log(GdiOp::Arc, pts, 4);
    Figure f;
    AddArcFigure(f, x1, y1, x2, y2, x3, y3, x4, y4, 0, false);
    Draw(f, false, true, ALTERNATE);
    return TRUE;
}

BOOL CDC::Arc(const RECT* r, POINT start, POINT end)
{
    return Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const POINT pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    // Logged as an Arc with an extra value of 1, which Arc itself does not pass.
    Log(GdiOp::Arc, pts, 4, 1);
    Figure f;
    AddArcFigure(f, x1, y1, x2, y2, x3, y3, x4, y4, 0, true);
    Draw(f, false, true, ALTERNATE, true);
    // The position goes to where the arc ends on the ellipse, not to (x4, y4), which only gives a
    // direction. The figure is in device pixels, so the point is converted back.
    m_state->current = ToLogical(f.back().x, f.back().y);
    return TRUE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const POINT pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    Log(GdiOp::Pie, pts, 4);
    Figure f;
    AddArcFigure(f, x1, y1, x2, y2, x3, y3, x4, y4, 1, false);
    Draw(f, true, true, m_state->polyFillMode);
    return TRUE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const POINT pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    Log(GdiOp::Chord, pts, 4);
    Figure f;
    AddArcFigure(f, x1, y1, x2, y2, x3, y3, x4, y4, 2, false);
    Draw(f, true, true, m_state->polyFillMode);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2) return FALSE;
    Log(GdiOp::Polygon, points, count);
    Figure& f = FreshFigure();
    f.reserve(count);
    for (int i = 0; i < count; ++i) f.push_back(ToDevice(points[i].x, points[i].y, i ? PT_LINETO : PT_MOVETO));
    CloseLast(f);
    Draw(f, true, true, m_state->polyFillMode);
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (!points || !counts || polygons < 1) return FALSE;
    int total = 0;
    for (int i = 0; i < polygons; ++i) {
        // Every count is checked before the total is used to copy or read points; one polygon of
        // fewer than two points refuses the whole call.
        if (counts[i] < 2) return FALSE;
        total += counts[i];
    }
    if (m_logging) {
        CGdiRecord rec{GdiOp::PolyPolygon};
        rec.points.assign(points, points + total);
        rec.counts.assign(counts, counts + polygons);
        LogRecord(rec);
    }
    // The polygons form a single figure and are filled together, so the fill mode decides what
    // happens where they overlap; drawn one by one, an inner polygon could not leave a hole.
    Figure f;
    f.reserve(total);
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        for (int j = 0; j < counts[i]; ++j, ++p) f.push_back(ToDevice(p->x, p->y, j ? PT_LINETO : PT_MOVETO));
        CloseLast(f);
    }
    Draw(f, true, true, m_state->polyFillMode);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    const POINT pts[2] = {{left, top}, {right, bottom}};
    Log(GdiOp::Rectangle, pts, 2);
    Figure& f = FreshFigure();
    AddRectFigure(f, left, top, right, bottom);
    Draw(f, true, true, ALTERNATE);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    const POINT pts[2] = {{left, top}, {right, bottom}};
    Log(GdiOp::Ellipse, pts, 2);
    RECT d = NormalisedDeviceRect(ToDevice(left, top, 0), ToDevice(right, bottom, 0));
    Figure& f = FreshFigure();
    AddEllipseFigure(f, d.left, d.top, d.right - 1, d.bottom - 1);
    Draw(f, true, true, ALTERNATE);
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    const POINT pts[3] = {{left, top}, {right, bottom}, {width, height}};
    Log(GdiOp::RoundRect, pts, 3);
    Figure& f = FreshFigure();
    AddRoundRectFigure(f, left, top, right, bottom, width, height);
    Draw(f, true, true, ALTERNATE);
    return TRUE;
}

RECT CDC::ToDeviceRect(int left, int top, int right, int bottom) const
{
    return NormalisedDeviceRect(ToDevice(left, top, 0), ToDevice(right, bottom, 0));
}

// Right and bottom edges lie outside. Rectangle fills ignore the mix mode; region fills use it.
void CDC::FillDeviceRects(const std::vector<RECT>& rects, const LOGBRUSH& brush, bool withMix)
{
    Figure f;
    f.reserve(rects.size() * 4);
    for (const RECT& d : rects) {
        // Empty rectangles add nothing; if that leaves no points, Draw returns at once.
        if (d.left >= d.right || d.top >= d.bottom) continue;
        f.push_back({double(d.left), double(d.top), PT_MOVETO});
        f.push_back({double(d.right), double(d.top), PT_LINETO});
        f.push_back({double(d.right), double(d.bottom), PT_LINETO});
        f.push_back({double(d.left), double(d.bottom), PT_LINETO | PT_CLOSEFIGURE});
    }
    DcState& s = *m_state;
    // Draw takes its brush, pen and mix from the DC, so they are lent the values for this fill and
    // put back afterwards. The path is marked closed meanwhile, or the rectangles would be added
    // to it instead of painted.
    const LOGPEN pen = s.pen;
    const LOGBRUSH selected = s.brush;
    const int rop = s.rop2;
    const bool wasOpen = s.pathOpen;
    s.pen.lopnStyle = PS_NULL;
    s.brush = brush;
    if (!withMix) s.rop2 = R2_COPYPEN;
    s.pathOpen = false;
    // The rectangles all run the same way round, so the winding rule fills overlaps. Under the
    // alternate rule the corners shared by FrameRect's strips would be left out.
    Draw(f, true, false, WINDING);
    s.pen = pen;
    s.brush = selected;
    s.rop2 = rop;
    s.pathOpen = wasOpen;
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated()) return;
    const POINT pts[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    Log(GdiOp::FillRect, pts, 2);
    FillDeviceRects({ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom)}, brush->Log(), false);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF c)
{
    if (!rect) return;
    // The background colour stays at c after the call, as a lasting effect of this function.
    SetBkColor(c);
    const POINT pts[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    Log(GdiOp::FillSolidRect, pts, 2, c);
    CBrush brush(c);
    // The call has been recorded as a whole; with logging left on, FillRect would add a second
    // record and a replay would fill twice.
    const bool logging = m_logging;
    m_logging = false;
    FillRect(rect, &brush);
    m_logging = logging;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated()) return;
    const POINT pts[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    Log(GdiOp::FrameRect, pts, 2);
    // One device pixel wide, inside the rectangle.
    const RECT d = ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    // Top, bottom, left and right strips, made in device pixels so that they stay one pixel wide
    // at any scale. Each runs the full length of its side, so they overlap at the corners.
    const std::vector<RECT> sides{{d.left, d.top, d.right, d.top + 1}, {d.left, d.bottom - 1, d.right, d.bottom},
                                  {d.left, d.top, d.left + 1, d.bottom}, {d.right - 1, d.top, d.right, d.bottom}};
    FillDeviceRects(sides, brush->Log(), false);
}

void CDC::InvertRect(const RECT* rect)
{
    if (!rect) return;
    const POINT pts[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    Log(GdiOp::InvertRect, pts, 2);
    const bool logging = m_logging;
    m_logging = false;
    // The destination inversion needs no brush, and doing it twice restores the pixels.
    PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
    m_logging = logging;
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect) return;
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    const POINT pts[2] = {{x, y}, {x + cx, y + cy}};
    Log(GdiOp::Draw3dRect, pts, 2, topLeft);
    const bool logging = m_logging;
    m_logging = false;
    // The top and left strips stop one short, leaving the top right and bottom left corners to the
    // second colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // A width of -1 reaches back from the right edge: with x = 10 and cx = 20 the strip goes from
    // 30 to 29, and ordering the corners makes it the column at 29. The bottom strip works the
    // same way with its height.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
    m_logging = logging;
}

void CDC::DrawFocusRect(const RECT* rect)
{
    if (!rect) return;
    const POINT pts[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    Log(GdiOp::DrawFocusRect, pts, 2);
    if (!m_cr || !m_render) return;
    DcState& s = *m_state;
    const LOGPEN pen = s.pen;
    const LOGBRUSH brush = s.brush;
    const int rop = s.rop2;
    const bool wasOpen = s.pathOpen;
    s.pathOpen = false;
    // White combined by XOR inverts each dotted pixel, so drawing the same rectangle again removes
    // it. The null brush leaves the inside alone, and the state borrowed here is restored after
    // Rectangle.
    s.pen = LOGPEN{PS_ALTERNATE, {1, 0}, RGB(255, 255, 255)};
    s.brush = LOGBRUSH{BS_NULL, 0, 0};
    s.rop2 = R2_XORPEN;
    const bool logging = m_logging;
    m_logging = false;
    Rectangle(rect->left, rect->top, rect->right, rect->bottom);
    m_logging = logging;
    s.pen = pen;
    s.brush = brush;
    s.rop2 = rop;
    s.pathOpen = wasOpen;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    const POINT p{x, y};
    Log(GdiOp::SetPixel, &p, 1, c);
    const PathPoint d = ToDevice(x, y, 0);
    if (!m_cr || !m_render) return c;
    // A point outside the clip reports -1 and changes nothing, while a DC that does not render
    // returns the colour as if it had been set.
    if (!PtVisible(x, y)) return static_cast<COLORREF>(-1);
    if (m_bitmap) {
        m_bitmap->SetPixel(static_cast<int>(d.x), static_cast<int>(d.y), c);
        if (cairo_surface_t* s = m_bitmap->DrawSurface()) {
            // The bits were written behind Cairo's back. A surface drawn on directly is told so; a
            // shadow is given the one changed pixel, or it would still hold the old colour.
            if (m_bitmap->DrawsDirect()) cairo_surface_mark_dirty(s);
            else m_bitmap->SyncIn(RECT{LONG(d.x), LONG(d.y), LONG(d.x) + 1, LONG(d.y) + 1});
        }
        // Read back from the section, so the result is the colour as stored there.
        return GetPixel(x, y);
    }
    const RgbF f = ToRgbF(c);
    cairo_set_source_rgb(m_cr, f.r, f.g, f.b);
    cairo_rectangle(m_cr, d.x, d.y, 1, 1);
    cairo_fill(m_cr);
    return c;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const PathPoint d = ToDevice(x, y, 0);
    if (m_bitmap) return m_bitmap->GetPixel(static_cast<int>(d.x), static_cast<int>(d.y));
    cairo_surface_t* target = ImageTarget();
    if (!target) return CLR_INVALID;
    // Drawing that Cairo still holds back must reach the image before its memory is read.
    cairo_surface_flush(target);
    // The pixel's centre is carried through the context's own transform, so that rounding down
    // lands in the right pixel even if an edge comes out slightly low, such as 6.9999999 for 7.
    double ux = d.x + 0.5, uy = d.y + 0.5;
    cairo_user_to_device(m_cr, &ux, &uy);
    const int px = static_cast<int>(std::floor(ux)), py = static_cast<int>(std::floor(uy));
    // Checked against the image itself, since the mapped point may lie outside it.
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(target) || py >= cairo_image_surface_get_height(target))
        return CLR_INVALID;
    const auto* row = cairo_image_surface_get_data(target) + py * cairo_image_surface_get_stride(target);
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[px];
    // The word has red in its high colour byte and COLORREF has it in the low one: 0x00112233
    // reads as red 0x11, green 0x22 and blue 0x33. The top byte is dropped.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}
