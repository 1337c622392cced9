/*
 * Builds the common part of a drawing object, copies it to clones and passes repaint requests and
 * the modified mark on to the document. Each constructor draws a new id from the shared counter
 * and creates the object's own style. Without a document, repaints sent to all views and modified
 * marks are silently dropped.
 */
#include "document/draw_obj.h"

#include "document/object_document.h"
#include "document/object_view.h"

int g_nNextObjectId = 1;

CDrawObj::CDrawObj() : m_nId(g_nNextObjectId++), m_pEffect(std::make_unique<CDrawEffect>())
{
    UpdateEdgePlanes();
}

CDrawObj::CDrawObj(const RECT& rect) : m_nId(g_nNextObjectId++), m_pEffect(std::make_unique<CDrawEffect>())
{
    SetFrame(rect);
    SetReferenceFrame();
    UpdateEdgePlanes();
}

CDrawObj::CDrawObj(const POINT frame[5]) : m_nId(g_nNextObjectId++), m_pEffect(std::make_unique<CDrawEffect>())
{
    for (int i = 0; i < 5; ++i)
        m_frame[i] = frame[i];
    // The frame must be filled before these two calls, which derive their data from it.
    SetReferenceFrame();
    UpdateEdgePlanes();
}

CDrawObj::~CDrawObj() = default;

void CDrawObj::CopyBaseTo(CDrawObj* target) const
{
    target->m_nPage = m_nPage;
    target->m_bHitInside = m_bHitInside;
    target->m_dAngle = m_dAngle;
    target->m_bLocked = m_bLocked;
    target->m_bPinned = m_bPinned;
    // The style's contents are copied into the target's own style object, so later changes to one
    // do not show in the other.
    m_pEffect->CopyTo(target->m_pEffect.get());
    target->m_pDocument = m_pDocument;
}

void CDrawObj::FinishClone(CDrawObj* copy, BOOL keepId) const
{
    CopyBaseTo(copy);
    // The copy already took a number from the counter when it was constructed; keeping the
    // source's id just leaves that number unused.
    if (keepId)
        copy->m_nId = m_nId;
    copy->SetReferenceFrame();
}

void CDrawObj::Invalidate() const
{
    if (m_pDocument)
        m_pDocument->InvalidateInAllViews(this);
}

void CDrawObj::InvalidateIn(IDrawObjView* view) const
{
    if (view)
        view->InvalidateObject(this);
    else
        Invalidate();
}

void CDrawObj::SetModified() const
{
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

BOOL CDrawObj::OnOpen(IDrawObjView* view)
{
    if (m_bLocked)
        return TRUE;
    OnEditProperties(view, FALSE);
    return FALSE;
}

BOOL CDrawObj::NeedsOffscreenPaint() const
{
    // 255 is fully opaque, the value a palette entry of 100 percent gives.
    return m_pEffect->m_nTransparency != 255 || m_pEffect->m_nFillType == FILL_GRADIENT ||
           m_pEffect->m_nFillType == FILL_GRADIENT_SWAPPED;
}
