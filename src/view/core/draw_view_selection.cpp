// Selection, hit order, update hints and activation of the editing view.
#include "view/core/draw_view_model.h"

#include "document/document_host.h"
#include "document/draw_image.h"
#include "document/draw_text.h"
#include "view/core/mouse_tool.h"

BOOL CDrawViewModel::IsSelected(const CDrawObj* object) const { return m_selection.Find(object) != nullptr; }

void CDrawViewModel::RepaintList(const CDrawObjList& list)
{
    POSITION pos = list.GetHeadPosition();
    while (pos)
        InvalidateObject(list.GetNext(pos));
}

// Repaints first, while the list still names the objects whose areas must be redrawn.
// OnSelectionChanged then finds no head, so a text being edited has its editing ended.
void CDrawViewModel::ClearSelection()
{
    RepaintList(m_selection);
    m_selection.RemoveAll();
    OnSelectionChanged();
}

// Null stands for m_pPagePicture; if that is null too, a call without add only clears. Without
// add, even an object that is already selected passes through an empty selection, which ends its
// text editing.
void CDrawViewModel::Select(CDrawObj* object, BOOL add)
{
    if (!object)
        object = m_pPagePicture;
    if (!add)
        ClearSelection();
    if (object && !IsSelected(object)) {
        m_selection.AddTail(object);
        OnSelectionChanged();
        InvalidateObject(object);
    }
}

void CDrawViewModel::Deselect(CDrawObj* object)
{
    const POSITION pos = m_selection.Find(object);
    if (!pos)
        return;
    InvalidateObject(object);
    m_selection.RemoveAt(pos);
    OnSelectionChanged();
}

// Unlike Deselect, this drops m_pTextObj and m_pImageObj before OnSelectionChanged runs, so
// EndEditing is not called on an object that a deletion hint is taking away. Repainting is left to
// the caller.
void CDrawViewModel::RemoveFromSelection(CDrawObj* object)
{
    const POSITION pos = m_selection.Find(object);
    if (!pos)
        return;
    m_selection.RemoveAt(pos);
    if (object == m_pTextObj)
        m_pTextObj = nullptr;
    if (object == m_pImageObj)
        m_pImageObj = nullptr;
    OnSelectionChanged();
}

void CDrawViewModel::SelectInRect(const RECT& windowRect, BOOL add)
{
    if (!add) {
        ClearSelection();
        // The page picture goes in ahead of whatever the rectangle catches, so it is the head that
        // OnSelectionChanged looks at.
        if (m_pPagePicture && !IsSelected(m_pPagePicture)) {
            m_selection.AddTail(m_pPagePicture);
            OnSelectionChanged();
            InvalidateObject(m_pPagePicture);
        }
    }
    RECT r = windowRect;
    ClientToDocRect(r, FALSE);
    POSITION pos = m_pDoc->GetObjects().GetHeadPosition();
    while (pos) {
        CDrawObj* obj = m_pDoc->GetObjects().GetNext(pos);
        if (obj->GetPage() != m_nCurrentPage || IsSelected(obj) || !obj->Intersects(&r, FALSE))
            continue;
        m_selection.AddTail(obj);
        OnSelectionChanged();
        InvalidateObject(obj);
    }
}

// Walks from the tail of the list, so of overlapping objects the later one is hit first. After a
// hit the walk goes on for linked images alone, and the one nearest the head wins: with a linked
// image followed by a shape, both under the point, the shape is found and then replaced by the
// image.
CDrawObj* CDrawViewModel::ObjectAt(POINT p, const CDrawObj* exclude)
{
    // One unit wide and high: p = (5, 7) gives 5, 7, 6, 8, where equal edges would make an empty
    // rectangle.
    const RECT r{p.x, p.y, p.x + 1, p.y + 1};
    CDrawObj* found = nullptr;
    const CDrawObjList& objects = m_pDoc->GetObjects();
    POSITION pos = objects.GetTailPosition();
    while (pos) {
        CDrawObj* obj = objects.GetPrev(pos);
        if (obj == exclude || obj->GetPage() != m_nCurrentPage)
            continue;
        if (!obj->Intersects(&r, IsSelected(obj)))
            continue;
        if (!found) {
            // A hollow frame is hit only on its edge; the picture inside it stays reachable.
            int cursorHandle = 0;
            if (!obj->IsHollowFrameShape() || obj->HitTest(p.x, p.y, this, TRUE, &cursorHandle) != 0)
                found = obj;
        } else if (obj->IsImage() && static_cast<CDrawImage*>(obj)->m_bLinked) {
            found = obj;
        }
    }
    return found;
}

// Has to run after a change to m_selection, because the text commands act on the pointers set
// here. The head alone decides them, even when several objects are selected; in a spread there is
// no head, so both become null.
void CDrawViewModel::OnSelectionChanged()
{
    CDrawObj* first = (m_bSpread || m_selection.IsEmpty()) ? nullptr : m_selection.GetHead();
    if (m_pTextObj && m_pTextObj != first) {
        m_pTextObj->EndEditing();
        m_pTextObj = nullptr;
    }
    if (m_pImageObj && m_pImageObj != first)
        m_pImageObj = nullptr;

    int mode = PALETTE_NONE;
    if (first) {
        if (first->IsText()) {
            m_pTextObj = static_cast<CDrawText*>(first);
            mode = PALETTE_TEXT;
        } else if (first->IsImage()) {
            m_pImageObj = static_cast<CDrawImage*>(first);
            mode = m_pImageObj->IsRasterPicture() ? PALETTE_RASTER : PALETTE_METAFILE;
        } else {
            mode = PALETTE_OBJECT;
        }
    }
    if (!CurrentViewSettings().dashboard)
        mode = PALETTE_NO_DASHBOARD;
    // Comes last and so overrides the dashboard test: two selected objects give PALETTE_MULTIPLE
    // even with the dashboard off.
    if (first && m_selection.GetCount() > 1)
        mode = PALETTE_MULTIPLE;
    m_nPaletteMode = mode;
    OnPaletteMode(mode);
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
}

// The hint decides what pHint points to: one object for HINT_UPDATE_OBJECT, a list for the two
// selection hints. A null list means this view's own selection for an update, and nothing to do
// for a deletion.
void CDrawViewModel::OnUpdate(CDrawViewModel* sender, int hint, const void* pHint)
{
    switch (hint) {
    case HINT_UPDATE_ALL:
        InvalidateWindow(nullptr, FALSE);
        break;
    case HINT_UPDATE_OBJECT:
        InvalidateObject(static_cast<const CDrawObj*>(pHint));
        break;
    case HINT_UPDATE_SELECTION:
        RepaintList(pHint ? *static_cast<const CDrawObjList*>(pHint) : m_selection);
        OnSelectionChanged();
        break;
    case HINT_DELETE_SELECTION: {
        const auto* list = static_cast<const CDrawObjList*>(pHint);
        // RemoveFromSelection takes nodes out of m_selection, so the loop must not be walking that
        // same list.
        if (!list || list == &m_selection)
            break;
        POSITION pos = list->GetHeadPosition();
        while (pos) {
            CDrawObj* obj = list->GetNext(pos);
            InvalidateObject(obj);
            RemoveFromSelection(obj);
            ForgetObject(obj);
        }
        break;
    }
    default:
        break;
    }
}

// The selection hints expect a list, so a single object is wrapped in a temporary one that lasts
// for the call.
void CDrawViewModel::OnUpdate(int hint, const CDrawObj* object)
{
    if (hint == HINT_UPDATE_OBJECT || !object) {
        OnUpdate(nullptr, hint, object);
        return;
    }
    CDrawObjList one;
    one.AddTail(const_cast<CDrawObj*>(object));
    OnUpdate(nullptr, hint, &one);
}

void CDrawViewModel::OnActivateView(BOOL activate)
{
    if (g_nOpenMode == OPEN_FROM_BROWSER || m_bActive == activate)
        return;
    if (activate) {
        m_bActive = TRUE;
        m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
        m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
        if (!m_selection.IsEmpty())
            OnUpdate(nullptr, HINT_UPDATE_SELECTION, nullptr);
        // Needed for an empty selection too, so that the palette mode becomes this view's.
        OnSelectionChanged();
        SetActiveDrawView(this);
        // The printer's orientation follows the active drawing.
        DocHost().SetLandscape(m_pDoc->m_bLandscape);
    } else {
        // A drag or a line or polygon being built here ends with the view's activity.
        OnCaptureLost();
        CPolyTool::EndInView(this);
        m_bActive = FALSE;
        // Another view may already have registered itself as the active one; its registration must
        // stay.
        if (GetActiveDrawView() == this)
            SetActiveDrawView(nullptr);
        RefreshThumbnail();
    }
}
