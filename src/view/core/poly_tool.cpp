// The line and polygon tools: points added press by press, the last one following the mouse,
// ended by a press on the first point (or the second press of a line), a double click or Escape.
#include "view/core/mouse_tool.h"

#include "document/draw_poly.h"
#include "document/undo_op.h"
#include "view/core/creation_drag.h"
#include "view/core/draw_view_model.h"

#include <cstdlib>

namespace {

std::vector<CPolyTool*> PolyTools()
{
    std::vector<CPolyTool*> tools;
    for (const auto& tool : MouseTools())
        if (auto* poly = dynamic_cast<CPolyTool*>(tool.get()))
            tools.push_back(poly);
    return tools;
}

// Within the double-click distance (4 window pixels across and down) of each other.
bool IsNearInWindow(const CDrawViewModel* view, POINT a, POINT b)
{
    view->DocToClientPoint(a, FALSE);
    view->DocToClientPoint(b, FALSE);
    return std::abs(a.x - b.x) <= 4 && std::abs(a.y - b.y) <= 4;
}

} // namespace

void CPolyTool::ForgetObject(const CDrawObj* obj)
{
    for (CPolyTool* tool : PolyTools())
        if (tool->m_pPoly && tool->m_pPoly == obj) {
            tool->m_pPoly = nullptr;
            tool->m_pView = nullptr;
        }
}

void CPolyTool::EndInView(CDrawViewModel* view)
{
    for (CPolyTool* tool : PolyTools())
        if (tool->m_pPoly && tool->m_pView == view)
            tool->OnCancel(view);
}

void CPolyTool::ForgetView(const CDrawViewModel* view)
{
    for (CPolyTool* tool : PolyTools())
        if (tool->m_pView == view) {
            tool->m_pPoly = nullptr;
            tool->m_pView = nullptr;
        }
}

void CPolyTool::OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point)
{

    // A poly started in another view is ended there first: this press starts a new one here.
    if (m_pPoly && m_pView != view)
        OnCancel(m_pView);
    const CPoint p = CreationPoint(view, flags, point);
    if (!m_pPoly) {
        m_pPoly = view->GetDrawDoc()->Add(std::make_unique<CDrawPoly>(CRect(p, p)), view->m_nCurrentPage);
        m_pView = view;
        view->Select(m_pPoly, FALSE);
        m_pPoly->AddPoint(p, view);
    } else {
        const int count = m_pPoly->GetPointCount();
        const bool onFirst = count > 0 && m_pPoly->GetPoints()[0] == p;
        if (onFirst || (m_nKind == TOOL_LINE && count >= 2)) {
            view->ReleaseMouse();
            if (onFirst)
                m_pPoly->DropLastPoint(view);
            if (m_pPoly->GetPointCount() >= 2) {
                view->GetUndo().Record(UNDO_CREATE, m_pPoly);
                view->InvalidateObject(m_pPoly);
            } else {
                CDrawPoly* poly = m_pPoly;
                m_pPoly = nullptr;
                view->DeleteObject(poly);
            }
            m_pPoly = nullptr;
            m_pView = nullptr;
            g_nCurrentTool = TOOL_SELECT;
            return;
        }
    }
    // The point the mouse drags until the next press.
    m_ptPress = p;
    m_pPoly->AddPoint(p + CSize(1, 0), view);
    g_nSelectMode = SELECT_HANDLE;
    g_nDragHandle = m_pPoly->GetHandleCount();
    g_ptLastDoc = p;
}

void CPolyTool::OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    view->SetResourceCursor(kPolyCursor);
    CSelectTool::Instance().OnMouseMove(view, flags, point);
}

void CPolyTool::OnLButtonDblClk(CDrawViewModel* view, UINT, const CPoint&)
{

    view->ReleaseMouse();
    if (m_pPoly) {
        // The first press of the double click added the point the mouse would drag next; it
        // goes. It lies on the point before it or one unit to its right, unless magnetism or
        // the hand moved it by a pixel or two: within the double-click distance it goes too.
        const int n = m_pPoly->GetPointCount();
        const CPoint* pts = m_pPoly->GetPoints();
        if (n > 2 && (IsNearInWindow(view, pts[n - 1], pts[n - 2] + CSize(1, 0)) ||
                      IsNearInWindow(view, pts[n - 1], m_ptPress + CSize(1, 0)))) {
            m_pPoly->DropLastPoint(view);
            view->GetUndo().Record(UNDO_CREATE, m_pPoly);
            view->InvalidateObject(m_pPoly);
        }
    }
    m_pPoly = nullptr;
    m_pView = nullptr;
    g_nSelectMode = SELECT_NONE;
    g_nCurrentTool = TOOL_SELECT;
}

void CPolyTool::OnCancel(CDrawViewModel* view)
{
    if (m_pPoly && m_pPoly->GetPointCount() > 2) {
        m_pPoly->DropLastPoint(view);
        view->GetUndo().Record(UNDO_CREATE, m_pPoly);
        view->InvalidateObject(m_pPoly);
    }
    view->ReleaseMouse();
    g_nSelectMode = SELECT_NONE;
    g_nCurrentTool = TOOL_SELECT;
    m_pPoly = nullptr;
    m_pView = nullptr;
}
