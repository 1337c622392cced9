// The shape tools, one per shape type: a press makes the shape on the current page, the drag
// pulls its bottom-right handle, a click gives it its default size.
#include "view/core/mouse_tool.h"

#include "document/draw_rect.h"
#include "document/undo_op.h"
#include "view/core/creation_drag.h"
#include "view/core/draw_view_model.h"

void CShapeTool::OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    const CPoint p = CreationPoint(view, flags, point);
    auto shape = std::make_unique<CDrawRect>(CRect(p, p));
    shape->CreateShape(m_nKind);
    BeginCreationDrag(view, std::move(shape), p);
}

void CShapeTool::OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    view->SetResourceCursor(kShapeCursor);
    CSelectTool::Instance().OnMouseMove(view, flags, point);
}

void CShapeTool::OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    CDrawObj* obj = LastSelected(view);
    if (!obj || !obj->IsRect() || !view->HasCapture()) {
        AbandonCreationDrag(view);
        return;
    }
    if (IsClickSized(point))
        obj->SetSize(CSize(100, 50));
    obj->NormalizeFrame();
    view->GetUndo().Record(UNDO_CREATE, obj);
    CSelectTool::Instance().OnLButtonUp(view, flags, point);
}
