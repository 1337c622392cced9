/*
 * Shared steps of the creation tools, working through the mouse globals: CreationPoint stores the
 * press, BeginCreationDrag puts the new object into the document and sets up its handle drag, and
 * IsClickSized compares a release with the stored press.
 */
#include "view/core/creation_drag.h"

#include "view/core/draw_view_model.h"
#include "view/core/mouse_tool.h"

#include <cstdlib>

CDrawObj* BeginCreationDrag(CDrawViewModel* view, std::unique_ptr<CDrawObj> made, const CPoint& docPoint)
{
    CDrawObj* obj = view->GetDrawDoc()->Add(std::move(made), view->m_nCurrentPage);
    view->Select(obj, FALSE);
    g_nDragHandle = g_nDragCursorHandle = 5;
    g_nSelectMode = SELECT_HANDLE;
    g_ptLastDoc = docPoint;
    return obj;
}

CPoint CreationPoint(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    view->CaptureMouse();
    g_nDownFlags = flags;
    g_ptDown = g_ptLast = point;
    POINT p = point;
    view->ClientToDocPoint(p, FALSE);
    return CPoint(p);
}

bool IsClickSized(const CPoint& point)
{
    // Either axis alone is enough: after a press at (100, 100), a release at (300, 103) still
    // counts as a click.
    return point == g_ptDown || std::abs(point.x - g_ptDown.x) < 5 || std::abs(point.y - g_ptDown.y) < 5;
}

CDrawObj* LastSelected(const CDrawViewModel* view)
{
    const CDrawObjList& selection = view->GetSelection();
    return selection.IsEmpty() ? nullptr : selection.GetTail();
}

void AbandonCreationDrag(CDrawViewModel* view)
{
    view->ReleaseMouse();
    g_nSelectMode = SELECT_NONE;
    g_nCurrentTool = TOOL_SELECT;
}
