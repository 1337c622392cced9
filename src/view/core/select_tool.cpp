// The select tool: picking, the net selection, moving, the frame, rotation and adjust handles,
// content editing of texts and pictures, and the records of what a drag changed.
#include "view/core/mouse_tool.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "view/core/draw_view_model.h"
#include "view/core/tool_dialogs.h"

namespace {

// Works on a copy of the point, because ClientToDocPoint changes its argument in place and the
// callers still need the window point for the net and the click test.
CPoint ToDoc(const CDrawViewModel* view, const CPoint& point)
{
    POINT p = point;
    view->ClientToDocPoint(p, FALSE);
    return CPoint(p);
}

// Null when nothing or more than one object is selected, so handles, content editing, opening and
// properties work on exactly one object.
CDrawObj* SingleSelection(const CDrawViewModel* view)
{
    const CDrawObjList& selection = view->GetSelection();
    return selection.GetCount() == 1 ? selection.GetHead() : nullptr;
}

// Hit codes other than none, move and content are handle numbers; 10, for example, is the adjust
// handle tested in OnLButtonUp.
bool IsHandle(int hit) { return hit != 0 && hit != HITTEST_MOVE && hit != HITTEST_CONTENT; }

// The net rectangle between the press and a point, normalised, in window pixels.
CRect NetRect(const CPoint& to)
{
    CRect r(g_ptDown, to);
    r.NormalizeRect();
    return r;
}

} // namespace

// Settles in g_nSelectMode what the coming drag does. The single selected object's handles are
// tested before ObjectAt, so a handle can still be grabbed where another object lies over it.
// After that come the object under the point, then the net on empty ground.
void CSelectTool::OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    const CPoint p = ToDoc(view, point);
    // Stays TRUE for a press on the single selected object and turns FALSE when the press picks up
    // an object anew; OnLButtonUp then knows whether a plain click should start editing.
    g_bClickOnSelection = TRUE;
    g_nSelectMode = SELECT_NONE;

    CDrawObj* single = SingleSelection(view);
    bool handle = false;
    if (single && !single->m_bPinned) {
        const int hit = single->HitTest(p.x, p.y, view, TRUE, &g_nDragCursorHandle);
        g_nDragHandle = hit;
        if (IsHandle(hit)) {
            single->SetDragOutline(TRUE);
            single->UpdateDiagonals();
            g_nSelectMode = SELECT_HANDLE;
            single->UpdateEdgePlanes();
            handle = true;
        }
    }
    if (!handle) {
        CDrawObj* under = view->ObjectAt(p);
        // The move and content areas count only while ObjectAt finds the selected object itself;
        // if another object is found at the point, that one is picked below.
        if (single && under == single) {
            const int hit = single->HitTest(p.x, p.y, view, TRUE, &g_nDragCursorHandle);
            g_nDragHandle = hit;
            if (hit == HITTEST_MOVE) {
                g_nSelectMode = SELECT_MOVE;
            } else if (hit == HITTEST_CONTENT) {
                g_nSelectMode = SELECT_CONTENT;
                single->BeginContentEdit(p.x, p.y);
                view->InvalidateObject(single);
            }
        }
        // Also reached when the object belongs to a multiple selection. The selection is then
        // kept, so that all its objects move together; an object not yet selected is selected
        // first, with Shift or Ctrl passed on as the flag.
        if (g_nSelectMode == SELECT_NONE && under) {
            g_nSelectMode = SELECT_MOVE;
            g_bClickOnSelection = FALSE;
            if (!view->IsSelected(under))
                view->Select(under, (flags & (MK_SHIFT | MK_CONTROL)) != 0);
        }
        if (g_nSelectMode == SELECT_NONE && !under) {
            // With Shift the present selection survives the start of the net.
            if (!(flags & MK_SHIFT))
                view->Select(nullptr, FALSE);
            g_nSelectMode = SELECT_NET;
            const CRect net(point, point);
            view->ShowNetRect(&net);
        }
    }
    g_ptLastDoc = p;
    CMouseTool::OnLButtonDown(view, flags, point);
}

// Without capture it only chooses the cursor; with capture it carries out the drag chosen at the
// press. The shape, picture and poly tools forward their moves here, so a new object is pulled by
// the same handle code.
void CSelectTool::OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    if (!view->HasCapture()) {
        // A creation tool has already set its own cursor before forwarding, and it must stay.
        if (g_nCurrentTool != TOOL_SELECT)
            return;
        const CPoint p = ToDoc(view, point);
        CDrawObj* single = SingleSelection(view);
        int cursorHandle = 0;
        if (single && !single->m_bPinned && single->HitTest(p.x, p.y, view, TRUE, &cursorHandle) != 0) {
            view->SetToolCursor(single->GetHandleCursor(cursorHandle));
            return;
        }
        CMouseTool::OnMouseMove(view, flags, point);
        return;
    }

    // The net only redraws itself while it is dragged; the selection changes at the release.
    if (g_nSelectMode == SELECT_NET) {
        const CRect net = NetRect(point);
        view->ShowNetRect(&net);
        CMouseTool::OnMouseMove(view, flags, point);
        return;
    }

    const CPoint p = ToDoc(view, point);
    const CDrawObjList& selection = view->GetSelection();
    // Snapping is asked for only when one object moves; with several, each would get its own snap
    // and their spacing could change.
    const BOOL snap = selection.GetCount() == 1;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = selection.GetNext(pos);
        if (obj->m_bLocked)
            continue;
        switch (g_nSelectMode) {
        case SELECT_MOVE:
            if (!obj->m_bPinned) {
                // The step since the last move, not since the press: from (100, 100) to (103, 98)
                // the object moves by (3, -2).
                const CSize delta = p - g_ptLastDoc;
                obj->MoveBy(&delta, view, snap);
            }
            break;
        case SELECT_HANDLE:
            // Handles take the absolute document position instead of a step, and Ctrl is passed on
            // as the last argument.
            if (!obj->m_bPinned)
                obj->MoveHandleTo(g_nDragHandle, g_nDragCursorHandle, p.x, p.y, view, (flags & MK_CONTROL) != 0);
            // A resized picture loses its selected area, which no longer fits it.
            if (obj->IsImage() && g_nCurrentTool == TOOL_SELECT)
                static_cast<CDrawImage*>(obj)->ClearAreaSelection();
            break;
        case SELECT_CONTENT:
            obj->DragContentEdit(p.x, p.y);
            view->InvalidateObject(obj);
            break;
        default:
            break;
        }
    }
    // Updated only after the loop, so that every object in the selection moves by the same step.
    g_ptLastDoc = p;
    g_ptLast = point;
    // During a forwarded move the current tool is the creation tool, not this one, so neither
    // branch replaces its cursor.
    if (g_nSelectMode == SELECT_HANDLE && m_nKind == g_nCurrentTool && !selection.IsEmpty())
        view->SetToolCursor(selection.GetHead()->GetHandleCursor(g_nDragCursorHandle));
    else if (g_nCurrentTool == TOOL_SELECT)
        view->SetToolCursor(CursorId::Arrow);
}

// Completes the drag by mode: the net selects, a content drag is recorded if it changed something,
// and a move or handle drag is compared with the reference frame. A release without capture goes
// straight to the base class.
void CSelectTool::OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    if (view->HasCapture()) {
        CUndoRedo& undo = view->GetUndo();
        const CDrawObjList& selection = view->GetSelection();
        if (g_nSelectMode == SELECT_NET) {
            view->ShowNetRect(nullptr);
            view->SelectInRect(NetRect(g_ptLast), TRUE);
        } else if (g_nSelectMode == SELECT_CONTENT) {
            const CPoint p = ToDoc(view, point);
            for (POSITION pos = selection.GetHeadPosition(); pos;) {
                CDrawObj* obj = selection.GetNext(pos);
                // A click without a drag inside a picture's content drops its selected area and
                // records nothing. The base class is called here because the early return skips
                // the call at the end.
                if (point == g_ptDown && obj->IsImage()) {
                    static_cast<CDrawImage*>(obj)->ClearAreaSelection();
                    view->InvalidateObject(obj);
                    view->UpdateOtherViews(HINT_UPDATE_ALL);
                    CMouseTool::OnLButtonUp(view, flags, point);
                    return;
                }
                // The return value tells whether the content changed; only then is there something
                // to undo.
                if (obj->DragContentEdit(p.x, p.y))
                    undo.Record(UNDO_CONTENT, obj);
                view->InvalidateObject(obj);
            }
        } else if (g_nSelectMode == SELECT_MOVE || g_nSelectMode == SELECT_HANDLE) {
            for (POSITION pos = selection.GetHeadPosition(); pos;) {
                CDrawObj* obj = selection.GetNext(pos);
                obj->SetDragOutline(FALSE);
                // Taken after a real drag, or after a click that has just picked the object; such
                // a click leaves the frame unchanged and so records nothing. The other branches
                // need a click on the object that was already the single selection: the first
                // click selects a text, the second starts editing it.
                if (point != g_ptDown || !g_bClickOnSelection) {
                    // A rotation is recorded on its own, and the reference frame is renewed before
                    // the size or move test that follows.
                    if (obj->IsAngleChanged()) {
                        undo.Record(UNDO_ROTATE, obj);
                        obj->SetReferenceFrame();
                    }
                    // The adjust handle, and a point of a line or polygon, can reshape an object
                    // inside an unchanged frame: recorded as a size change too, so that it can
                    // be undone.
                    const bool adjusted = g_nSelectMode == SELECT_HANDLE && point != g_ptDown &&
                                          (g_nDragHandle == 10 || obj->IsPoly());
                    if (obj->IsFrameChanged() || adjusted) {
                        // The mode names the record: a handle drag gives UNDO_SIZE, a drag of the
                        // whole object UNDO_MOVE.
                        undo.Record(g_nSelectMode == SELECT_HANDLE ? UNDO_SIZE : UNDO_MOVE, obj);
                        obj->SetReferenceFrame();
                    }
                } else if (obj->IsText() && !obj->IsEditingContent() && !obj->m_bLocked) {
                    static_cast<CDrawText*>(obj)->SetEditing(TRUE);
                    g_nSelectMode = SELECT_NONE;
                } else if (obj->IsImage() && static_cast<CDrawImage*>(obj)->IsRasterPicture() && !obj->m_bLocked &&
                           !obj->IsEditingContent()) {
                    auto* image = static_cast<CDrawImage*>(obj);
                    if (image->m_bLinked) {
                        ChooseLinkedPicture(view, image);
                        break; // the objects after it are not visited
                    }
                    // An unlinked raster picture answers the second click by starting its area
                    // selection.
                    image->SetAreaSelection(TRUE);
                    g_nSelectMode = SELECT_NONE;
                }
                view->InvalidateObject(obj);
            }
            view->UpdateOtherViews(HINT_UPDATE_ALL);
        }
    }
    CMouseTool::OnLButtonUp(view, flags, point);
}

// Reached by a click on a selected linked picture. Cancelling the dialog leaves the link in place;
// a loaded file clears it, and the record is made after both changes.
void CSelectTool::ChooseLinkedPicture(CDrawViewModel* view, CDrawImage* image)
{
    std::string path;
    if (!ToolDialogs().ChoosePictureFile(path))
        return;
    // A file that does not load keeps the frame as it was: told, and nothing recorded.
    if (!CPictureTool::LoadFileIntoFrame(image, path))
        return;
    image->m_bLinked = FALSE;
    view->GetUndo().Record(UNDO_PICTURE, image);
    view->InvalidateObject(image);
}

// Shift takes the object under the point out of the selection; otherwise the single selected
// object is opened. With none or several selected, nothing happens.
void CSelectTool::OnLButtonDblClk(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    const CPoint p = ToDoc(view, point);
    if (flags & MK_SHIFT) {
        if (CDrawObj* under = view->ObjectAt(p))
            view->Deselect(under);
    } else if (CDrawObj* single = SingleSelection(view)) {
        single->OnOpen(view);
    }
}

void CSelectTool::OnEditProperties(CDrawViewModel* view)
{
    if (CDrawObj* single = SingleSelection(view))
        single->OnEditProperties(view, FALSE);
}
