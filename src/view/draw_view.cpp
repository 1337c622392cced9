#include "view/draw_view.h"

#include "platform/gdi/dc.h"
#include "resources/command_ids.h"
#include "resources/view_ids.h"
#include "view/draw_canvas.h"
#include "view/draw_document_source.h"
#include "view/draw_view_host.h"

#include <wx/dcscreen.h>
#include <wx/docmdi.h>
#include <wx/frame.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CDrawView, wxView);

wxBEGIN_EVENT_TABLE(CDrawView, wxView)
    EVT_MENU(WxCommand(ID_VIEW_GRID), CDrawView::OnCommand)
    EVT_MENU_RANGE(WxCommand(ID_ZOOM_ACTUAL), WxCommand(ID_ZOOM_OUT), CDrawView::OnCommand)
    EVT_MENU_RANGE(WxCommand(ID_PAGE_1), WxCommand(ID_PAGE_4), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_PAGE_5), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_PAGE_6), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_VIEW_GUIDE_LINES), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_VIEW_SPREAD), CDrawView::OnCommand)
    EVT_MENU(WxCommand(ID_VIEW_FILL_DISC_HOLE), CDrawView::OnCommand)
wxEND_EVENT_TABLE()

CDrawView::CDrawView()
{
    const wxSize ppi = ScreenPixelsPerInch();
    m_nPixelsPerInchX = ppi.x;
    m_nPixelsPerInchY = ppi.y;
}

CDrawView::~CDrawView()
{
    if (m_canvas)
        m_canvas->DetachView();
}

wxSize CDrawView::ScreenPixelsPerInch()
{
    const wxSize ppi = wxScreenDC().GetPPI();
    return wxSize(ppi.x > 0 ? ppi.x : 96, ppi.y > 0 ? ppi.y : 96);
}

bool CDrawView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    auto* source = dynamic_cast<IDrawDocumentSource*>(doc);
    if (!source)
        return false;
    AttachDocument(&source->Doc());
    if (!DrawViewHost().CreateViewFrame(doc, this))
        return false;
    if (wxWindow* frame = GetFrame()) {
        if (!m_canvas) {
            CreateCanvas(frame);
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(m_canvas, 1, wxEXPAND);
            frame->SetSizer(sizer);
        }
        frame->Layout();
    }
    OnInitialUpdate();
    if (GetFrame())
        GetFrame()->Show(true);
    return true;
}

CDrawCanvas* CDrawView::CreateCanvas(wxWindow* parent)
{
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
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    if (m_canvas) {
        m_canvas->DetachView();
        m_canvas = nullptr;
    }
    // The framework's document frames go with their view; a plain frame is the view's own.
    const bool docFrame = dynamic_cast<wxDocMDIChildFrame*>(GetFrame()) || dynamic_cast<wxDocChildFrame*>(GetFrame());
    if (deleteWindow && GetFrame() && !docFrame) {
        GetFrame()->Destroy();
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
    if (!GetDrawDoc())
        return;
    OnPrepareDC(dc);
    CDrawViewModel::OnDraw(dc);
}

void CDrawView::OnUpdate(wxView*, wxObject*) { CDrawViewModel::OnUpdate(nullptr, HINT_UPDATE_ALL, nullptr); }

void CDrawView::OnActivateView(bool activate, wxView*, wxView*)
{
    CDrawViewModel::OnActivateView(activate ? TRUE : FALSE);
    DrawViewHost().OnDrawViewActivated(this, activate);
}

void CDrawView::OnWindowSize()
{
    if (!m_inLayout)
        CDrawViewModel::OnSize();
}

void CDrawView::OnLeftButtonDown(CPoint point)
{
    if (!m_bActive || m_bSpread)
        return;
    POINT p = point;
    ClientToDocPoint(p, FALSE);
    Select(ObjectAt(p));
}

void CDrawView::OnMouseMove(CPoint point)
{
    if (m_bActive)
        DrawViewHost().ShowMousePosition(GetPositionText(point));
}

CSize CDrawView::GetClientSize() const
{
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
    if (auto* frame = dynamic_cast<IDrawViewFrame*>(GetFrame()))
        frame->SetZoomPercent(zoomPercent);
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
    default: event.Skip(); break;
    }
}
