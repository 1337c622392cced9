/*
 * Shows the sheets of a drawing inside the main frame, with paging, zooming and printing from
 * there. Start puts the panel in the desk's place, and ClosePreview brings the desk back and
 * destroys the panel. In between, a change of page, zoom or option ends in a repaint of the
 * canvas, where PaintSheet draws the current sheet through a fresh CSheetPrinter. The page count
 * comes from the same kind of printer over the same view and set, so both follow the options at
 * once. The drawing may be closed meanwhile, which is why painting and printing first ask
 * DrawingOpen.
 */
#include "print/page_preview.h"

#include "app/core/app_settings.h"
#include "document/draw_doc.h"
#include "platform/gdi/dc.h"
#include "platform/print/printer_dc.h"
#include "print/calibration_dialog.h"
#include "print/core/sheet_printer.h"
#include "print/print_host.h"
#include "print/print_options_bar.h"
#include "print/print_options_dialog.h"
#include "print/print_text.h"
#include "print/view_print.h"
#include "resources/print_ids.h"
#include "view/core/open_doc_set.h"
#include "view/draw_view.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace {

// Set by the constructor; ClosePreview and the destructor clear it only if it still points to
// their own window, so an old preview cannot wipe out a newer one.
CPagePreviewView* g_preview = nullptr;

constexpr int kPageMargin = 16;

} // namespace

CPagePreviewView* CPagePreviewView::Current() { return g_preview; }

bool CPagePreviewView::Start(CDrawView& view)
{
    IPrintHost* host = GetPrintHost();
    if (!host || !host->GetMainFrame())
        return false;
    // An open preview is closed first, so that it gives the desk back before the new one takes its
    // place.
    if (g_preview)
        g_preview->ClosePreview();
    wxFrame* main = host->GetMainFrame();
    auto* preview = new CPagePreviewView(main, view, host->GetOpenDocSet());
    // A null bar means that its template did not load. The desk has not been touched yet, and the
    // destructor takes the failed panel out of g_preview.
    if (!preview->m_bar) {
        preview->Destroy();
        return false;
    }
    // The preview takes the desk's place in the main frame until it closes, and the palettes and
    // the strip make room for it: in the desk's own sizer, where the desk's room is; the frame's
    // outer sizer would share the height between the preview and the palettes' row.
    wxWindow* desk = host->GetDesk();
    wxSizer* sizer = desk && desk->GetContainingSizer() ? desk->GetContainingSizer() : main->GetSizer();
    host->SetPreviewMode(true);
    if (desk)
        desk->Hide();
    // The preview goes in just before the desk's entry: with the desk at index 2, it takes 2 and
    // the hidden desk moves to 3. A desk that is not found in this sizer puts the preview at the
    // front.
    if (sizer) {
        size_t at = 0;
        while (at < sizer->GetItemCount() && sizer->GetItem(at)->GetWindow() != desk)
            ++at;
        sizer->Insert(at < sizer->GetItemCount() ? at : 0, preview, 1, wxEXPAND);
    }
    main->Layout();
    preview->m_canvas->SetFocus();
    return true;
}

// The set is made ready before any control exists (recipients for a drawing with merge fields,
// test printing off, this drawing as the reference), because the options bar built further down
// reads its rows and values from the set.
CPagePreviewView::CPagePreviewView(wxWindow* parent, CDrawView& view, COpenDocSet& set)
    : wxPanel(parent, wxID_ANY), m_view(view), m_set(set)
{
    g_preview = this;
    CDrawDoc* doc = view.GetDrawDoc();
    m_doc = doc;
    BOOL recipient = FALSE, sender = FALSE;
    if (doc && GetDocumentFieldUse(*doc, recipient, sender))
        m_set.BeginRecipients();
    m_set.m_bTestPrint = FALSE;
    m_set.SetReference(doc, TRUE);

    auto* column = new wxBoxSizer(wxVERTICAL);
    wxPanel* tools = wxXmlResource::Get()->LoadPanel(this, wxString::Format("%d", IDD_PREVIEW_TOOLBAR));
    if (tools) {
        column->Add(tools, 0, wxEXPAND);
        m_pageLine = dynamic_cast<wxStaticText*>(tools->FindWindow(XRCID("preview_page")));
        tools->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); }, XRCID("preview_print"));
        tools->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTestPrint(); }, XRCID("preview_test_print"));
        tools->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalibration(); }, XRCID("preview_calibration"));
        tools->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToPage(m_nPage - 1); }, XRCID("preview_prev"));
        tools->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToPage(m_nPage + 1); }, XRCID("preview_next"));
        // The close is postponed because it destroys the panel, and with it the button whose
        // handler is still running.
        tools->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CallAfter([this] { ClosePreview(); }); }, wxID_CLOSE);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int compatible = m_set.CountCompatible();
    m_bar = new CDlgBarPrint;
    // A bar that fails to load is deleted by hand and leaves m_bar null, which Start takes as
    // failure.
    if (!m_bar->Create(this, compatible < 2 ? IDD_PRINT_BAR_ONE : IDD_PRINT_BAR, &m_set, [this] { OnOptionsChanged(); })) {
        delete m_bar;
        m_bar = nullptr;
    } else {
        row->Add(m_bar, 0, wxEXPAND | wxRIGHT, 2);
    }
    // The fitted size depends on the whole window, so a resize repaints all of it; wxWANTS_CHARS
    // lets the arrow keys and Escape reach the canvas.
    m_canvas = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_canvas->Bind(wxEVT_PAINT, &CPagePreviewView::PaintSheet, this);
    m_canvas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_PAGEDOWN || e.GetKeyCode() == WXK_RIGHT)
            GoToPage(m_nPage + 1);
        else if (e.GetKeyCode() == WXK_PAGEUP || e.GetKeyCode() == WXK_LEFT)
            GoToPage(m_nPage - 1);
        else if (e.GetKeyCode() == WXK_ESCAPE)
            CallAfter([this] { ClosePreview(); });
        else
            e.Skip();
    });
    // A quick second press comes as a double click: it counts as a press of its own.
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK})
        m_canvas->Bind(type, [this](wxMouseEvent& e) { ZoomAt(e.GetPosition()); });
    m_canvas->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        if (!m_nZoom)
            return;
        // Each wheel event moves the sheet by 60 pixels, however large its rotation. The offset
        // may run out of range here, as PaintSheet holds it in range before using it.
        m_scroll.y -= e.GetWheelRotation() > 0 ? 60 : -60;
        m_canvas->Refresh();
    });
    row->Add(m_canvas, 1, wxEXPAND);
    column->Add(row, 1, wxEXPAND);
    SetSizer(column);
    UpdatePageLine();
}

CPagePreviewView::~CPagePreviewView()
{
    if (g_preview == this)
        g_preview = nullptr;
}

// m_doc serves only as a key to look up here and is not dereferenced, since the drawing may be
// gone. The close is posted because the caller, such as a paint handler, is still using this
// window.
bool CPagePreviewView::DrawingOpen()
{
    if (m_set.IndexOf(m_doc) >= 0)
        return true;
    if (!m_closing)
        CallAfter([this] { ClosePreview(); });
    return false;
}

int CPagePreviewView::GetPageCount() const
{
    // With the drawing closed, its view must not be used either; 1 keeps the range valid for the
    // clamp in GoToPage.
    if (m_set.IndexOf(m_doc) < 0)
        return 1;
    CSheetPrinter printer(m_view, m_set);
    return printer.GetPrintSheetCount();
}

void CPagePreviewView::GoToPage(int page)
{
    // The buttons and keys ask for the neighbouring sheet unchecked: going back from sheet 1 asks
    // for 0 and stays at 1.
    m_nPage = std::clamp(page, 1, GetPageCount());
    UpdatePageLine();
    m_canvas->Refresh();
}

// The step runs 0, 1, 2 and back to 0, and each step up doubles the size, hence the factor of 2.
// Say the sheet lies at x 100, is 400 wide and is clicked at 300: fx is 0.5 and the scroll 0.5 *
// 400 * 2 - 300 = 100. The new sheet starts at -100, and its middle, 400 further on, is again at
// 300. PaintSheet may still shift this at the sheet's edges.
void CPagePreviewView::ZoomAt(wxPoint point)
{
    const wxRect before = m_sheetRect;
    m_nZoom = (m_nZoom + 1) % 3;
    if (!m_nZoom || before.IsEmpty()) {
        m_scroll = wxPoint(0, 0);
    } else {
        // The point of the sheet under the click stays under it.
        const double fx = static_cast<double>(point.x - before.x) / before.width;
        const double fy = static_cast<double>(point.y - before.y) / before.height;
        const int factor = 2;
        m_scroll.x = static_cast<int>(fx * before.width * factor) - point.x;
        m_scroll.y = static_cast<int>(fy * before.height * factor) - point.y;
    }
    m_canvas->Refresh();
}

void CPagePreviewView::OnOptionsChanged()
{
    // Fewer copies can leave the current page past the last sheet, so it is held to the new count
    // before anything is shown.
    m_nPage = std::clamp(m_nPage, 1, GetPageCount());
    UpdatePageLine();
    m_canvas->Refresh();
}

void CPagePreviewView::UpdatePageLine()
{
    if (!m_pageLine)
        return;
    wxString line = FillFormat(IDS_PREVIEW_SHEET, wxString::Format("%d", m_nPage));
    m_pageLine->SetLabel(FillFormat(line, wxString::Format("%d", GetPageCount())));
    m_pageLine->GetParent()->Layout();
}

void CPagePreviewView::ClosePreview(bool cleanUp)
{
    if (m_closing)
        return;
    // Set before anything else: a second call then returns at once, and DrawingOpen posts no
    // further close.
    m_closing = true;
    if (g_preview == this)
        g_preview = nullptr;
    IPrintHost* host = GetPrintHost();
    if (cleanUp)
        m_set.EndRecipients();
    if (host) {
        if (wxWindow* desk = host->GetDesk())
            desk->Show();
        if (wxFrame* main = host->GetMainFrame()) {
            // The panel leaves the sizer before the layout, so that the desk gets the whole room
            // back.
            if (wxSizer* sizer = GetContainingSizer())
                sizer->Detach(this);
            host->SetPreviewMode(false);
            main->Layout();
            main->SetStatusText(PrintString(IDS_PREVIEW_IDLE));
            main->Refresh();
        }
    }
    Hide();
    Destroy();
}

void CPagePreviewView::OnPrint()
{
    // The preview goes first: the job's message pumping must never run inside this handler
    // while its window is being destroyed.
    if (!DrawingOpen())
        return;
    m_set.m_bTestPrint = FALSE;
    // View and frame are kept in locals because ClosePreview ends in Destroy, after which no
    // member may be used. The print is posted to the main frame, which outlives this panel.
    CDrawView* view = &m_view;
    wxFrame* main = GetPrintHost() ? GetPrintHost()->GetMainFrame() : nullptr;
    ClosePreview(false);
    if (main)
        main->CallAfter([view] { OnFilePrint(*view); });
}

void CPagePreviewView::OnTestPrint()
{
    if (!DrawingOpen() || !RunPrintOptionsDialog(this, m_set))
        return;
    // The flag is set only once the options are confirmed, and the next preview's constructor
    // clears it again.
    m_set.m_bTestPrint = TRUE;
    CDrawView* view = &m_view;
    wxFrame* main = GetPrintHost() ? GetPrintHost()->GetMainFrame() : nullptr;
    ClosePreview(false);
    if (main)
        main->CallAfter([view] { OnFilePrint(*view); });
}

void CPagePreviewView::OnCalibration()
{
    CDlgCalibration dialog;
    dialog.DoModal(nullptr);
    // PaintSheet reads the printer corrections on every paint, so a repaint is enough to show new
    // ones.
    m_canvas->Refresh();
}

void CPagePreviewView::PaintSheet(wxPaintEvent&)
{
    // The paint DC is made before any return, because wxWidgets needs one in every paint handler,
    // even when nothing is drawn.
    wxPaintDC paint(m_canvas);
    if (!DrawingOpen())
        return;
    const wxSize client = m_canvas->GetClientSize();
    CDrawDoc* doc = m_view.GetDrawDoc();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(paint));
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    CDC dc;
    // From here on, every way out calls DetachCairo, since the cairo context belongs to gc.
    if (!doc || !cr || !dc.AttachCairo(cr, client.x, client.y))
        return;
    dc.SetSmoothing(true);
    const RECT all{0, 0, client.x, client.y};
    dc.FillSolidRect(&all, RGB(128, 128, 128));

    // The sheet as it is printed, fitted into the window.
    const CPapier& paper = doc->GetPaper();
    // A paper size of 2100 by 2970 becomes 827 by 1169, as MulDiv rounds to the nearest whole
    // number.
    int sheetW = MulDiv(paper.taillex, 100, 254), sheetH = MulDiv(paper.tailley, 100, 254);
    if (doc->m_bLandscape)
        std::swap(sheetW, sheetH);
    if (sheetW <= 0 || sheetH <= 0) {
        dc.DetachCairo();
        return;
    }
    // The tighter side decides: in a window of 832 by 1032, an 827 by 1169 sheet gets the smaller
    // of 800/827 and 1000/1169, about 0.855. A window narrower than both margins gives a negative
    // scale, and the lower limit of 1 below keeps the size usable.
    const double fit = std::min((client.x - 2.0 * kPageMargin) / sheetW, (client.y - 2.0 * kPageMargin) / sheetH);
    const double scale = fit * (1 << m_nZoom);
    const int w = std::max(1, static_cast<int>(sheetW * scale)), h = std::max(1, static_cast<int>(sheetH * scale));
    // A sheet larger than the window scrolls, held so that it never leaves the window empty.
    if (w > client.x)
        m_scroll.x = std::clamp(m_scroll.x, 0, w - client.x);
    if (h > client.y)
        m_scroll.y = std::clamp(m_scroll.y, 0, h - client.y);
    const int x = w > client.x ? -m_scroll.x : (client.x - w) / 2;
    const int y = h > client.y ? -m_scroll.y : (client.y - h) / 2;
    // Kept for ZoomAt, which needs to know where the sheet lay when it was clicked.
    m_sheetRect = wxRect(x, y, w, h);
    const RECT shadow{x + 4, y + 4, x + w + 4, y + h + 4};
    dc.FillSolidRect(&shadow, RGB(64, 64, 64));
    const RECT page{x, y, x + w, y + h};
    dc.FillSolidRect(&page, RGB(255, 255, 255));
    dc.IntersectClipRect(&page);

    // As on the printer, the DC's origin is the printable corner of the sheet.
    CSheetPrinter printer(m_view, m_set);
    printer.m_nCorrectionCx = PrinterCorrectionCx;
    printer.m_nCorrectionCy = PrinterCorrectionCy;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(sheetW, sheetH);
    dc.SetViewportExt(w, h);
    // CalibrationOffset takes the unprintable corner off the slot positions; moving the origin in
    // by the same distance makes up for it, so the slots appear where they fall on the paper.
    dc.SetViewportOrg(x + static_cast<int>(printer.m_printerOffset.x * scale),
                      y + static_cast<int>(printer.m_printerOffset.y * scale));
    printer.PrintSheet(&dc, m_nPage, TRUE, nullptr);
    dc.DetachCairo();
}
