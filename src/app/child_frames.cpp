/*
 * Builds the child windows of the main frame: the drawing frame, with rulers around a splitter
 * that holds the canvas, and the browser frames. The Make functions at the end create them under
 * the main frame. Each frame loads its menu bar first and then joins its File menu to the recent
 * files, which its destructor undoes. A browser frame also keeps a pointer in the application up
 * to date, so that the application can tell whether it exists.
 */
#include "app/child_frames.h"
#include "app/library_windows.h"

#include "app/command_ids.h"
#include "app/core/frame_rules.h"
#include "app/core/open_rules.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/shell_views.h"
#include "view/draw_canvas.h"
#include "view/guide_ruler_window.h"
#include "view/drawing_menus.h"
#include "view/edit_menus.h"
#include "view/image_operation_menus.h"
#include "app/wx_resources.h"
#include "app/wx_text.h"
#include "resources/app_ids.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

namespace {

// Indents the horizontal ruler on the left, leaving the corner above the vertical ruler free.
constexpr int kRulerThickness = 18;

// Never null: when the resource is missing an empty bar takes its place, so callers can add menus
// to it without a test.
wxMenuBar* MenuOf(unsigned id)
{
    wxMenuBar* bar = LoadMenuBarResource(id);
    return bar ? bar : new wxMenuBar;
}

// The recent files are listed in the File menu of every frame's menu bar while it lives.
wxMenu* FileMenu(wxFrame* frame)
{
    wxMenuBar* bar = frame->GetMenuBar();
    return bar && bar->GetMenuCount() > 0 ? bar->GetMenu(0) : nullptr;
}

// The first call makes the history keep this menu up to date from now on; the second puts in the
// files already known. An empty menu bar or a missing document manager leaves nothing to do.
void ListRecentFiles(wxFrame* frame)
{
    wxDocManager* manager = TheApp().GetDocManager();
    if (wxMenu* file = FileMenu(frame); manager && file) {
        manager->FileHistoryUseMenu(file);
        manager->FileHistoryAddFilesToMenu(file);
    }
}

// The history holds a plain pointer to the menu, so it must be told before the frame destroys its
// menu bar.
void UnlistRecentFiles(wxFrame* frame)
{
    wxDocManager* manager = TheApp().GetDocManager();
    if (wxMenu* file = FileMenu(frame); manager && file)
        manager->FileHistoryRemoveMenu(file);
}

} // namespace

wxBEGIN_EVENT_TABLE(CSplitFrame, wxDocMDIChildFrame)
    EVT_MENU(WxCommand(ID_TOGGLE_RULERS), CSplitFrame::OnToggleRulers)
    EVT_UPDATE_UI(WxCommand(ID_TOGGLE_RULERS), CSplitFrame::OnUpdateToggleRulers)
    EVT_ACTIVATE(CSplitFrame::OnActivate)
wxEND_EVENT_TABLE()

CSplitFrame::CSplitFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, doc->GetUserReadableName())
{
    wxMenuBar* bar = MenuOf(IDR_DRAWTYPE);
    AddDrawingMenus(bar);
    AddImageOperationMenus(bar);
    AddLibraryMenu(bar);
    SetMenuBar(bar);
    BindLibraryCommands(this);
    // Must follow SetMenuBar, because the File menu is looked up through the frame's own bar.
    ListRecentFiles(this);
    if (!CreateClient())
        wxLogDebug("drawing frame without its rulers");
    OnUpdateFrameTitle();
}

bool CSplitFrame::CreateClient()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // The rulers get a way to look the view up, not a pointer to it, so they see the frame's
    // current view, or null, at each use.
    const auto view = [this] { return dynamic_cast<CDrawView*>(GetView()); };
    m_horizontalRuler = new CGuideRulerWindow(this, true, view);
    m_verticalRuler = new CGuideRulerWindow(this, false, view);
    m_splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    // A minimum above zero keeps the user from dragging the sash to the edge and so removing a
    // pane.
    m_splitter->SetMinimumPaneSize(10);
    if (auto* drawView = dynamic_cast<CDrawView*>(GetView())) {
        // The canvas must be a child of the splitter, and starts as its single pane. Without a
        // drawing view the splitter stays empty.
        m_splitter->Initialize(drawView->CreateCanvas(m_splitter));
    }
    // The palettes choose the tool kinds and the pages; without them they are chosen here.
    CMainFrame* main = TheApp().GetMainFrame();
    if (main && !main->HasFlashBars()) {
        top->Add(MakeToolKindBar(this), 0, wxEXPAND);
        top->Add(MakePageBar(this), 0, wxEXPAND);
    }
    // The sizer's order is the order on screen: the horizontal ruler above, then the vertical
    // ruler beside the splitter. Only the splitter's row and the splitter in it have proportion 1,
    // so they take the space left over.
    top->Add(m_horizontalRuler, 0, wxEXPAND | wxLEFT, kRulerThickness);
    middle->Add(m_verticalRuler, 0, wxEXPAND);
    middle->Add(m_splitter, 1, wxEXPAND);
    top->Add(middle, 1, wxEXPAND);
    // The bar of the classic tool bars, only when the palettes could not be made.
    if (main && !main->HasFlashBars()) {
        m_dialogBar = wxXmlResource::Get()->LoadPanel(this, wxString::Format("%u", IDD_SPLIT_FRAME_BAR));
        if (!m_dialogBar)
            return false;
        top->Add(m_dialogBar, 0, wxEXPAND | wxTOP, 1);
    }
    SetSizer(top);
    return true;
}

// An unchanged zoom returns at once, so repeated calls do not rebuild the title.
void CSplitFrame::SetZoomPercent(int percent)
{
    if (percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    OnUpdateFrameTitle();
}

void CSplitFrame::SetWindowNumber(int n)
{
    m_windowNumber = n;
    OnUpdateFrameTitle();
}

void CSplitFrame::OnUpdateFrameTitle()
{
    wxDocument* doc = GetDocument();
    // Starts from the document's name, since the frame's present title already carries the window
    // number and zoom, which would otherwise be added again.
    const std::string title = FromWx(doc ? doc->GetUserReadableName() : GetTitle());
    const wxString text = ToWx(SplitFrameTitle(title, m_windowNumber, m_zoomPercent));
    // Setting the title only when it differs avoids needless redrawing of the caption.
    if (GetTitle() != text)
        SetTitle(text);
}

// Changes the user's own choice, which ShowRulers respects. Layout is needed because hiding a
// window does not by itself give its space to the canvas.
void CSplitFrame::OnToggleRulers(wxCommandEvent&)
{
    m_bRulersShown = !m_bRulersShown;
    m_horizontalRuler->Show(m_bRulersShown);
    m_verticalRuler->Show(m_bRulersShown);
    Layout();
    Refresh(true);
}

// Does not write m_bRulersShown, which is how the user's choice survives. If the user has hidden
// the rulers, ShowRulers(false) and then ShowRulers(true) leave them hidden.
void CSplitFrame::ShowRulers(bool show)
{
    m_horizontalRuler->Show(show && m_bRulersShown);
    m_verticalRuler->Show(show && m_bRulersShown);
    Layout();
}

void CSplitFrame::OnUpdateToggleRulers(wxUpdateUIEvent& e) { e.Check(m_bRulersShown); }

// The rulers are null until CreateClient has made them; a call before that does nothing.
void CSplitFrame::UpdateRulers()
{
    for (CGuideRulerWindow* ruler : {m_horizontalRuler, m_verticalRuler})
        if (ruler)
            ruler->UpdateFromView();
}

// Hidden rulers are passed over, as they have no mark to move.
void CSplitFrame::TrackRulerMouse(POINT canvasPoint)
{
    for (CGuideRulerWindow* ruler : {m_horizontalRuler, m_verticalRuler})
        if (ruler && ruler->IsShown())
            ruler->TrackViewMouse(wxPoint(canvasPoint.x, canvasPoint.y));
}

void CSplitFrame::OnActivate(wxActivateEvent& e)
{
    // Drawings opened in the background, from a browser or invisibly are not activated.
    if (g_nOpenMode != OPEN_INTERACTIVE)
        return;
    // Skipping passes the event on to further handlers; the return above ends it here.
    e.Skip();
}

// The registration is a reference to the caller's pointer, so that pointer must outlive the frame.
// The title id also picks the menu bar: the internet frame has its own, the others share the list
// one.
CBrowserFrame::CBrowserFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, wxFrame*& registration,
                             unsigned titleId)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, ResString(titleId)), m_registration(registration)
{
    m_registration = this;
    SetMenuBar(MenuOf(titleId == IDS_INTERNET_TITLE ? IDR_INTERNETTYPE : IDR_LISTTYPE));
    ListRecentFiles(this);
}

CSplitFrame::~CSplitFrame() { UnlistRecentFiles(this); }

CBrowserFrame::~CBrowserFrame()
{
    UnlistRecentFiles(this);
    // Clears the pointer only if it still names this frame. If a second frame has registered
    // since, its entry must stay.
    if (m_registration == this)
        m_registration = nullptr;
}

namespace {

// The common parent of the frames made below, asked for at each call because the main frame
// belongs to the application.
wxMDIParentFrame* Parent() { return TheApp().GetMainFrame(); }

} // namespace

wxDocMDIChildFrame* MakeSplitFrame(wxDocument* doc, wxView* view) { return new CSplitFrame(doc, view, Parent()); }

// This function and the next two each pass a different pointer of the application, so the kinds of
// browser frame are registered independently.
wxDocMDIChildFrame* MakeTemplateListFrame(wxDocument* doc, wxView* view)
{
    return new CBrowserFrame(doc, view, Parent(), TheApp().m_pTemplateBrowserFrame, IDS_TEMPLATES_TITLE);
}

wxDocMDIChildFrame* MakeDocTemplateListFrame(wxDocument* doc, wxView* view)
{
    return new CBrowserFrame(doc, view, Parent(), TheApp().m_pDocListFrame, IDS_DOCLIST_TITLE);
}

wxDocMDIChildFrame* MakeInternetFrame(wxDocument* doc, wxView* view)
{
    return new CBrowserFrame(doc, view, Parent(), TheApp().m_pInternetFrame, IDS_INTERNET_TITLE);
}
