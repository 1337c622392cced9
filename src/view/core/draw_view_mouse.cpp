// The mouse, keyboard and tool commands of the editing view: the current tool gets the mouse
// while the view is active; the text being edited gets the typed characters and caret keys.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "text/text_buffer.h"
#include "view/core/mouse_tool.h"
#include "view/core/tool_commands.h"

// Routes pointer input to the tool object found for the global g_nCurrentTool, and typed
// characters and keys to the text object while its content is being edited. A release normally
// puts the tool back to TOOL_SELECT, so most tools last one gesture, while lines and polygons run
// until they are cancelled or another tool command ends them. The capture flag m_bCapture tells a
// live drag from one already let go. The band rectangle shown during a drag is kept in window
// pixels and only invalidated here; the paint pass draws it.
void CDrawViewModel::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_bActive || m_bSpread)
        return;
    if (CMouseTool* tool = CMouseTool::FindTool(g_nCurrentTool))
        tool->OnLButtonDown(this, flags, point);
}

void CDrawViewModel::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!m_bActive || m_bSpread)
        return;
    if (CMouseTool* tool = CMouseTool::FindTool(g_nCurrentTool))
        tool->OnLButtonDblClk(this, flags, point);
}

void CDrawViewModel::OnLButtonUp(UINT flags, CPoint point)
{
    // Spread mode is not tested here, unlike for a press, so a release still reaches the tool and
    // resets it.
    if (!m_bActive)
        return;
    if (CMouseTool* tool = CMouseTool::FindTool(g_nCurrentTool)) {
        tool->OnLButtonUp(this, flags, point);
        m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
        m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
    }
    // The line and polygon tools stay for the next press; every other kind is one gesture.
    if (g_nCurrentTool != TOOL_LINE && g_nCurrentTool != TOOL_POLYGON)
        g_nCurrentTool = TOOL_SELECT;
}

void CDrawViewModel::OnToolMouseMove(UINT flags, CPoint point)
{
    if (!m_bActive)
        return;
    if (CMouseTool* tool = CMouseTool::FindTool(g_nCurrentTool))
        tool->OnMouseMove(this, flags, point);
}

void CDrawViewModel::OnCancelCommand()
{
    ReleaseMouse();
    // Leaving text editing uses up the whole command: the current tool stays as it is.
    if (m_pTextObj && m_pTextObj->IsEditingContent()) {
        m_pTextObj->SetEditing(FALSE);
        InvalidateObject(m_pTextObj);
        return;
    }
    // There is no return in this branch, so dropping an image's area selection also cancels the
    // tool.
    if (m_pImageObj && m_pImageObj->IsEditingContent()) {
        m_pImageObj->SetAreaSelection(FALSE);
        InvalidateObject(m_pImageObj);
    }
    if (CMouseTool* tool = CMouseTool::FindTool(g_nCurrentTool))
        tool->OnCancel(this);
    g_nCurrentTool = TOOL_SELECT;
}

void CDrawViewModel::OnCaptureLost()
{
    if (!m_bCapture)
        return;
    if (g_nCurrentTool == TOOL_LINE || g_nCurrentTool == TOOL_POLYGON) {
        // Cleared first, so that ReleaseMouse, called by the cancel, returns at once instead of
        // announcing the loss of a capture already gone.
        m_bCapture = FALSE;
        OnCancelCommand();
        return;
    }
    // The release the window will never see, where the pointer was last.
    const CPoint last = g_ptLast;
    // Goes straight to the tool, so the gesture is finished even if the view is no longer active.
    if (CMouseTool* tool = CMouseTool::FindTool(g_nCurrentTool))
        tool->OnLButtonUp(this, 0, last);
    m_bCapture = FALSE;
    ShowNetRect(nullptr);
    g_nSelectMode = SELECT_NONE;
    g_nCurrentTool = TOOL_SELECT;
}

BOOL CDrawViewModel::OnChar(int code)
{
    if (!m_pTextObj || !m_pTextObj->IsEditingContent() || code <= 0)
        return FALSE;
    m_pTextObj->OnChar(code);
    m_undo.Record(UNDO_TEXT, m_pTextObj);
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
    InvalidateObject(m_pTextObj);
    return TRUE;
}

BOOL CDrawViewModel::OnKeyDown(int vk, UINT modifiers)
{
    if (!m_pTextObj || !m_pTextObj->IsEditingContent())
        return NudgeSelection(vk, modifiers);
    const bool caretKey = vk >= 33 && vk <= VK_DOWN; // page up, page down, end, home, arrows
    if (!caretKey && vk != VK_DELETE && vk != VK_SELECT_ALL)
        return FALSE;
    // Invalidated before and after the key, because refitting may change the frame and both the
    // old and new areas need repainting.
    InvalidateObject(m_pTextObj);
    m_pTextObj->GetTextBuffer()->OnKey(vk, modifiers);
    m_pTextObj->FitFrameToText(this);
    // Caret moves and selecting all leave the text unchanged, so only a deletion is recorded for
    // undo.
    if (vk == VK_DELETE)
        m_undo.Record(UNDO_TEXT, m_pTextObj);
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
    InvalidateObject(m_pTextObj);
    return TRUE;
}

void CDrawViewModel::OnToolCommand(int commandId)
{
    // An unknown command returns before the polygon is ended, leaving a drawing in progress
    // untouched.
    const ToolCommand* row = FindToolCommand(commandId);
    if (!row)
        return;
    // A line or polygon in progress ends before another tool is taken.
    CPolyTool::EndInView(this);
    g_nCurrentTool = row->kind;
    if (row->refreshesPalette)
        m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
}

void CDrawViewModel::OnEditProperties()
{
    if (m_selection.GetCount() == 1 && g_nCurrentTool == TOOL_SELECT)
        CSelectTool::Instance().OnEditProperties(this);
}

void CDrawViewModel::CaptureMouse()
{
    if (m_bCapture)
        return;
    m_bCapture = TRUE;
    OnCaptureChanged(TRUE);
}

void CDrawViewModel::ReleaseMouse()
{
    if (!m_bCapture)
        return;
    // Cleared before the notification, so a nested ReleaseMouse or OnCaptureLost finds nothing
    // left to do.
    m_bCapture = FALSE;
    OnCaptureChanged(FALSE);
}

void CDrawViewModel::UpdateOtherViews(int hint) { m_pDoc->UpdateAllViews(this, hint, nullptr); }

void CDrawViewModel::InvalidateNetRect()
{
    // Only the four edges of the band change.
    const CRect r = m_rcNet;
    // Right and bottom are exclusive, so each strip is three pixels thick: with r.left at 10, the
    // left one covers columns 9 to 11.
    const RECT edges[4] = {{r.left - 1, r.top - 1, r.right + 2, r.top + 2},
                           {r.left - 1, r.bottom - 1, r.right + 2, r.bottom + 2},
                           {r.left - 1, r.top - 1, r.left + 2, r.bottom + 2},
                           {r.right - 1, r.top - 1, r.right + 2, r.bottom + 2}};
    for (const RECT& e : edges)
        InvalidateWindow(&e, FALSE);
}

void CDrawViewModel::ShowNetRect(const CRect* rect)
{
    // The old band must be invalidated while m_rcNet still holds it, or its outline would stay on
    // screen.
    if (m_bNetShown)
        InvalidateNetRect();
    m_bNetShown = rect != nullptr;
    if (rect) {
        m_rcNet = *rect;
        InvalidateNetRect();
    }
}

void CDrawViewModel::DrawNetRect(CDC* dc) const
{
    if (!m_bNetShown)
        return;
    // Drawn last, over the finished page, in window pixels.
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    // Relies on OnDraw having put the DC back to MM_TEXT with zero origins, since m_rcNet is not
    // in page units.
    dc->Rectangle(&m_rcNet);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
