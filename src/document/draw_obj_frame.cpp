// The turned frame: edge setters, reference frame, rotation and sizes.
#include "document/draw_obj.h"

#include "document/object_view.h"
#include "document/style/point_bounds.h"
#include "platform/core/to_int.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Keeps a rectangle that may be turned as four corner points and a rotation-handle point, beside a
// reference copy of the points, the angle and the two edge directions. The edge setters move one
// edge and leave the opposite one in place; SetFrame and SetSize are built on them. At a slanted
// angle they read the reference directions, so SetReferenceFrame must have run for the current
// angle. RotateTo turns the reference points, not the current ones, so the reference has to be
// renewed before a finished turn can serve as the next start.
constexpr double kHalfPi = std::numbers::pi / 2;

// 1 for a whole multiple of pi (0, pi, ...), 2 for an odd multiple of pi/2, 0 otherwise.
int AxisAngleKind(double angle)
{
    // The comparison is exact and works because SnapAngle hands out the very values 0, kHalfPi and
    // pi. An angle that is merely close, such as 1.5708, counts as slanted.
    if (std::fmod(angle, kHalfPi) != 0)
        return 0;
    const long long quarters = std::llround(angle / kHalfPi);
    return quarters % 2 == 0 ? 1 : 2;
}

int Half(long long a, long long b) { return static_cast<int>((a + b) / 2); }

// Snaps to 0, +-pi/2 and pi within pi/100, bounds included; -pi snaps to +pi.
double SnapAngle(double a)
{
    if (a >= -0.031415926535897934 && a <= 0.031415926535897934)
        return 0;
    if (a >= 1.5393804002589986 && a <= 1.6022122533307945)
        return kHalfPi;
    if (a >= -1.6022122533307945 && a <= -1.5393804002589986)
        return -kHalfPi;
    if ((a >= 3.1101767270538954 && a <= 3.173008580125691) ||
        (a >= -3.173008580125691 && a <= -3.1101767270538954))
        return std::numbers::pi;
    return a;
}

} // namespace

void CDrawObj::MoveEdge(int a, int qa, int b, int qb, const Direction& dir, int x, int y)
{
    // Corner = the point of the moved edge's line (through (x, y) along dir) nearest to the
    // far corner Q of the neighbouring edge; the neighbouring edges are perpendicular to dir,
    // so this is their intersection, found without dividing by any slope.
    auto corner = [&](const CPoint& q) {
        // dir has length 1, so s is the distance to travel from (x, y). With (0, 0), dir (0.6,
        // 0.8) and q (10, 0), s is 6 and the corner (3.6, 4.8) rounds to (4, 5).
        const double s = (q.x - x) * dir.x + (q.y - y) * dir.y;
        return CPoint(RoundHalfUp(x + s * dir.x), RoundHalfUp(y + s * dir.y));
    };
    const CPoint newA = corner(m_frame[qa]);
    const CPoint newB = corner(m_frame[qb]);
    m_frame[a] = newA;
    m_frame[b] = newB;
}

void CDrawObj::SetLeftEdge(int x, int y)
{
    // Upright, only x counts; at a quarter turn this edge lies level and only y counts; at a slant
    // (x, y) may be any point on the new edge's line.
    switch (AxisAngleKind(m_dAngle)) {
    case 1: m_frame[TL].x = m_frame[BL].x = x; break;
    case 2: m_frame[TL].y = m_frame[BL].y = y; break;
    default: MoveEdge(TL, TR, BL, BR, m_refSide, x, y); break;
    }
}

void CDrawObj::SetRightEdge(int x, int y)
{
    switch (AxisAngleKind(m_dAngle)) {
    case 1: m_frame[TR].x = m_frame[BR].x = x; break;
    case 2: m_frame[TR].y = m_frame[BR].y = y; break;
    default: MoveEdge(TR, TL, BR, BL, m_refSide, x, y); break;
    }
}

void CDrawObj::SetTopEdge(int x, int y)
{
    switch (AxisAngleKind(m_dAngle)) {
    case 1: m_frame[TL].y = m_frame[TR].y = y; break;
    case 2: m_frame[TL].x = m_frame[TR].x = x; break;
    default: MoveEdge(TL, BL, TR, BR, m_refTop, x, y); break;
    }
}

void CDrawObj::SetBottomEdge(int x, int y)
{
    switch (AxisAngleKind(m_dAngle)) {
    case 1: m_frame[BL].y = m_frame[BR].y = y; break;
    case 2: m_frame[BL].x = m_frame[BR].x = x; break;
    default: MoveEdge(BL, TL, BR, TR, m_refTop, x, y); break;
    }
}

void CDrawObj::PlaceRotationHandle()
{
    // The gap is divided by the zoom so that it looks the same on screen: 20 units at zoom 1, 10
    // at zoom 2.
    m_frame[ROT] = CPoint(m_frame[TR].x + 20 / ActiveZoomFactor(), Half(m_frame[TR].y, m_frame[BR].y));
}

void CDrawObj::SetFrame(const RECT& r)
{
    // The zeros fill the coordinate that the setters ignore at 0 or pi, so the frame is expected
    // to be at such an angle here.
    SetTopEdge(0, r.top);
    SetBottomEdge(0, r.bottom);
    SetLeftEdge(r.left, 0);
    SetRightEdge(r.right, 0);
    PlaceRotationHandle();
}

void CDrawObj::SetSize(const SIZE& s)
{
    if (s.cy > 0)
        SetBottomEdge(0, m_frame[TL].y + s.cy);
    if (s.cx > 0)
        SetRightEdge(m_frame[TL].x + s.cx, 0);
    PlaceRotationHandle();
    SetReferenceFrame();
}

void CDrawObj::NormalizeFrame()
{
    if (m_frame[TL].y > m_frame[BL].y) {
        // Whole edges are swapped, so the corners keep their places and only trade names.
        std::swap(m_frame[TL], m_frame[BL]);
        std::swap(m_frame[TR], m_frame[BR]);
    }
    if (m_frame[TL].x > m_frame[TR].x) {
        std::swap(m_frame[TL], m_frame[TR]);
        std::swap(m_frame[BL], m_frame[BR]);
    }
    PlaceRotationHandle();
}

void CDrawObj::SetReferenceFrame()
{
    for (int i = 0; i < 5; ++i)
        m_refFrame[i] = m_frame[i];
    m_dRefAngle = m_dAngle;
    // Top edge runs TL to TR, side edges TL to BL; a positive angle turns counter-clockwise
    // on screen (y downwards).
    const double c = std::cos(m_dAngle), s = std::sin(m_dAngle);
    m_refTop = {c, -s};
    m_refSide = {s, c};
}

void CDrawObj::ResetFrame(const RECT& r)
{
    m_dAngle = 0;
    m_frame[TL] = CPoint(r.left, r.top);
    m_frame[TR] = CPoint(r.right, r.top);
    m_frame[BR] = CPoint(r.right, r.bottom);
    m_frame[BL] = CPoint(r.left, r.bottom);
    // The handle comes before SetReferenceFrame, which copies all five points; the angle is
    // cleared earlier because it is copied too.
    PlaceRotationHandle();
    SetReferenceFrame();
    UpdateEdgePlanes();
}

BOOL CDrawObj::IsFrameChanged() const
{
    for (int i = 0; i < 5; ++i)
        if (!(m_frame[i] == m_refFrame[i]))
            return TRUE;
    return FALSE;
}

BOOL CDrawObj::IsAngleChanged() const { return m_dAngle != m_dRefAngle; }

void CDrawObj::RotateTo(POINT out[5], double angle)
{
    const double snapped = SnapAngle(angle);
    // The angle passed in is absolute, while the reference points stand at the reference angle, so
    // only the difference is applied. Starting from the reference each time keeps the cut-off
    // fractions of a long drag from adding up, and lets out be m_frame itself.
    const double d = snapped - m_dRefAngle;
    const int cx = Half(m_refFrame[TL].x, m_refFrame[BR].x);
    const int cy = Half(m_refFrame[TL].y, m_refFrame[BR].y);
    const double c = std::cos(d), s = std::sin(d);
    for (int i = 0; i < 5; ++i) {
        const double dx = m_refFrame[i].x - cx;
        const double dy = m_refFrame[i].y - cy;
        out[i].x = TruncToInt(dx * c + dy * s + cx);
        out[i].y = TruncToInt(dy * c - dx * s + cy);
    }
    m_dAngle = snapped;
}

void CDrawObj::RotateBy(IDrawObjView* view, double degrees)
{
    RotateTo(m_frame, m_dAngle + degrees * 0.017453292519943295);
    InvalidateIn(view);
}

void CDrawObj::RotateHalfTurn(int cx, int cy, BOOL minus)
{
    m_dAngle += minus ? -std::numbers::pi : std::numbers::pi;
    // Mirroring through (cx, cy) is exact in integers: with cx 10, an x of 3 becomes 17.
    for (int i = 0; i < 5; ++i)
        m_frame[i] = CPoint(2 * cx - m_refFrame[i].x, 2 * cy - m_refFrame[i].y);
    SetReferenceFrame();
}

CSize CDrawObj::GetTurnedFrameSize() const
{
    auto length = [](const CPoint& a, const CPoint& b) {
        const long long dx = b.x - a.x, dy = b.y - a.y;
        return TruncToInt(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    };
    return {length(m_frame[TL], m_frame[TR]), length(m_frame[TL], m_frame[BL])};
}

CSize CDrawObj::GetFrameSize() const
{
    // The plain differences below can be negative when corners are swapped, which the lengths of
    // GetTurnedFrameSize cannot.
    if (m_dAngle != 0)
        return GetTurnedFrameSize();
    return {m_frame[TR].x - m_frame[TL].x, m_frame[BR].y - m_frame[TR].y};
}

void CDrawObj::GetBoundingRect(const POINT* corners, RECT* out) const
{
    *out = BoundingBoxOf(corners ? corners : m_frame, 4);
}

CRect CDrawObj::GetBoundingRect() const
{
    CRect r;
    GetBoundingRect(nullptr, &r);
    return r;
}

void CDrawObj::DocToLocal(const POINT& p, POINT* out) const
{
    if (m_dAngle == 0) {
        out->x = p.x - m_frame[TL].x;
        out->y = p.y - m_frame[TL].y;
        return;
    }
    // The point is turned back about the centre, then shifted by half the size: in a 20 by 10
    // frame the centre becomes (10, 5).
    const double a = -m_dRefAngle;
    const int cx = Half(m_frame[TL].x, m_frame[BR].x);
    const int cy = Half(m_frame[TL].y, m_frame[BR].y);
    const double dx = p.x - cx, dy = p.y - cy;
    const CSize size = GetFrameSize();
    out->x = TruncToInt(dx * std::cos(a) + dy * std::sin(a)) + size.cx / 2;
    out->y = TruncToInt(dy * std::cos(a) - dx * std::sin(a)) + size.cy / 2;
}
