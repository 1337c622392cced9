/*
 * Joins the toolkit's document/view framework to the program's own view model, CDrawViewModel.
 * Window events come in from the canvas, menu commands through the event table and run-time
 * bindings, and both end in calls of the model; the model's requests for size, scrolling,
 * repainting, capture and cursors go back to the canvas. Frame and application services are
 * reached through IDrawViewFrame and DrawViewHost(). The canvas exists only between its creation
 * and OnClose, so the methods that use it test m_canvas first.
 */
#include "view/draw_view.h"
#include "view/photo_editor_link.h"

#include "platform/gdi/dc.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "resources/object_sheet_ids.h"
#include "resources/objects_ids.h"
#include "resources/tool_ids.h"
#include "resources/view_ids.h"
#include "view/draw_canvas.h"
#include "view/draw_document_source.h"
#include "view/draw_view_host.h"
#include "view/undo_history_dialog.h"
#include "view/core/mouse_tool.h"
#include "view/core/tool_commands.h"
#include "view/core/tool_dialogs.h"
#include "view/core/typed_char.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "text/text_buffer.h"
#include "document/draw_text.h"

#include <wx/dcscreen.h>
#include <wx/docmdi.h>
#include <wx/frame.h>
#include <wx/sizer.h>

// Lets the framework create the view from its class information, which is why the class needs a
// constructor without arguments.
wxIMPLEMENT_DYNAMIC_CLASS(CDrawView, wxView);

// The two ranges rely on their command ids being consecutive after WxCommand; pages 5 and 6 have
// entries of their own. The tool commands are absent because BindToolCommands adds them at run
// time.
wxBEGIN_EVENT_TABLE(CDrawView, wxView)
    EVT_MENU(WxCommand(ID_VIEW_GRID), CDrawView::OnCommand)
    EVT_MENU_RANGE(WxCommand(ID_ZOOM_ACTUAL), WxCommand(ID_ZOOM_OUT), CDrawView::OnCommand)
    EVT_MENU_RANGE(WxCommand(ID_PAGE_1), WxCommand(ID_PAGE_4), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_PAGE_5), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_PAGE_6), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_VIEW_GUIDE_LINES), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_VIEW_SPREAD), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_VIEW_FILL_DISC_HOLE), CDrawView::OnCommand)
    EVT_MENU(wxID_UNDO, CDrawView::OnEditCommand)
    EVT_MENU(wxID_REDO, CDrawView::OnEditCommand)
    EVT_MENU(WxCommand(ID_EDIT_HISTORY), CDrawView::OnEditCommand)
    EVT_MENU(WxCommand(ID_CHOOSE_PAPER), CDrawView::OnEditCommand)
    EVT_MENU(WxCommand(ID_EDIT_PROPERTIES), CDrawView::OnEditCommand)
    EVT_UPDATE_UI(WxCommand(ID_EDIT_PROPERTIES), CDrawView::OnUpdateProperties)
    EVT_UPDATE_UI(wxID_UNDO, CDrawView::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, CDrawView::OnUpdateRedo)
    EVT_UPDATE_UI(WxCommand(ID_EDIT_HISTORY), CDrawView::OnUpdateHistory)
wxEND_EVENT_TABLE()

CDrawView::CDrawView()
{
    BindToolCommands();
    BindPictureCommands();
    BindViewCommands();
    const wxSize ppi = ScreenPixelsPerInch();
    m_nPixelsPerInchX = ppi.x;
    m_nPixelsPerInchY = ppi.y;
}

CDrawView::~CDrawView()
{
    // The canvas belongs to its parent window and can outlive the view. Once detached, its
    // handlers find no view and do nothing with it.
    if (m_canvas)
        m_canvas->DetachView();
}

wxSize CDrawView::ScreenPixelsPerInch()
{
    const wxSize ppi = wxScreenDC().GetPPI();
    // A screen that reports no resolution counts as 96 per inch, which keeps zero out of later
    // scaling; each axis is tested by itself.
    return wxSize(ppi.x > 0 ? ppi.x : 96, ppi.y > 0 ? ppi.y : 96);
}

bool CDrawView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    // The two types are unrelated, so only a dynamic cast can find the interface on the document.
    // A document without it can't be shown, and creation fails.
    auto* source = dynamic_cast<IDrawDocumentSource*>(doc);
    if (!source)
        return false;
    AttachDocument(&source->Doc());
    if (!DrawViewHost().CreateViewFrame(doc, this))
        return false;
    if (wxWindow* frame = GetFrame()) {
        // A canvas can already exist here if CreateCanvas was called while the frame was made; its
        // placing is then left as it is.
        if (!m_canvas) {
            CreateCanvas(frame);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(m_canvas, 1, wxEXPAND);
            frame->SetSizer(sizer);
        }
        // GetClientSize reads the canvas, so the canvas must have its real size before
        // OnInitialUpdate runs. The frame is shown last, with the first layout done.
        frame->Layout();
    }
    OnInitialUpdate();
    if (GetFrame())
        GetFrame()->Show(true);
    return true;
}

CDrawCanvas* CDrawView::CreateCanvas(wxWindow* parent)
{
    // A second call returns the existing canvas and ignores the parent it is given.
    if (!m_canvas)
        m_canvas = new CDrawCanvas(parent, this);
    return m_canvas;
}

void CDrawView::OnChangeFilename()
{
    if (auto* frame = dynamic_cast<IDrawViewFrame*>(GetFrame()))
        frame->UpdateFrameTitle();
    else
        wxView::OnChangeFilename();
}

bool CDrawView::OnClose(bool deleteWindow)
{
    // The base class can refuse the close, so nothing is taken down before it agrees.
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    // Clearing the pointer turns later calls from the model into no-ops, while the window itself
    // goes with its frame.
    if (m_canvas) {
        m_canvas->DetachView();
        m_canvas = nullptr;
    }
    // The framework's document frames go with their view; a plain frame is the view's own.
    const bool docFrame = dynamic_cast<wxDocMDIChildFrame*>(GetFrame()) || dynamic_cast<wxDocChildFrame*>(GetFrame());
    if (deleteWindow && GetFrame() && !docFrame) {
        GetFrame()->Destroy();
        // The view forgets the frame at once, so that later calls of GetFrame don't reach a window
        // on its way out.
        SetFrame(nullptr);
    }
    return true;
}

void CDrawView::OnDraw(wxDC*)
{
    // Painting goes through the canvas and CDC (PaintWindow); wx's own drawing path is unused.
}

void CDrawView::PaintWindow(CDC* dc)
{
    // A paint event can come when no drawing is attached; the model's painting is then skipped.
    if (!GetDrawDoc())
        return;
    OnPrepareDC(dc);
    CDrawViewModel::OnDraw(dc);
}

// The framework's sender and hint are dropped: each update from that side refreshes everything.
void CDrawView::OnUpdate(wxView*, wxObject*) { CDrawViewModel::OnUpdate(nullptr, HINT_UPDATE_ALL, nullptr); }

void CDrawView::OnActivateView(bool activate, wxView*, wxView*)
{
    CDrawViewModel::OnActivateView(activate ? TRUE : FALSE);
    DrawViewHost().OnDrawViewActivated(this, activate);
}

void CDrawView::OnWindowSize()
{
    // The guard is set by OnLayoutChanged while it changes the virtual size, and keeps the
    // resulting size event from starting a nested layout.
    if (!m_inLayout)
        CDrawViewModel::OnSize();
}

void CDrawView::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bActive)
        return;
    // The tool sees the move first, so the position text and the ruler marks follow whatever it
    // did.
    OnToolMouseMove(flags, point);
    DrawViewHost().ShowMousePosition(GetPositionText(point));
    if (auto* frame = dynamic_cast<IDrawViewFrame*>(GetFrame()))
        frame->TrackRulerMouse(point);
}

CSize CDrawView::GetClientSize() const
{
    // Without a canvas the size is empty, and callers have to cope with 0 by 0.
    if (!m_canvas)
        return CSize(0, 0);
    const wxSize size = m_canvas->GetClientSize();
    return CSize(size.x, size.y);
}

CPoint CDrawView::GetScrollPosition() const
{
    if (!m_canvas)
        return CPoint(0, 0);
    const wxPoint p = m_canvas->GetScrollPixels();
    return CPoint(p.x, p.y);
}

void CDrawView::InvalidateWindow(const RECT* rect, BOOL erase)
{
    if (!m_canvas)
        return;
    if (rect) {
        // RECT holds edges and wxRect holds sizes: left 10 and right 30 become x 10 and width 20.
        // A null rect stands for the whole window.
        const wxRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        m_canvas->RefreshRect(r, erase != FALSE);
    } else {
        m_canvas->Refresh(erase != FALSE);
    }
}

void CDrawView::OnLayoutChanged(SIZE scrollSize, int zoomPercent)
{
    if (!m_canvas)
        return;
    // A new virtual size can add or remove scroll bars, which sizes the window again; that
    // size must not start another layout from inside this one.
    m_inLayout = true;
    m_canvas->SetVirtualSize(scrollSize.cx, scrollSize.cy);
    m_inLayout = false;
    if (auto* frame = dynamic_cast<IDrawViewFrame*>(GetFrame())) {
        frame->SetZoomPercent(zoomPercent);
        frame->UpdateRulers();
    }
}

void CDrawView::ShowRulers(BOOL show)
{
    if (auto* frame = dynamic_cast<IDrawViewFrame*>(GetFrame()))
        frame->ShowRulers(show != FALSE);
}

void CDrawView::OnPaletteMode(int mode) { DrawViewHost().SetPropertyPaletteMode(mode); }

BOOL CDrawView::GetPrinterOffset(POINT* offset) const { return DrawViewHost().GetPrinterOffset(offset); }

void CDrawView::RefreshThumbnail() { DrawViewHost().RefreshThumbnail(GetDrawDoc()); }

void CDrawView::FocusView()
{
    if (m_canvas)
        m_canvas->SetFocus();
}

void CDrawView::OnCommand(wxCommandEvent& event)
{
    const int id = ProgramCommand(event.GetId());
    // Page commands are tested first and give their page index, 0 or more; a negative result means
    // that the id belongs to the switch below.
    if (const int page = PageOfCommand(id); page >= 0) {
        OnGotoPage(page);
        return;
    }
    switch (id) {
    case ID_ZOOM_ACTUAL: OnZoomActual(); break;
    case ID_ZOOM_FIT: OnZoomFit(); break;
    case ID_ZOOM_IN: OnZoomIn(); break;
    case ID_ZOOM_OUT: OnZoomOut(); break;
    case ID_VIEW_SPREAD: OnToggleSpread(); break;
    case ID_VIEW_GUIDE_LINES: OnToggleGuideLines(); break;
    case ID_VIEW_FILL_DISC_HOLE: OnToggleFillDiscHole(); break;
    case ID_VIEW_GRID: OnToggleGrid(); break;
    // An id that falls inside a range of the event table but has no case is passed on to the next
    // handler.
    default: event.Skip(); break;
    }
}

void CDrawView::UpdateWindowNow()
{
    if (m_canvas)
        m_canvas->Update();
}

void CDrawView::OnCaptureChanged(BOOL captured)
{
    if (!m_canvas)
        return;
    // The model may report the same state twice, or a release after the system has already taken
    // the capture. The toolkit asserts on releasing a capture the window doesn't hold, so its real
    // state is asked each time.
    if (captured && !m_canvas->HasCapture())
        m_canvas->CaptureMouse();
    else if (!captured && m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
}

void CDrawView::SetToolCursor(CursorId cursor)
{
    if (!m_canvas)
        return;
    wxStockCursor stock = wxCURSOR_ARROW;
    switch (cursor) {
    case CursorId::Arrow: stock = wxCURSOR_ARROW; break;
    case CursorId::SizeNS: stock = wxCURSOR_SIZENS; break;
    case CursorId::SizeNESW: stock = wxCURSOR_SIZENESW; break;
    case CursorId::SizeWE: stock = wxCURSOR_SIZEWE; break;
    case CursorId::SizeNWSE: stock = wxCURSOR_SIZENWSE; break;
    case CursorId::SizeAll: stock = wxCURSOR_SIZING; break;
    case CursorId::IBeam: stock = wxCURSOR_IBEAM; break;
    // The toolkit has no stock cursor for rotation; the hand stands in for it.
    case CursorId::Rotate: stock = wxCURSOR_HAND; break;
    }
    m_canvas->SetCursor(wxCursor(stock));
}

void CDrawView::SetResourceCursor(int cursorId)
{
    if (!m_canvas)
        return;
    const wxCursor cursor = DrawViewHost().LoadCursor(cursorId);
    // A cursor the host can't supply is replaced by the cross, so a tool never works with an
    // invalid one.
    m_canvas->SetCursor(cursor.IsOk() ? cursor : wxCursor(wxCURSOR_CROSS));
}

// The result tells the canvas whether the key was used. False makes it skip the event, and only
// then does the toolkit go on to produce the character event that OnWindowChar receives, so typed
// letters must come out false here.
bool CDrawView::OnWindowKeyDown(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        OnCancelCommand();
        return true;
    }
    int vk = 0;
    switch (key) {
    case WXK_PAGEUP: vk = 33; break;
    case WXK_PAGEDOWN: vk = 34; break;
    case WXK_END: vk = VK_END; break;
    case WXK_HOME: vk = VK_HOME; break;
    case WXK_LEFT: vk = VK_LEFT; break;
    case WXK_UP: vk = VK_UP; break;
    case WXK_RIGHT: vk = VK_RIGHT; break;
    case WXK_DOWN: vk = VK_DOWN; break;
    case WXK_DELETE: vk = VK_DELETE; break;
    default: return false;
    }
    UINT modifiers = 0;
    if (event.ShiftDown())
        modifiers |= KEYMOD_SHIFT;
    if (event.ControlDown())
        modifiers |= KEYMOD_CTRL;
    // A key in the table still goes its normal way when the model has no use for it.
    return OnKeyDown(vk, modifiers) != FALSE;
}

bool CDrawView::OnWindowChar(const wxKeyEvent& event)
{
    // Combinations with Ctrl or Alt are commands, not text, and are left to others.
    if (event.ControlDown() || event.AltDown())
        return false;
    char32_t c = 0;
    // Backspace and both Enter keys get their control codes by hand; a key without a character
    // becomes 0.
    switch (event.GetKeyCode()) {
    case WXK_BACK: c = 8; break;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: c = 13; break;
    default: c = event.GetUnicodeKey() == WXK_NONE ? 0 : static_cast<char32_t>(event.GetUnicodeKey()); break;
    }
    const int code = TypedCharCode(c);
    if (code < 0) {
        // A character the text cannot keep is dropped, yet stays the text's key while a text
        // is edited; a key that is no character goes its way.
        return c >= 32 && m_pTextObj && m_pTextObj->IsEditingContent();
    }
    return OnChar(code) != FALSE;
}

void CDrawView::BindToolCommands()
{
    // One pair of handlers serves each row of the table, so a tool added there gets its command
    // and its menu state without a change here.
    for (const ToolCommand& row : ToolCommands()) {
        Bind(wxEVT_MENU, &CDrawView::OnToolKindCommand, this, WxCommand(row.commandId));
        Bind(wxEVT_UPDATE_UI, &CDrawView::OnUpdateToolKind, this, WxCommand(row.commandId));
    }
}

void CDrawView::OnToolKindCommand(wxCommandEvent& event) { OnToolCommand(ProgramCommand(event.GetId())); }

void CDrawView::OnUpdateToolKind(wxUpdateUIEvent& event)
{
    const ToolCommand* row = FindToolCommand(ProgramCommand(event.GetId()));
    // The spread view disables all tools. Outside it only the scan tool has a further condition,
    // that scanning is possible; an id without a row stays enabled but unchecked.
    event.Enable(!m_bSpread && (!row || row->kind != TOOL_TWAIN || ToolDialogs().CanScan()));
    event.Check(row && g_nCurrentTool == row->kind);
}

void CDrawView::OnEditCommand(wxCommandEvent& event)
{
    // The id stays untranslated here because undo and redo use the toolkit's own ids; the
    // program's commands are compared through WxCommand instead.
    const int id = event.GetId();
    if (id == wxID_UNDO) {
        OnEditUndo();
    } else if (id == wxID_REDO) {
        OnEditRedo();
    } else if (id == WxCommand(ID_EDIT_HISTORY)) {
        CUndoHistoryDlg dialog(GetFrame());
        OnEditHistory(dialog);
    } else if (id == WxCommand(ID_CHOOSE_PAPER)) {
        OnChoosePaper();
    } else if (id == WxCommand(ID_EDIT_PROPERTIES)) {
        OnEditProperties();
    }
}

namespace {

wxString MenuText(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }

// The undo and redo items name the step they would take.
void UpdateHistoryItem(wxUpdateUIEvent& event, bool enabled, const std::string& text, const char* accelerator)
{
    event.Enable(enabled);
    // SetText replaces the whole label, so the shortcut after the tab has to be added each time or
    // the item would lose it.
    event.SetText(MenuText(text) + accelerator);
}

} // namespace

void CDrawView::OnUpdateUndo(wxUpdateUIEvent& event)
{
    const bool enabled = !m_bSpread && GetUndo().CanUndo();
    std::string text;
    if (enabled)
        GetUndo().GetUndoText(text);
    // The step's name is asked for only when there is a step to undo; otherwise the plain label is
    // shown, disabled.
    UpdateHistoryItem(event, enabled, enabled ? text : LoadResString(IDS_UNDO_PLAIN), "\tCtrl+Z");
}

void CDrawView::OnUpdateRedo(wxUpdateUIEvent& event)
{
    const bool enabled = !m_bSpread && GetUndo().CanRedo();
    std::string text;
    if (enabled)
        GetUndo().GetRedoText(text);
    UpdateHistoryItem(event, enabled, enabled ? text : LoadResString(IDS_REDO_PLAIN), "\tCtrl+Y");
}

void CDrawView::OnUpdateProperties(wxUpdateUIEvent& event)
{
    // The properties belong to a single object: with none or two selected, or with a drawing tool
    // active, the command is off.
    event.Enable(!m_bSpread && GetSelection().GetCount() == 1 && g_nCurrentTool == TOOL_SELECT);
}

void CDrawView::OnUpdateHistory(wxUpdateUIEvent& event) { event.Enable(!m_bSpread && GetUndo().CanUndo()); }
