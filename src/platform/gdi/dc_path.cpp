// Paths and clipping. A path is kept in device pixels from BeginPath to its use; the clip is a
// list of steps (paths and rectangles, each intersected or subtracted) replayed on the Cairo
// context whenever it changes or a saved state comes back.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_state.h"

#include <algorithm>
#include <cmath>

using gdi_detail::ClipOp;
using gdi_detail::DcState;
using gdi_detail::Figure;
using gdi_detail::PathPoint;

namespace {

// Far enough outside any device to stand for "everything" in a subtracted clip, yet inside
// Cairo's fixed-point range.
constexpr double kFar = 1 << 20;

}  // namespace

// Starts a fresh path, dropping any earlier one whether it was still open or already ended.
// pathOpen and pathClosed are never both set: EndPath turns the first into the second, and every
// use of the path asks for pathClosed.
BOOL CDC::BeginPath()
{
    DcState& s = *m_state;
    Log(GdiOp::BeginPath, nullptr, 0);
    s.path.clear();
    s.pathOpen = true;
    s.pathClosed = false;
    return TRUE;
}

// Ends the path and makes it available to the stroke, fill, flatten and clip calls. Fails when no
// BeginPath came before. A path that held only a move ends up closed but empty, so HasPath is
// false and GetPath counts 0 points.
BOOL CDC::EndPath()
{
    DcState& s = *m_state;
    if (!s.pathOpen) return FALSE;
    // A trailing move adds no point.
    if (!s.path.empty() && (s.path.back().type & ~PT_CLOSEFIGURE) == PT_MOVETO) s.path.pop_back();
    s.pathOpen = false;
    s.pathClosed = true;
    Log(GdiOp::EndPath, nullptr, 0);
    return TRUE;
}

// Works in either state, open or ended, and succeeds even when there is no path.
BOOL CDC::AbortPath()
{
    DcState& s = *m_state;
    s.path.clear();
    s.pathOpen = false;
    s.pathClosed = false;
    Log(GdiOp::AbortPath, nullptr, 0);
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    DcState& s = *m_state;
    if (!s.pathOpen || s.path.empty()) return FALSE;
    // The close mark is a bit added to the last point's type, so PT_LINETO (2) becomes 3.
    // Comparisons of a type must mask PT_CLOSEFIGURE out first.
    s.path.back().type |= PT_CLOSEFIGURE;
    Log(GdiOp::CloseFigure, nullptr, 0);
    return TRUE;
}

bool CDC::HasPath() const
{
    return m_state->pathClosed && !m_state->path.empty();
}

// Returns the ended path in logical units without using it up. A count of 0 only asks for the
// size; otherwise both arrays must hold the whole path, since nothing is written when count is too
// small. An open or missing path gives -1.
int CDC::GetPath(POINT* points, BYTE* types, int count) const
{
    const DcState& s = *m_state;
    if (!s.pathClosed) return -1;
    const int n = static_cast<int>(s.path.size());
    if (count == 0) return n;
    if (count < n || !points || !types) return -1;
    for (int i = 0; i < n; ++i) {
        points[i] = ToLogical(s.path[i].x, s.path[i].y);
        types[i] = s.path[i].type;
    }
    return n;
}

// Replaces each Bezier, stored as three points after its start point, with short line segments.
// The path stays ended, so it can still be stroked, filled or made a clip.
BOOL CDC::FlattenPath()
{
    DcState& s = *m_state;
    if (!s.pathClosed) return FALSE;
    Figure flat;
    for (std::size_t i = 0; i < s.path.size(); ++i) {
        const PathPoint& p = s.path[i];
        // A curve needs its two following points and a start point already in the output; a point
        // without them is copied as it stands.
        if ((p.type & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i + 2 < s.path.size() && !flat.empty()) {
            // Copies, not references, because push_back below may move the storage of flat.
            const PathPoint a = flat.back(), b = p, c = s.path[i + 1], d = s.path[i + 2];
            const double len = std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y) + std::hypot(d.x - c.x, d.y - c.y);
            // The control polygon is never shorter than the curve, so this gives pieces of about
            // two pixels or less until the cap of 256. For (0,0), (0,10), (10,10), (10,0) the
            // length is 30, hence 15 steps.
            const int steps = std::clamp(static_cast<int>(len / 2), 2, 256);
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps, u = 1 - t;
                const double x = u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x;
                const double y = u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y;
                flat.push_back({std::round(x), std::round(y), PT_LINETO});
            }
            // At the last step t is exactly 1, so that point is the curve's end and takes over its
            // close mark.
            flat.back().type |= d.type & PT_CLOSEFIGURE;
            // Skips the other two points of the curve; the loop's own increment passes the first.
            i += 2;
        } else {
            flat.push_back(p);
        }
    }
    s.path = std::move(flat);
    return TRUE;
}

namespace {
// Takes the closed path out of the state for one use.
bool TakePath(DcState& s, Figure& out)
{
    // An open path is refused and left untouched. On success the state has no path any more, so a
    // second StrokePath or FillPath without a new BeginPath and EndPath returns FALSE.
    if (!s.pathClosed) return false;
    out = std::move(s.path);
    s.path.clear();
    s.pathClosed = false;
    return true;
}
}  // namespace

BOOL CDC::StrokePath()
{
    Figure f;
    if (!TakePath(*m_state, f)) return FALSE;
    if (m_logging) {
        CGdiRecord rec{GdiOp::StrokePath};
        for (const PathPoint& p : f) { rec.points.push_back(ToLogical(p.x, p.y)); rec.types.push_back(p.type); }
        LogRecord(rec);
    }
    Draw(f, false, true, m_state->polyFillMode);
    return TRUE;
}

// The fill mode is read here, at the time of use, not when the path was begun.
BOOL CDC::FillPath()
{
    Figure f;
    if (!TakePath(*m_state, f)) return FALSE;
    if (m_logging) {
        CGdiRecord rec{GdiOp::FillPath};
        for (const PathPoint& p : f) { rec.points.push_back(ToLogical(p.x, p.y)); rec.types.push_back(p.type); }
        LogRecord(rec);
    }
    Draw(f, true, false, m_state->polyFillMode);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    Figure f;
    if (!TakePath(*m_state, f)) return FALSE;
    if (m_logging) {
        CGdiRecord rec{GdiOp::StrokeAndFillPath};
        for (const PathPoint& p : f) { rec.points.push_back(ToLogical(p.x, p.y)); rec.types.push_back(p.type); }
        LogRecord(rec);
    }
    // The outline of a filled path is closed.
    Figure closed = f;
    // A figure ends at the last point of the path or just before the next move. With move, line,
    // line, move, line the points at 2 and 4 get the mark. Only the copy is changed, and the
    // record above keeps the types as they were drawn.
    for (std::size_t i = 0; i < closed.size(); ++i)
        if (i + 1 == closed.size() || (closed[i + 1].type & ~PT_CLOSEFIGURE) == PT_MOVETO) closed[i].type |= PT_CLOSEFIGURE;
    Draw(closed, true, true, m_state->polyFillMode);
    return TRUE;
}

// Clipping.
void CDC::ApplyClip()
{
    // Without a context the list alone holds the clip, and ClipComplexity judges by it.
    if (!m_cr) return;
    // Needs a cairo_save already in force on the context. The save that follows puts that level
    // back for the next replay.
    cairo_restore(m_cr);
    cairo_save(m_cr);
    // The restore also drops the pen settings made since the save, so they must be set again
    // before the next stroke.
    m_penOnContext = false;
    for (const ClipOp& op : m_state->clip) {
        cairo_new_path(m_cr);
        if (op.mode == RGN_DIFF) {
            // What lies outside: everything, with the step's area cut out by the even-odd rule.
            cairo_rectangle(m_cr, -kFar, -kFar, 2 * kFar + m_width, 2 * kFar + m_height);
            cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        } else {
            cairo_set_fill_rule(m_cr, op.path && op.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        }
        if (op.path) {
            cairo_path_t* keep = nullptr;
            // The outer rectangle is set aside and joined to the figure afterwards, so both are in
            // the path whatever BuildCairoPath does with the current one. Both copies must be
            // destroyed here.
            if (op.mode == RGN_DIFF) keep = cairo_copy_path(m_cr);
            BuildCairoPath(*op.path, 0);
            if (keep) {
                cairo_path_t* figure = cairo_copy_path(m_cr);
                cairo_new_path(m_cr);
                cairo_append_path(m_cr, keep);
                cairo_append_path(m_cr, figure);
                cairo_path_destroy(figure);
                cairo_path_destroy(keep);
            }
        } else {
            for (const RECT& r : op.rects)
                cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        // Without smoothing a pixel is either inside the clip or outside, so no half-covered edges
        // build up over several steps.
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(m_cr);
    }
    cairo_new_path(m_cr);
}

// Adds one step and brings the context in line with the list. Returns the kind of clip that
// results, or ERROR with the list unchanged for a mode that can't be replayed.
int CDC::AddClip(const ClipOp& op)
{
    DcState& s = *m_state;
    if (op.mode == RGN_OR || op.mode == RGN_XOR) return ERROR;  // not expressible as a Cairo clip
    if (op.mode == RGN_COPY) {
        s.clip.clear();
        ClipOp first = op;
        // With the list emptied, intersecting with everything gives just this area, so a copy is
        // stored as RGN_AND and the list never holds RGN_COPY from here.
        first.mode = RGN_AND;
        s.clip.push_back(std::move(first));
        ApplyClip();
    } else {
        s.clip.push_back(op);
        if (m_cr && op.mode == RGN_AND) {
            // An intersection only adds to the current clip.
            cairo_new_path(m_cr);
            if (op.path) {
                cairo_set_fill_rule(m_cr, op.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
                BuildCairoPath(*op.path, 0);
            } else {
                cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
                for (const RECT& r : op.rects) cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            }
            cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
            cairo_clip(m_cr);
        } else {
            ApplyClip();
        }
    }
    return ClipComplexity();
}

// Asks the context first, since several steps together may leave nothing. After that it goes by
// the list, not by the shape: two intersected rectangles count as complex although the result is a
// rectangle.
int CDC::ClipComplexity() const
{
    const DcState& s = *m_state;
    if (m_cr) {
        double x0, y0, x1, y1;
        cairo_clip_extents(m_cr, &x0, &y0, &x1, &y1);
        if (x1 <= x0 || y1 <= y0) return NULLREGION;
    }
    if (s.clip.empty()) return SIMPLEREGION;
    if (s.clip.size() == 1 && !s.clip[0].path && s.clip[0].rects.size() <= 1 && s.clip[0].mode == RGN_AND)
        return s.clip[0].rects.empty() ? NULLREGION : SIMPLEREGION;
    return COMPLEXREGION;
}

BOOL CDC::SelectClipPath(int mode)
{
    DcState& s = *m_state;
    // Both checks come before TakePath, so a call refused here leaves the path available.
    if (!s.pathClosed) return FALSE;
    if (mode < RGN_AND || mode > RGN_COPY) return FALSE;
    Figure f;
    TakePath(s, f);
    if (m_logging) {
        CGdiRecord rec{GdiOp::SelectClipPath};
        for (const PathPoint& p : f) { rec.points.push_back(ToLogical(p.x, p.y)); rec.types.push_back(p.type); }
        rec.param = static_cast<DWORD>(mode);
        LogRecord(rec);
    }
    ClipOp op;
    // The figure is shared and const, so copies of the step list can point to the same points.
    op.path = std::make_shared<const Figure>(std::move(f));
    op.fillMode = s.polyFillMode;
    op.mode = mode;
    return AddClip(op) != ERROR;
}

// A null region removes the clip altogether, while a created region without rectangles becomes a
// step that clips everything away.
int CDC::SelectClipRgn(CRgn* region)
{
    if (!region) {
        Log(GdiOp::SelectClipRgn, nullptr, 0);
        m_state->clip.clear();
        ApplyClip();
        return SIMPLEREGION;
    }
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    if (!region) {
        if (mode != RGN_COPY) return ERROR;
        return SelectClipRgn(nullptr);
    }
    if (!region->IsCreated()) return ERROR;
    ClipOp op;
    op.mode = mode;
    // The rectangles are taken as device pixels, without passing through ToDevice.
    for (int i = 0, n = region->RectCount(); i < n; ++i) op.rects.push_back(region->RectAt(i));
    if (m_logging) {
        CGdiRecord rec{GdiOp::SelectClipRgn};
        for (const RECT& r : op.rects) { rec.points.push_back(CPoint(r.left, r.top)); rec.points.push_back(CPoint(r.right, r.bottom)); }
        rec.param = static_cast<DWORD>(mode);
        LogRecord(rec);
    }
    return AddClip(op);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    const POINT pts[2] = {{left, top}, {right, bottom}};
    Log(GdiOp::IntersectClipRect, pts, 2);
    const PathPoint a = ToDevice(left, top, 0), b = ToDevice(right, bottom, 0);
    ClipOp op;
    op.mode = RGN_AND;
    const RECT r{LONG(std::min(a.x, b.x)), LONG(std::min(a.y, b.y)), LONG(std::max(a.x, b.x)), LONG(std::max(a.y, b.y))};
    // An empty rectangle still adds a step, one with no rectangles, so that the intersection
    // leaves nothing visible.
    if (r.right > r.left && r.bottom > r.top) op.rects.push_back(r);
    return AddClip(op);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    const POINT pts[2] = {{left, top}, {right, bottom}};
    Log(GdiOp::ExcludeClipRect, pts, 2);
    const PathPoint a = ToDevice(left, top, 0), b = ToDevice(right, bottom, 0);
    const RECT r{LONG(std::min(a.x, b.x)), LONG(std::min(a.y, b.y)), LONG(std::max(a.x, b.x)), LONG(std::max(a.y, b.y))};
    // Subtracting an empty rectangle changes nothing, so no step is added.
    if (r.right <= r.left || r.bottom <= r.top) return ClipComplexity();
    ClipOp op;
    op.mode = RGN_DIFF;
    op.rects.push_back(r);
    return AddClip(op);
}

// This is the live list, which later clip calls change. Copy it to keep a clip for SetClipSteps.
const std::vector<ClipOp>& CDC::GetClipSteps() const { return m_state->clip; }

void CDC::SetClipSteps(const std::vector<ClipOp>& steps)
{
    m_state->clip = steps;
    ApplyClip();
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    // The offset is scaled to device units and rounded to whole pixels: 3 at a scale of 1.5 is
    // 4.5, which moves the clip by 5.
    const double ddx = std::round(dx * ScaleX()), ddy = std::round(dy * ScaleY());
    for (ClipOp& op : m_state->clip) {
        if (op.path) {
            // The points may be shared with another copy of the list, so a moved figure is built
            // instead of changing them in place.
            Figure moved = *op.path;
            for (PathPoint& p : moved) { p.x += ddx; p.y += ddy; }
            op.path = std::make_shared<const Figure>(std::move(moved));
        }
        for (RECT& r : op.rects) {
            r.left = TruncToInt(r.left + ddx); r.right = TruncToInt(r.right + ddx);
            r.top = TruncToInt(r.top + ddy); r.bottom = TruncToInt(r.bottom + ddy);
        }
    }
    ApplyClip();
    return ClipComplexity();
}

// Gives the clip's bounding box in logical units, cut to the device area. Without a context it is
// the whole device.
int CDC::GetClipBox(RECT* rect) const
{
    if (!rect) return ERROR;
    double x0 = 0, y0 = 0, x1 = m_width, y1 = m_height;
    if (m_cr) {
        cairo_clip_extents(m_cr, &x0, &y0, &x1, &y1);
        x0 = std::max(x0, 0.0); y0 = std::max(y0, 0.0);
        x1 = std::min(x1, double(m_width)); y1 = std::min(y1, double(m_height));
    }
    if (x1 <= x0 || y1 <= y0) {
        *rect = RECT{};
        return NULLREGION;
    }
    // An axis may run the other way in logical units, so the corners are put in order again.
    const CPoint a = ToLogical(x0, y0), b = ToLogical(x1, y1);
    *rect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return ClipComplexity();
}

BOOL CDC::PtVisible(int x, int y) const
{
    const PathPoint d = ToDevice(x, y, 0);
    if (d.x < 0 || d.y < 0 || d.x >= m_width || d.y >= m_height) return FALSE;
    if (!m_cr) return TRUE;
    // Tests the middle of the pixel, so pixel 10 is checked at 10.5 and not on its edge.
    return cairo_in_clip(m_cr, d.x + 0.5, d.y + 0.5) ? TRUE : FALSE;
}

// Compares with the bounding box from GetClipBox, not with the exact shape of the clip.
BOOL CDC::RectVisible(const RECT* rect) const
{
    if (!rect) return FALSE;
    RECT box;
    if (GetClipBox(&box) == NULLREGION) return FALSE;
    CRect r(*rect);
    // The corners may come in any order, and IntersectRect needs left before right and top before
    // bottom.
    r.NormalizeRect();
    CRect inter;
    return inter.IntersectRect(r, box) ? TRUE : FALSE;
}
