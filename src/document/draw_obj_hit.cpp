// Edge planes, containment, intersection and hit tests of the turned frame.
#include "document/draw_obj.h"

#include "document/object_view.h"
#include "platform/core/to_int.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Tells how a point or rectangle lies to the turned frame. Each edge becomes an upright plane, and
// a positive distance means outside that edge; UpdateEdgePlanes stores such planes for the drag
// check, while Intersects builds its own from the current corners. ContainsPoint works in whole
// numbers instead, as the overlap of two strips between parallel edges. HitTest tries handles
// first, then edges or the inside, and answers with a handle number, a HITTEST code or 0.
void BuildEdgePlanes(const CPoint* f, CPlane3 planes[4])
{
    auto v = [](const CPoint& p, float z) { return CVector3(float(p.x), float(p.y), z); };
    // With the corners in their cyclic order every normal points out of the frame.
    const int edges[4][2] = {{CDrawObj::TL, CDrawObj::TR}, {CDrawObj::TR, CDrawObj::BR},
                             {CDrawObj::BR, CDrawObj::BL}, {CDrawObj::BL, CDrawObj::TL}};
    // The third point is the second raised by 1 in z, which makes the plane stand on the edge.
    for (int i = 0; i < 4; ++i)
        planes[i] = CPlane3::FromPoints(v(f[edges[i][0]], 0), v(f[edges[i][1]], 0), v(f[edges[i][1]], 1));
}

long long Cross(long long ax, long long ay, long long bx, long long by) { return ax * by - ay * bx; }

} // namespace

// The stored planes are a snapshot: the edge setters do not renew them, so a drag is judged by the
// frame as it was at the last call.
void CDrawObj::UpdateEdgePlanes() { BuildEdgePlanes(m_frame, m_planes); }

void CDrawObj::UpdateDiagonals()
{
    m_diagBLTR = {double(m_frame[BL].x), double(m_frame[BL].y), double(m_frame[TR].x - m_frame[BL].x),
                  double(m_frame[TR].y - m_frame[BL].y)};
    m_diagTLBR = {double(m_frame[TL].x), double(m_frame[TL].y), double(m_frame[BR].x - m_frame[TL].x),
                  double(m_frame[BR].y - m_frame[TL].y)};
}

BOOL CDrawObj::IsHandlePointPastEdge(int handle, int x, int y) const
{
    // The order must match the edges table in BuildEdgePlanes, since these names index m_planes.
    enum { Top, Right, Bottom, Left };
    const CVector3 p(float(x), float(y), 0);
    auto past = [&](int edge) { return m_planes[edge].SignedDistance(p) > 0; };
    switch (handle) {
    case 1: return past(Right) || past(Bottom);
    case 2: return past(Bottom);
    case 3: return past(Left) || past(Bottom);
    case 4: return past(Left);
    case 5: return past(Left) || past(Top);
    case 6: return past(Top);
    case 7: return past(Right) || past(Top);
    case 8: return past(Right);
    default: return FALSE;
    }
}

BOOL CDrawObj::IsNearLine(const POINT* p, int x1, int y1, int x2, int y2, int tolerance)
{
    // Distance to the segment itself, so that a slanted edge does not catch clicks far
    // beyond its ends.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double px = double(p->x) - x1, py = double(p->y) - y1;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
    // From (0, 0) to (10, 0), the point (13, 4) gives t 1.3, cut to 1; the rest (3, 4) has a
    // square of 25, within a tolerance of 6.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double ex = px - t * dx, ey = py - t * dy;
    return ex * ex + ey * ey <= double(tolerance) * tolerance;
}

BOOL CDrawObj::IsBetweenParallels(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3)
{
    const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    if (dx == 0 && dy == 0) // no direction: the vertical rule
        return (px >= x2 && px <= x3) || (px >= x3 && px <= x2);
    // The signs of the two cross products tell on which side of each line p lies; exact in
    // integers, whatever the slope.
    const long long s1 = Cross(dx, dy, px - static_cast<long long>(x1), py - static_cast<long long>(y1));
    // With the first line from (0, 0) to (10, 0) and the second through (10, 5), the point (4, 3)
    // gives 30 and -20: opposite signs, so between. A point on either line counts as between.
    const long long s2 = Cross(dx, dy, px - static_cast<long long>(x3), py - static_cast<long long>(y3));
    return (s1 <= 0 && s2 >= 0) || (s1 >= 0 && s2 <= 0);
}

BOOL CDrawObj::ContainsPoint(const POINT* p) const
{
    const CPoint* f = m_frame;
    return IsBetweenParallels(p->x, p->y, f[TL].x, f[TL].y, f[TR].x, f[TR].y, f[BR].x, f[BR].y) &&
           IsBetweenParallels(p->x, p->y, f[TR].x, f[TR].y, f[BR].x, f[BR].y, f[TL].x, f[TL].y);
}

BOOL CDrawObj::Intersects(const RECT* rect, BOOL inflate) const
{
    CRect bounds = GetBoundingRect();
    // This widens only the coarse box test; the plane test below uses the frame itself.
    if (inflate)
        bounds.InflateRect(5, 5);
    bounds.NormalizeRect();
    CRect r(*rect);
    // A tiny rectangle is a click: a point test. Measured by magnitude, so that a rectangle
    // given right-to-left or bottom-to-top is not taken for a click.
    if (std::abs(r.Width()) < 3 && std::abs(r.Height()) < 3) {
        const POINT p{r.left, r.top};
        return ContainsPoint(&p);
    }
    r.NormalizeRect();
    CRect common;
    if (!common.IntersectRect(bounds, r))
        return FALSE;
    CPlane3 planes[4];
    BuildEdgePlanes(m_frame, planes);
    const CVector3 corners[4] = {{float(r.left), float(r.top), 0}, {float(r.right), float(r.top), 0},
                                 {float(r.right), float(r.bottom), 0}, {float(r.left), float(r.bottom), 0}};
    // Overlapping boxes are not enough for a turned frame, whose box has empty corners. A
    // rectangle wholly beyond one edge is sorted out here; a corner touching the edge, at distance
    // 0, is not outside.
    for (const CPlane3& plane : planes) {
        bool allOutside = true;
        for (const CVector3& c : corners)
            allOutside = allOutside && plane.SignedDistance(c) > 0;
        if (allOutside)
            return FALSE;
    }
    return TRUE;
}

int CDrawObj::HitTest(int x, int y, IDrawObjView* view, BOOL selected, int* cursorHandle)
{
    const CPoint p(x, y);
    if (!selected) {
        if (GetBoundingRect().PtInRect(p)) {
            *cursorHandle = 1;
            return 1;
        }
        *cursorHandle = 0;
        return 0;
    }
    if (!m_bPinned) {
        // Runs from the highest number down, so the rotation and adjust handles win where squares
        // overlap.
        for (int h = GetHandleCount(); h >= 1; --h) {
            if (!GetHandleRect(h, view).PtInRect(p))
                continue;
            if (h == 9 || h == 10) {
                *cursorHandle = h;
            } else {
                // The handle's cursor turned back by the reference angle, in eighths of a turn.
                const int t = TruncToInt(std::floor((m_dRefAngle + 0.39269908169872414) * 1.2732395447351628));
                // At pi/4, t is 1 and corner 3 gets cursor 2. Adding 8 after the first remainder
                // keeps handle 1 from going negative: it becomes 8.
                const long long u = ((static_cast<long long>(h) - t - 1) % 8 + 8) % 8 + 1;
                *cursorHandle = static_cast<int>(u);
            }
            return h;
        }
    }
    // In these two cases only a band of 6 units along the edges moves the object; the inside is no
    // hit when hollow and the content when editing. Setting m_bHitInside skips this, and the whole
    // inside moves it.
    const bool hollow = IsHollowFrameShape();
    const bool editing = IsEditingContent();
    if (!m_bHitInside && (hollow || editing)) {
        const CPoint* f = m_frame;
        const int edges[4][2] = {{TL, TR}, {TR, BR}, {BR, BL}, {BL, TL}};
        for (const auto& e : edges) {
            if (IsNearLine(&p, f[e[0]].x, f[e[0]].y, f[e[1]].x, f[e[1]].y, 6) && !m_bPinned) {
                *cursorHandle = 100;
                return HITTEST_MOVE;
            }
        }
        if (ContainsPoint(&p)) {
            if (hollow)
                return 0;
            *cursorHandle = GetContentHitCode();
            return HITTEST_CONTENT;
        }
        *cursorHandle = 0;
        return 0;
    }
    *cursorHandle = 0;
    if (ContainsPoint(&p) && !m_bPinned)
        return HITTEST_MOVE;
    return 0;
}
