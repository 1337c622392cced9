/*
 * Holds the shape of a drawing object through creation, copying and storing, and routes flips, the
 * adjust handle and property commands to it. The constructors leave m_pShape null; CreateShape,
 * Clone or a reading Serialize fills it, so methods that use the shape test it first. What does
 * not concern the shape, including the handles below 10, is passed on to CDrawObj.
 */
#include "document/draw_rect.h"

#include "document/flash_style.h"
#include "document/object_view.h"
#include "platform/archive/archive.h"
#include "resources/property_ids.h"
#include "shapes/forme.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CDrawRect, CDrawObj, 0)

namespace {
// Version of this class's own part of the record, separate from the schema number 0 given to
// IMPLEMENT_SERIAL.
constexpr WORD kRectVersion = 1;
} // namespace

CDrawRect::CDrawRect() = default;
CDrawRect::CDrawRect(const RECT& rect) : CDrawObj(rect) {}
CDrawRect::CDrawRect(const POINT frame[5]) : CDrawObj(frame) {}
CDrawRect::~CDrawRect() = default;

void CDrawRect::CreateShape(int shapeType)
{
    // The previous shape is destroyed, so a pointer obtained earlier from GetShape no longer
    // holds. The type must lie between kFirstShapeType and kLastShapeType, as Serialize refuses
    // others on reading.
    m_pShape = std::make_unique<CForme>(shapeType, FALSE, FALSE);
}

std::unique_ptr<CDrawObj> CDrawRect::Clone(BOOL keepId) const
{
    // The cast selects the constructor that takes five frame points instead of the RECT one. The
    // shape is cloned below, so the two objects never share it.
    auto copy = std::make_unique<CDrawRect>(static_cast<const POINT*>(GetFrame()));
    if (m_pShape)
        copy->m_pShape = m_pShape->Clone();
    FinishClone(copy.get(), keepId);
    return copy;
}

void CDrawRect::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    SerializeKindVersion(ar, kRectVersion);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pShape.get());
        return;
    }
    // The local pointer owns the new shape until it has passed the test; a throw frees it and
    // leaves m_pShape as it was.
    std::unique_ptr<CForme> shape(static_cast<CForme*>(ar.ReadOwnedObject(RUNTIME_CLASS(CForme))));
    // A shape object always has a shape of a known type; anything else would draw nothing or
    // index the shape tables out of range.
    if (!shape || shape->GetShapeType() < kFirstShapeType || shape->GetShapeType() > kLastShapeType)
        AfxThrowArchiveException(CArchiveException::badClass);
    m_pShape = std::move(shape);
}

void CDrawRect::GetFlips(BOOL* upsideDown, BOOL* leftRight) const
{
    // Without a shape the outputs are not written, so the caller must have set them beforehand.
    if (!m_pShape)
        return;
    *upsideDown = m_pShape->flipV;
    *leftRight = m_pShape->flipH;
}

void CDrawRect::SetFlips(BOOL upsideDown, BOOL leftRight)
{
    if (!m_pShape)
        return;
    m_pShape->SetFlipV(upsideDown);
    m_pShape->SetFlipH(leftRight);
}

void CDrawRect::GetFlipAbility(BOOL* canUpsideDown, BOOL* canLeftRight) const
{
    // A flip is reported as possible only when the shape is not symmetric in that direction, as it
    // would otherwise change nothing visible.
    if (!m_pShape)
        return;
    *canUpsideDown = !m_pShape->IsSymmetricTopBottom();
    *canLeftRight = !m_pShape->IsSymmetricLeftRight();
}

BOOL CDrawRect::HasAdjustHandle() const { return m_pShape && m_pShape->HasAdjustHandle(); }

// The adjust handle is number 10, the last one, and exists only while the shape has an adjust
// point.
int CDrawRect::GetHandleCount() const { return HasAdjustHandle() ? 10 : 9; }

CPoint CDrawRect::GetHandle(int n) const
{
    if (n != 10 || !HasAdjustHandle())
        return CDrawObj::GetHandle(n);
    return ShapeAdjustHandle(*m_pShape);
}

CursorId CDrawRect::GetHandleCursor(int n) const
{
    if (n == 10 && HasAdjustHandle())
        return CursorId::SizeAll;
    return CDrawObj::GetHandleCursor(n);
}

void CDrawRect::MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl)
{
    if (handle != 10 || !HasAdjustHandle()) {
        CDrawObj::MoveHandleTo(handle, cursorHandle, x, y, view, ctrl);
        return;
    }
    DragShapeAdjust(*m_pShape, x, y, view);
}

BOOL CDrawRect::IsHollowFrameShape() const
{
    if (GetEffect()->m_nFillType != FILL_NONE || !m_pShape)
        return FALSE;
    const int type = m_pShape->GetShapeType();
    return type == 3 || type == 4;
}

void CDrawRect::ExecuteCommand(int id, const char* value)
{
    if (ExecuteBaseCommand(id, value) || ExecuteFillCommand(id, value))
        return;
    if (!m_pShape)
        return;
    // A missing value counts as 0 and clears the flip. SetFlips writes both flags, so the one not
    // addressed is passed with its present value.
    const int flag = value ? std::atoi(value) : 0;
    if (id == ID_PROP_UPSIDE_DOWN)
        SetFlips(flag, m_pShape->flipH);
    else if (id == ID_PROP_LEFT_RIGHT)
        SetFlips(m_pShape->flipV, flag);
}

void CDrawRect::GetStyle(CFlashStyle* s) const
{
    const int fill = GetEffect()->m_nFillType;
    // A gradient counts as filled too: it sets both flags, while a solid fill sets only the first.
    s->m_bShapeFill = fill == FILL_SOLID || fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED;
    s->m_bShapeGradient = fill == FILL_GRADIENT || fill == FILL_GRADIENT_SWAPPED;
    s->m_crFill1 = GetEffect()->m_crFill1;
    s->m_crFill2 = GetEffect()->m_crFill2;
    GetFlips(&s->m_bUpsideDown, &s->m_bLeftRight);
    CDrawObj::GetStyle(s);
}
