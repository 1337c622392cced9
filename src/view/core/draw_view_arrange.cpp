// The editing view's commands on selected objects as wholes: alignment on the first selected
// object, locking, the rotation typed in a dialog, editing an object's content and the display
// of merge fields.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "text/text_defaults.h"
#include "view/core/edit_dialogs.h"
#include "view/core/tool_dialogs.h"

#include <cmath>

void CDrawViewModel::AlignSelection(int mode)
{
    if (m_selection.GetCount() < 2)
        return;
    CDrawObj* reference = m_selection.GetHead();
    // A locked or pinned reference stops the whole command, before anything moves.
    if (reference->m_bLocked || reference->m_bPinned)
        return;
    const CRect ref = reference->GetBoundingRect();
    CDrawObj* previous = reference;
    POSITION pos = m_selection.GetHeadPosition();
    m_selection.GetNext(pos);
    while (pos) {
        CDrawObj* obj = m_selection.GetNext(pos);
        InvalidateObject(previous);
        const CRect r = obj->GetBoundingRect();
        CSize delta;
        switch (mode) {
        case 0: delta = CSize(ref.left - r.left, 0); break;
        case 2: delta = CSize(ref.right - r.right, 0); break;
        case 3: delta = CSize(0, ref.top - r.top); break;
        case 5: delta = CSize(0, ref.bottom - r.bottom); break;
        case 1: {
            // Centring takes two moves: first onto the reference's left edge, then by half of what
            // is left over on the right. With the reference at 100 to 300 and the object at 0 to
            // 100, the first move gives 100 to 200, and (300 - 200) / 2 = 50 then gives 150 to
            // 250.
            delta = CSize(ref.left - r.left, 0);
            obj->MoveBy(&delta, this, FALSE);
            delta = CSize((ref.right - obj->GetBoundingRect().right) / 2, 0);
            break;
        }
        case 4: {
            delta = CSize(0, ref.top - r.top);
            obj->MoveBy(&delta, this, FALSE);
            // The bounding rectangle is read again because the first move changed it; r still
            // holds the old position.
            delta = CSize(0, (ref.bottom - obj->GetBoundingRect().bottom) / 2);
            break;
        }
        // An unknown mode leaves on the first pass, before any object is moved or recorded.
        default: return;
        }
        obj->MoveBy(&delta, this, FALSE);
        m_undo.Record(UNDO_ALIGN, obj);
        InvalidateObject(obj);
        previous = obj;
    }
}

void CDrawViewModel::OnToggleLock()
{
    // The whole selection is read before any flag changes, as the outcome is common to all: one
    // locked object among three unlocks all three, and locking needs a selection with none locked.
    bool anyLocked = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->m_bLocked)
            anyLocked = true;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        // Content editing ends whichever way the lock goes, matching OnEditContent, which opens it
        // for unlocked objects only.
        if (obj->IsText())
            static_cast<CDrawText*>(obj)->SetEditing(FALSE);
        else if (obj->IsImage())
            static_cast<CDrawImage*>(obj)->SetAreaSelection(FALSE);
        obj->m_bLocked = anyLocked ? FALSE : TRUE;
        m_undo.Record(anyLocked ? UNDO_UNLOCK : UNDO_LOCK, obj);
        InvalidateObject(obj);
    }
    m_pDoc->SetModifiedFlag();
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
}

int RotationDialogAngle(double radians)
{
    // Whole degrees toward zero, then onto the slider's 0 to 359.
    const int degrees = static_cast<int>(radians * 57.29577951308232) % 360;
    // The remainder keeps the sign of the dividend: -0.5 radians is about -28.6 degrees, truncated
    // to -28, and becomes 332.
    return degrees < 0 ? degrees + 360 : degrees;
}

void CDrawViewModel::OnRotateDialog()
{
    if (m_selection.GetCount() != 1)
        return;
    CDrawObj* obj = m_selection.GetHead();
    const int before = RotationDialogAngle(obj->GetAngle());
    int after = before;
    // Cancelled, the object keeps its angle and nothing is recorded.
    if (!EditDialogs().ChooseRotation(after))
        return;
    InvalidateObject(obj);
    // RotateBy takes a relative turn: with 30 shown and 45 chosen it gets 15, with 10 chosen it
    // gets -20.
    obj->RotateBy(this, after - before);
    m_undo.Record(UNDO_ROTATE, obj);
    InvalidateObject(obj);
    m_pDoc->SetModifiedFlag();
}

void CDrawViewModel::OnEditContent()
{
    // Content editing needs exactly one unlocked object; in other cases just the tool bar is
    // refreshed.
    if (m_selection.GetCount() == 1 && !m_selection.GetHead()->m_bLocked) {
        CDrawObj* obj = m_selection.GetHead();
        if (obj->IsText() && !obj->IsEditingContent()) {
            static_cast<CDrawText*>(obj)->SetEditing(TRUE);
            InvalidateObject(obj);
        } else if (obj->IsImage() && static_cast<CDrawImage*>(obj)->IsRasterPicture() && !obj->IsEditingContent()) {
            static_cast<CDrawImage*>(obj)->SetAreaSelection(TRUE);
            InvalidateObject(obj);
        }
    }
    m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
}

void CDrawViewModel::OnToggleFieldValues()
{
    // The flag is a global, not a member of this view, so all the document's views are told to
    // update, this one included.
    g_bShowFieldValues = !g_bShowFieldValues;
    m_pDoc->UpdateAllViews(nullptr, HINT_ALL, nullptr);
}
