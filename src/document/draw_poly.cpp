/*
 * Holds a chain of points whose frame is the box around them. AddPoint, DropLastPoint and
 * MoveHandleTo change the points first and then call RecalcBounds, which fits the frame; MoveBy
 * goes the other way, moving the frame and shifting the points after it. m_nPoints has to match
 * the length of m_points, while m_nAllocated is a separate count that is stored but does not size
 * the array. Hit tests go through a GDI region built from the points.
 */
#include "document/draw_poly.h"

#include "document/flash_style.h"
#include "document/object_view.h"
#include "document/style/point_bounds.h"
#include "platform/archive/archive.h"
#include "platform/gdi/gdi_objects.h"

#include <cmath>

IMPLEMENT_SERIAL(CDrawPoly, CDrawObj, 0)

namespace {
constexpr WORD kPolyVersion = 1;
} // namespace

CDrawPoly::CDrawPoly() = default;

CDrawPoly::CDrawPoly(const RECT& rect) : CDrawObj(rect)
{
    GetEffect()->m_nFillType = FILL_NONE;
    GetEffect()->m_nShadowDistance = 0;
}

CDrawPoly::~CDrawPoly() = default;

std::unique_ptr<CDrawObj> CDrawPoly::Clone(BOOL keepId) const
{
    const CPoint* f = GetFrame();
    auto copy = std::make_unique<CDrawPoly>(CRect(f[TL], f[BR]));
    copy->m_points = m_points;
    copy->m_nAllocated = m_nAllocated;
    copy->m_nPoints = m_nPoints;
    FinishClone(copy.get(), keepId);
    return copy;
}

void CDrawPoly::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    SerializeKindVersion(ar, kPolyVersion);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nPoints & 0xFFFF)
           << static_cast<WORD>(m_nAllocated & 0xFFFF);
        for (int i = 0; i < m_nPoints; ++i)
            ar << static_cast<const POINT&>(m_points[i]);
        return;
    }
    WORD count = 0, allocated = 0;
    ar >> count >> allocated;
    // More points than the array holds would be read past its end.
    if (count > allocated)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<CPoint> points(count);
    for (int i = 0; i < count; ++i) {
        ar >> static_cast<POINT&>(points[i]);
        if (!IsStoredPoint(points[i]))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // The members are replaced only after each point has passed, so a bad one leaves the old
    // points in place.
    m_points = std::move(points);
    m_nPoints = count;
    m_nAllocated = allocated;
}

void CDrawPoly::AddPoint(const POINT& p, IDrawObjView* view)
{
    if (m_nPoints > 0 && m_points[m_nPoints - 1] == CPoint(p))
        return;
    // Keeps the allocated count from falling below the point count, which Serialize refuses on
    // reading.
    if (m_nPoints == m_nAllocated)
        m_nAllocated += kGrowBy;
    m_points.push_back(p);
    ++m_nPoints;
    // RecalcBounds has already invalidated the old and new areas when it returns TRUE; a point
    // inside the old box needs the call here.
    if (!RecalcBounds(view))
        InvalidateIn(view);
    SetModified();
}

void CDrawPoly::DropLastPoint(IDrawObjView* view)
{
    if (m_nPoints == 0)
        return;
    // Comes before the removal, while the frame still takes in the point.
    InvalidateIn(view);
    m_points.pop_back();
    --m_nPoints;
    if (!RecalcBounds(view))
        InvalidateIn(view);
    SetModified();
}

BOOL CDrawPoly::RecalcBounds(IDrawObjView* view)
{
    if (m_nPoints == 0)
        return FALSE;
    const CRect box = BoundingBoxOf(m_points.data(), m_nPoints);
    const CPoint* f = GetFrame();
    if (box == CRect(f[TL], f[BR]))
        return FALSE;
    InvalidateIn(view);
    SetFrame(box);
    InvalidateIn(view);
    return TRUE;
}

CPoint CDrawPoly::GetHandle(int n) const
{
    // Each point is its own handle, counted from 1; other numbers fall back to the frame's
    // handles.
    if (n < 1 || n > m_nPoints)
        return CDrawObj::GetHandle(n);
    return m_points[n - 1];
}

BOOL CDrawPoly::MoveBy(const SIZE* delta, IDrawObjView* view, BOOL snap)
{
    const CPoint before = GetFrame()[TL];
    CDrawObj::MoveBy(delta, view, snap);
    // Snapping can change the step, so the points follow what the corner really moved: a delta of
    // 7 snapped to 10 shifts them by 10.
    const CSize moved = GetFrame()[TL] - before;
    for (int i = 0; i < m_nPoints; ++i)
        m_points[i] += moved;
    return TRUE;
}

void CDrawPoly::MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl)
{
    if (handle < 1 || handle > m_nPoints)
        return;
    CPoint& p = m_points[handle - 1];
    if (p == CPoint(x, y))
        return;
    p = CPoint(x, y);
    RecalcBounds(view);
    // Needed even when RecalcBounds returns FALSE, as for a point moved within the box.
    InvalidateIn(view);
    SetModified();
}

std::vector<POINT> CDrawPoly::HitPolygon() const
{
    std::vector<POINT> poly(m_points.begin(), m_points.begin() + m_nPoints);
    if (m_nPoints != 2)
        return poly;
    // A line is met within w units to either side: a band of four points around it.
    const int w = (GetEffect()->m_nFrameWidth + 5) / 2;
    const CPoint p0 = m_points[0], p1 = m_points[1];
    const int sx = p0.x < p1.x ? 1 : -1;
    const int sy = p0.y < p1.y ? 1 : -1;
    if (p0.x == p1.x || p0.y == p1.y) {
        // For a level line from (0, 0) to (10, 0) and w 3, the band reaches from y -3 to 3, with
        // slanted ends.
        const int ox = w * sx, oy = w * sy;
        return {{p0.x - ox, p0.y - oy}, {p0.x + ox, p0.y + oy}, {p1.x + ox, p1.y + oy}, {p1.x - ox, p1.y - oy}};
    }
    // Slanted: w units along the normal of the line.
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    // Not zero here, as equal coordinates were dealt with above. From (0, 0) to (30, 40) with w 3,
    // len is 50 and the offset (-2.4, 1.8) rounds to (-2, 2).
    const double len = std::sqrt(dx * dx + dy * dy);
    const int ox = static_cast<int>(std::lround(-dy / len * w));
    const int oy = static_cast<int>(std::lround(dx / len * w));
    return {{p0.x + ox, p0.y + oy}, {p1.x + ox, p1.y + oy}, {p1.x - ox, p1.y - oy}, {p0.x - ox, p0.y - oy}};
}

BOOL CDrawPoly::Intersects(const RECT* rect, BOOL) const
{
    if (m_nPoints == 0)
        return FALSE;
    const std::vector<POINT> poly = HitPolygon();
    CRgn region;
    // The region closes the chain, so the inside counts as a hit even without a fill; under
    // ALTERNATE, parts that a crossing chain encloses twice do not.
    if (!region.CreatePolygonRgn(poly.data(), static_cast<int>(poly.size()), ALTERNATE))
        return FALSE;
    return region.RectInRegion(rect);
}

void CDrawPoly::ExecuteCommand(int id, const char* value)
{
    if (!ExecuteBaseCommand(id, value))
        ExecuteFillCommand(id, value);
}

void CDrawPoly::GetStyle(CFlashStyle* s) const
{
    const int fill = GetEffect()->m_nFillType;
    s->m_bShapeFill = fill == FILL_SOLID;
    // Any other fill type leaves both flags off.
    s->m_bShapeGradient = fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED;
    s->m_crFill1 = GetEffect()->m_crFill1;
    s->m_crFill2 = GetEffect()->m_crFill2;
    CDrawObj::GetStyle(s);
}
