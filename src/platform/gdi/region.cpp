// Regions as Cairo's rectangle sets; figures are rasterised by pixel centres.
#include "platform/gdi/gdi_objects.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using gdi_detail::PathPoint;

// A Bézier takes three points at once, so i skips the two extra ones; a Bézier point without two
// successors becomes a line. The close flag is masked off and needs no close call, because filling
// closes every subpath by itself.
void AddFigurePath(cairo_t* cr, const std::vector<PathPoint>& f)
{
    for (std::size_t i = 0; i < f.size(); ++i) {
        const PathPoint& p = f[i];
        const BYTE t = p.type & ~PT_CLOSEFIGURE;
        if (t == PT_MOVETO) {
            cairo_move_to(cr, p.x, p.y);
        } else if (t == PT_BEZIERTO && i + 2 < f.size()) {
            cairo_curve_to(cr, p.x, p.y, f[i + 1].x, f[i + 1].y, f[i + 2].x, f[i + 2].y);
            i += 2;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
}

// The pixels whose centres lie inside the figure.
cairo_region_t* Rasterise(const std::vector<PathPoint>& f, int fillMode)
{
    // The extremes start inverted so that the first point replaces all four.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const PathPoint& p : f) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    // A figure without area gives an empty region, not null, so the caller still ends up with a
    // created region.
    if (f.empty() || x1 <= x0 || y1 <= y0) return cairo_region_create();
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    // One spare column and row are kept: x from 2.5 to 7.2 gives left 2 and w = 8 - 2 + 1 = 7,
    // covering columns 2 to 8.
    const int w = static_cast<int>(std::ceil(x1)) - left + 1, h = static_cast<int>(std::ceil(y1)) - top + 1;
    // Multiplied as double because the product could overflow an int.
    if (static_cast<double>(w) * h > 1e9) return cairo_region_create();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -left, -top);
    // Without antialiasing a pixel is either fully covered or not at all, which the test against
    // 128 below relies on.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    AddFigurePath(cr, f);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const BYTE* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<cairo_rectangle_int_t> rects;
    for (int y = 0; y < h; ++y) {
        const BYTE* row = data + y * stride;
        // Each run of covered pixels becomes a rectangle one row high, moved back by left and top:
        // with left 10, columns 3 to 6 give x 13 and width 4. Cairo then merges matching rows, so
        // the region may hold fewer rectangles than there were runs.
        for (int x = 0; x < w;) {
            if (row[x] < 128) { ++x; continue; }
            int e = x;
            while (e < w && row[e] >= 128) ++e;
            rects.push_back({left + x, top + y, e - x, 1});
            x = e;
        }
    }
    cairo_surface_destroy(s);
    return cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size()));
}

std::vector<PathPoint> EllipseFigure(double l, double t, double r, double b)
{
    std::vector<PathPoint> f;
    const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    // Enough sides that no edge strays a pixel from the curve.
    const int n = std::clamp(static_cast<int>(std::max(rx, ry) * 2), 16, 4096);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        f.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a), BYTE(i ? PT_LINETO : PT_MOVETO)});
    }
    return f;
}

}  // namespace

CRgn::~CRgn()
{
    if (m_region) cairo_region_destroy(m_region);
}

// Takes ownership of region and frees the one held before, so it must not be passed the region
// already held. Null leaves the object without a region.
void CRgn::Adopt(cairo_region_t* region)
{
    if (m_region) cairo_region_destroy(m_region);
    m_region = region;
    m_created = region != nullptr;
}

BOOL CRgn::DeleteObject()
{
    if (!m_region) return FALSE;
    Adopt(nullptr);
    return TRUE;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    // Swapped edges are put in order first; a rectangle without area still creates a region, an
    // empty one.
    r.NormalizeRect();
    const cairo_rectangle_int_t cr{r.left, r.top, r.Width(), r.Height()};
    Adopt(r.IsRectEmpty() ? cairo_region_create() : cairo_region_create_rectangle(&cr));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    // The outline never crosses itself, so either fill mode would give the same pixels.
    Adopt(Rasterise(EllipseFigure(r.left, r.top, r.right, r.bottom), ALTERNATE));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    // width and height are the full axes of the corner ellipse, hence the halving. Capping at half
    // the side keeps opposite corners from overlapping: a width of 300 on a rectangle 100 wide
    // gives rx 50.
    const double rx = std::min(width / 2.0, r.Width() / 2.0), ry = std::min(height / 2.0, r.Height() / 2.0);
    std::vector<PathPoint> f;
    const int n = 16;
    const double cxs[4] = {r.right - rx, r.left + rx, r.left + rx, r.right - rx};
    const double cys[4] = {r.top + ry, r.top + ry, r.bottom - ry, r.bottom - ry};
    // The corners run top right, top left, bottom left, bottom right, with the sine subtracted
    // because y grows downwards. The straight sides need no points of their own: they are the
    // lines from the last point of one corner to the first of the next.
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= n; ++i) {
            const double a = std::numbers::pi / 2 * (q + static_cast<double>(i) / n);
            f.push_back({cxs[q] + rx * std::cos(a), cys[q] - ry * std::sin(a), BYTE(f.empty() ? PT_MOVETO : PT_LINETO)});
        }
    Adopt(Rasterise(f, ALTERNATE));
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode)
{
    if (!points || !counts || polygons < 1) return FALSE;
    std::vector<PathPoint> f;
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        // Refused before Adopt, so the region held until now survives a bad count.
        if (counts[i] < 2) return FALSE;
        // The polygons' points are packed one after another, so p runs on across them: counts 3
        // and 4 use points 0 to 2, then 3 to 6. Each polygon's first point starts a new subpath.
        for (int j = 0; j < counts[i]; ++j, ++p) f.push_back({double(p->x), double(p->y), BYTE(j ? PT_LINETO : PT_MOVETO)});
    }
    Adopt(Rasterise(f, fillMode));
    return TRUE;
}

BOOL CRgn::CreateFromPath(CDC* dc)
{
    if (!dc || !dc->m_state->pathClosed) return FALSE;
    Adopt(Rasterise(dc->m_state->path, dc->m_state->polyFillMode));
    // The path is used up: a second call fails until the DC has another closed path.
    dc->m_state->path.clear();
    dc->m_state->pathClosed = false;
    return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a || !a->m_region) return ERROR;
    // Works on a copy because this object may itself be a or b; its old region is freed only in
    // Adopt, after the operands have been read. Any error leaves it unchanged.
    cairo_region_t* r = cairo_region_copy(a->m_region);
    if (mode != RGN_COPY) {
        if (!b || !b->m_region) {
            cairo_region_destroy(r);
            return ERROR;
        }
        switch (mode) {
        case RGN_AND: cairo_region_intersect(r, b->m_region); break;
        case RGN_OR: cairo_region_union(r, b->m_region); break;
        case RGN_XOR: cairo_region_xor(r, b->m_region); break;
        case RGN_DIFF: cairo_region_subtract(r, b->m_region); break;
        default: cairo_region_destroy(r); return ERROR;
        }
    }
    Adopt(r);
    return Complexity();
}

BOOL CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY) != ERROR;
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    // An object without a region equals nothing, not even another one without a region.
    return other && m_region && other->m_region && cairo_region_equal(m_region, other->m_region);
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    CreateRectRgn(left, top, right, bottom);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_region) return ERROR;
    cairo_region_translate(m_region, dx, dy);
    return Complexity();
}

int CRgn::GetRgnBox(RECT* rect) const
{
    if (!m_region || !rect) return ERROR;
    cairo_rectangle_int_t e;
    cairo_region_get_extents(m_region, &e);
    *rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    return Complexity();
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_region && cairo_region_contains_point(m_region, x, y);
}

BOOL CRgn::RectInRegion(const RECT* rect) const
{
    if (!m_region || !rect) return FALSE;
    CRect r(*rect);
    r.NormalizeRect();
    if (r.IsRectEmpty()) return FALSE;
    const cairo_rectangle_int_t cr{r.left, r.top, r.Width(), r.Height()};
    // Partial overlap counts as well as full containment.
    return cairo_region_contains_rectangle(m_region, &cr) != CAIRO_REGION_OVERLAP_OUT;
}

int CRgn::RectCount() const
{
    return m_region ? cairo_region_num_rectangles(m_region) : 0;
}

// i must be below RectCount(), which also rules out calling this without a region.
RECT CRgn::RectAt(int i) const
{
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(m_region, i, &r);
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

int CRgn::Complexity() const
{
    if (!m_region) return ERROR;
    const int n = cairo_region_num_rectangles(m_region);
    // Counts the merged rectangles, so an L shape, which needs two, is COMPLEXREGION.
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}
