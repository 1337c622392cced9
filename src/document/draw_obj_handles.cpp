// Handles, cursors, moving the whole object and dragging a handle.
#include "document/draw_obj.h"

#include "document/object_view.h"
#include "platform/core/to_int.h"
#include "shapes/forme.h"

#include <cmath>
#include <numbers>

namespace {

// Gives each handle number a place, a cursor and a hit square, and turns drags into changes of the
// frame. Handles 1 to 8 run clockwise from the top-left corner, odd numbers on corners and even
// ones in the middle of edges, and 9 is the rotation handle. MoveHandleTo passes 9 to RotateTo and
// the others to the edge setters, relying on stored edge planes and diagonals that it does not
// renew itself. The adjust methods convert between a shape's own offset and a document point.
CPoint Mid(const CPoint& a, const CPoint& b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

} // namespace

CPoint CDrawObj::GetHandle(int n) const
{
    const CPoint* f = m_frame;
    switch (n) {
    case 1: return f[TL];
    case 2: return Mid(f[TL], f[TR]);
    case 3: return f[TR];
    case 4: return Mid(f[TR], f[BR]);
    case 5: return f[BR];
    case 6: return Mid(f[BR], f[BL]);
    case 7: return f[BL];
    case 8: return Mid(f[BL], f[TL]);
    case 9: return f[ROT];
    default: return f[TL];
    }
}

CursorId CDrawObj::GetHandleCursor(int n) const
{
    switch (n) {
    case 0: return CursorId::Arrow;
    case 2: case 6: return CursorId::SizeNS;
    case 3: case 7: return CursorId::SizeNESW;
    case 4: case 8: return CursorId::SizeWE;
    case 9: return CursorId::Rotate;
    case HITTEST_MOVE: return CursorId::SizeAll;
    case HITTEST_CONTENT: return CursorId::IBeam;
    default: return CursorId::SizeNWSE;
    }
}

CRect CDrawObj::GetHandleRect(int n, IDrawObjView* view) const
{
    POINT p = GetHandle(n);
    if (view)
        view->DocToClientPoint(p);
    // The square is built in client coordinates and converted back, so it stays 12 pixels wide at
    // any zoom; without a view it is 12 document units.
    RECT r{p.x - 6, p.y - 6, p.x + 6, p.y + 6};
    if (view)
        view->ClientToDocRect(r);
    return r;
}

BOOL CDrawObj::MoveBy(const SIZE* delta, IDrawObjView* view, BOOL snap)
{
    CSize applied(*delta);
    if (view) {
        // What snapping holds back stays in the remainder for the next step of the drag.
        m_moveRemainder = m_moveRemainder + CSize(*delta);
        POINT topLeft = m_frame[TL] + m_moveRemainder;
        const POINT bottomRight = m_frame[BR] + m_moveRemainder;
        if (snap)
            view->SnapPoint(&topLeft, &bottomRight);
        // If a step of 3 is snapped back to the start, applied is 0 and 3 remains; the next 3
        // tries 6, and a snap to 10 leaves -4.
        applied = CPoint(topLeft) - m_frame[TL];
        m_moveRemainder = m_moveRemainder - applied;
    }
    InvalidateIn(view);
    for (CPoint& p : m_frame)
        p += applied;
    InvalidateIn(view);
    SetModified();
    return TRUE;
}

CPoint CDrawObj::SlideAlongLine(const Line& line, CPoint p, BOOL solveX)
{
    // The caller must see to a non-zero divisor. On a line from (0, 0) with dx 200 and dy 100, the
    // point (50, 40) becomes (80, 40) here or (50, 25) below.
    if (solveX)
        p.x = RoundHalfUp(line.x + (p.y - line.y) * line.dx / line.dy);
    else
        p.y = RoundHalfUp(line.y + (p.x - line.x) * line.dy / line.dx);
    return p;
}

void CDrawObj::MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl)
{
    InvalidateIn(view);
    if (handle == 9) {
        const int cx = (m_frame[TL].x + m_frame[BR].x) / 2, cy = (m_frame[TL].y + m_frame[BR].y) / 2;
        const int dx = x - cx, dy = y - cy;
        double a = 0;
        if (dx != 0)
            a = std::atan2(double(dy), double(dx));
        else if (dy != 0)
            a = dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
        // atan2 is fed y downwards, while a positive angle turns counter-clockwise, hence the
        // sign: a cursor straight above the centre gives -pi/2 and a turn to pi/2.
        RotateTo(m_frame, -a);
        InvalidateIn(view);
        SetModified();
        return;
    }
    if (handle < 1 || handle > 8)
        handle = 1;

    // Taken from the middle of the right edge and added again at the end, so the handle follows
    // that edge on a turned frame too.
    const CSize rotationOffset = m_frame[ROT] - Mid(m_frame[TR], m_frame[BR]);
    CPoint saved[5];
    for (int i = 0; i < 5; ++i)
        saved[i] = m_frame[i];

    POINT snapped{x, y};
    if (view)
        view->SnapPoint(&snapped, &m_frame[BR]);
    CPoint p(snapped);

    // A corner dragged without ctrl keeps the proportions: the point slides along the
    // diagonal through that corner, as the diagonals were when the drag started.
    if (!ctrl && (handle & 1)) {
        const Line& diag = (handle == 1 || handle == 5) ? m_diagTLBR : m_diagBLTR;
        // cursorHandle is 2 or 6 for a corner that the turn has brought to the top or bottom, as
        // at 45 degrees; its y then leads and x follows.
        const bool solveX = (cursorHandle == 2 || cursorHandle == 6) && diag.dy != 0;
        if (solveX)
            p = SlideAlongLine(diag, p, TRUE);
        else if (m_diagBLTR.dy != 0 || m_diagTLBR.dy != 0)
            p = diag.dx != 0 ? SlideAlongLine(diag, p, FALSE) : SlideAlongLine(diag, p, TRUE);
    }

    switch (handle) {
    case 1: SetTopEdge(p.x, p.y); SetLeftEdge(p.x, p.y); break;
    case 2: SetTopEdge(p.x, p.y); break;
    case 3: SetTopEdge(p.x, p.y); SetRightEdge(p.x, p.y); break;
    case 4: SetRightEdge(p.x, p.y); break;
    case 5: SetRightEdge(p.x, p.y); SetBottomEdge(p.x, p.y); break;
    case 6: SetBottomEdge(p.x, p.y); break;
    case 7: SetBottomEdge(p.x, p.y); SetLeftEdge(p.x, p.y); break;
    case 8: SetLeftEdge(p.x, p.y); break;
    }

    // Never inside out, never narrower or lower than 5: the whole step is refused.
    const CSize size = GetTurnedFrameSize();
    // Edge lengths have no sign, so a frame pulled 50 units inside out still measures 50; the edge
    // planes catch that case. They are given the point as it was before sliding along the
    // diagonal.
    if (IsHandlePointPastEdge(handle, snapped.x, snapped.y) || size.cx < 5 || size.cy < 5)
        for (int i = 0; i < 5; ++i)
            m_frame[i] = saved[i];

    m_frame[ROT] = Mid(m_frame[TR], m_frame[BR]) + rotationOffset;
    InvalidateIn(view);
    SetModified();
}

CPoint CDrawObj::AdjustHandlePoint(int corner, POINT o) const
{
    const double c = std::cos(m_dAngle), s = std::sin(m_dAngle);
    const int X = TruncToInt(o.x * c + o.y * s), Y = TruncToInt(o.y * c - o.x * s);
    const int X2 = TruncToInt(o.x * c - o.y * s), Y2 = TruncToInt(o.y * c + o.x * s);
    switch (corner) {
    // At angle 0 an offset of (20, 10) moves the point by 10 and 5 into the frame, whichever of
    // the four corners is named.
    case 0: return CPoint(m_frame[TL].x + X / 2, m_frame[TL].y + Y / 2);
    case 1: return CPoint(m_frame[TR].x - X2 / 2, m_frame[TR].y + Y2 / 2);
    case 2: return CPoint(m_frame[BR].x - X / 2, m_frame[BR].y - Y / 2);
    case 3: return CPoint(m_frame[BL].x + X2 / 2, m_frame[BL].y - Y2 / 2);
    default: return m_frame[TL];
    }
}

CPoint CDrawObj::AdjustOffsetFromPoint(int corner, int x, int y) const
{
    double dx = 0, dy = 0;
    switch (corner) {
    case 0: dx = x - m_frame[TL].x; dy = y - m_frame[TL].y; break;
    case 1: dx = m_frame[TR].x - x; dy = y - m_frame[TR].y; break;
    case 2: dx = m_frame[BR].x - x; dy = m_frame[BR].y - y; break;
    case 3: dx = x - m_frame[BL].x; dy = m_frame[BL].y - y; break;
    }
    // The reverse of AdjustHandlePoint, turned back and doubled: a point 10 and 5 inside the
    // top-left corner of an upright frame gives (20, 10). An unknown corner gives (0, 0).
    const double c = std::cos(m_dAngle), s = std::sin(m_dAngle);
    if (corner == 0 || corner == 2)
        return CPoint(TruncToInt(2 * (dx * c - dy * s)), TruncToInt(2 * (dy * c + dx * s)));
    return CPoint(TruncToInt(2 * (dx * c + dy * s)), TruncToInt(2 * (dy * c - dx * s)));
}

CPoint CDrawObj::ShapeAdjustHandle(const CForme& shape) const
{
    POINT offset{0, 0};
    const CSize size = GetFrameSize();
    shape.GetAdjustPoint(&offset, &size);
    return AdjustHandlePoint(shape.GetAdjustCorner(), offset);
}

void CDrawObj::DragShapeAdjust(CForme& shape, int x, int y, IDrawObjView* view)
{
    shape.DragAdjustTo(AdjustOffsetFromPoint(shape.GetAdjustCorner(), x, y), GetFrameSize());
    SetModified();
    InvalidateIn(view);
}

CPoint CDrawObj::LimitAdjustOffset(POINT o, SIZE frame, double limitX, double limitY)
{
    CPoint r(o);
    // Both bounds are exclusive and -1 marks an axis out of range: with a width of 100 and limitX
    // 0.5, 2 to 49 pass and 50 becomes -1.
    if (!(1 < r.x && r.x < frame.cx * limitX))
        r.x = -1;
    if (!(1 < r.y && r.y < frame.cy * limitY))
        r.y = -1;
    return r;
}
