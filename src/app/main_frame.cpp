#include "app/main_frame.h"

#include "app/command_ids.h"
#include "app/flash_tool_bar.h"
#include "app/format_tool_bar.h"
#include "app/background_window.h"
#include "ui/skinned_windows.h"
#include "app/wx_colour_dialog.h"
#include "platform/paths/data_paths.h"
#include "view/draw_view.h"
#include "app/core/app_settings.h"
#include "app/core/open_rules.h"
#include "platform/core/ui_services.h"
#include "app/core/frame_rules.h"
#include "app/main_app.h"
#include "app/progress_bar.h"
#include "app/scanner.h"
#include "app/splash_window.h"
#include "app/wx_resources.h"
#include "imaging/engine/progress_hooks.h"
#include "app/wx_text.h"
#include "resources/app_ids.h"
#include "view/doc_strip.h"

#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

namespace {

// The one progress bar of the run; it outlives the frames it is shown in.
CProgressBar g_progressBar;

constexpr int kPaneCount = 5;

} // namespace

CProgressBar& TheProgressBar() { return g_progressBar; }

namespace {

// The pixel engine's progress hook: a plain function, so it finds the frame through the app.
void EngineProgress(int percent)
{
    if (CMainFrame* frame = TheApp().GetMainFrame())
        frame->OnImageProgress(percent);
}

} // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocMDIParentFrame)
    EVT_CLOSE(CMainFrame::OnClose)
    EVT_DROP_FILES(CMainFrame::OnDropFiles)
    EVT_MENU(WxCommand(ID_TOGGLE_STRIP), CMainFrame::OnToggleStrip)
    EVT_UPDATE_UI(WxCommand(ID_TOGGLE_STRIP), CMainFrame::OnUpdateToggleStrip)
    EVT_MENU(WxCommand(ID_SELECT_TWAIN_SOURCE), CMainFrame::OnSelectTwainSource)
    EVT_UPDATE_UI(WxCommand(ID_SELECT_TWAIN_SOURCE), CMainFrame::OnUpdateSelectTwainSource)
    EVT_MENU(WxCommand(ID_TWAIN_ACQUIRE), CMainFrame::OnTwainAcquire)
    EVT_MENU(WxCommand(ID_TWAIN_ACQUIRE_INTO), CMainFrame::OnTwainAcquireInto)
    EVT_UPDATE_UI(WxCommand(ID_TWAIN_ACQUIRE_INTO), CMainFrame::OnUpdateTwain)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 768)),
      m_scanner(std::make_unique<CAppScanner>(this))
{
    if (wxMenuBar* menu = LoadMenuBarResource(IDR_MAINFRAME))
        SetMenuBar(menu);
    SetIcon(LoadIconResource(IDI_APPLICATION_ICON));
    DragAcceptFiles(true);
    SetProgressCallback(EngineProgress);
    m_colourDialog = std::make_unique<CWxColourDialog>(this);
    SetColourDialog(m_colourDialog.get());
    // The picture buttons of the skinned windows take their icons from the resource library.
    SetSkinIconLoader([](int id) {
        wxBitmap bitmap;
        bitmap.CopyFromIcon(LoadIconResource(static_cast<unsigned>(id)));
        return bitmap;
    });
    CSplashWindow::ShowSplashScreen(this);
}

CMainFrame::~CMainFrame()
{
    // The strip goes with the frame's children; the set must not call it afterwards.
    if (m_docStrip && TheApp().GetOpenDocSet().GetStrip() == m_docStrip)
        TheApp().GetOpenDocSet().SetStrip(nullptr);
    SetProgressCallback(nullptr);
    SetColourDialog(nullptr);
    SetSkinIconLoader(nullptr);
    g_progressBar.Clear();
    TheApp().ShutdownApp();
}

bool CMainFrame::CreateBars()
{
    wxStatusBar* status = CreateStatusBar(kPaneCount);
    if (!status)
        return false;
    const int widths[kPaneCount] = {-1, 160, 40, 40, 40};
    status->SetStatusWidths(kPaneCount, widths);
    status->SetStatusText(ResString(IDS_IDLE_MESSAGE), 0);

    // The top bar across the window, the tool palette at the left and the property palette
    // at the right of the desk, the document strip along the desk's bottom.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* desk = new wxBoxSizer(wxVERTICAL);
    if (!CreatePalettes(sizer, desk))
        return false;
    m_docStrip = new CDocToolbar(this);
    desk->Add(m_docStrip, 0, wxEXPAND);
    SetSizer(sizer);
    Layout();
    if (!g_bAlbum)
        m_docStrip->ShowStrip(false);
    TheApp().GetOpenDocSet().SetStrip(m_docStrip);
    return true;
}

bool CMainFrame::CreatePalettes(wxSizer* frameSizer, wxSizer* desk)
{
    // A palette whose movie cannot be played is not kept; the classic bars stand in for all.
    const auto make = [this](int templateId, int mode0, int mode1) -> CFlashToolBar* {
        auto* bar = new CFlashToolBar;
        if (bar->CreateBar(this, templateId, 0, mode0, mode1))
            return bar;
        bar->Destroy();
        m_bFlashBars = false;
        return nullptr;
    };
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    if ((m_topBar = make(IDD_FLASH_TOP, 10, 0)))
        frameSizer->Add(m_topBar, 0, wxEXPAND);
    frameSizer->Add(middle, 1, wxEXPAND);
    if ((m_toolPalette = make(IDD_FLASH_TOOLS, 1, 9))) {
        middle->Add(m_toolPalette, 0, wxEXPAND);
    } else {
        m_classicToolBar = wxXmlResource::Get()->LoadToolBar(this, wxString::Format("%u", IDR_TOOLBAR_CLASSIC));
        if (!m_classicToolBar)
            return false;
        SetToolBar(m_classicToolBar);
    }
    desk->Add(GetClientWindow(), 1, wxEXPAND);
    m_background = std::make_unique<CBackgroundWindow>(GetClientWindow());
    middle->Add(desk, 1, wxEXPAND);
    if ((m_propertyPalette = make(IDD_FLASH_PROPERTIES, 2, 0))) {
        middle->Add(m_propertyPalette, 0, wxEXPAND);
        if (m_bFlashBars)
            m_propertyPalette->Hide();
    } else {
        m_formatBar = new CFormatToolBar(this);
        desk->Add(m_formatBar, 0, wxEXPAND);
    }
    return true;
}

void CMainFrame::ShowBar(wxWindow* bar, bool show)
{
    if (!bar)
        return;
    if (m_inPreview) {
        std::erase(m_shownBeforePreview, bar);
        if (show)
            m_shownBeforePreview.push_back(bar);
        return;
    }
    if (bar->IsShown() != show) {
        bar->Show(show);
        Layout();
    }
}

void CMainFrame::ShowToolPalette(bool show)
{
    if (m_bFlashBars)
        ShowBar(m_toolPalette, show);
}

void CMainFrame::ShowPropertyPalette(bool show)
{
    if (m_bFlashBars)
        ShowBar(m_propertyPalette, show);
}

void CMainFrame::SetPreviewMode(bool preview)
{
    if (preview == m_inPreview)
        return;
    wxWindow* const bars[] = {m_topBar, m_toolPalette, m_propertyPalette, m_formatBar, m_classicToolBar, m_docStrip};
    if (preview) {
        m_shownBeforePreview.clear();
        for (wxWindow* bar : bars)
            if (bar && bar->IsShown()) {
                m_shownBeforePreview.push_back(bar);
                bar->Hide();
            }
        m_inPreview = true;
    } else {
        m_inPreview = false;
        for (wxWindow* bar : m_shownBeforePreview)
            bar->Show();
        m_shownBeforePreview.clear();
    }
    Layout();
}

void CMainFrame::SetPropertyPaletteMode(int mode)
{
    if (!m_bFlashBars)
        return;
    m_propertyPaletteMode = mode;
    if (m_propertyPalette)
        m_propertyPalette->m_nPendingMode = mode;
}

void CMainFrame::RequestPaletteReload()
{
    for (CFlashToolBar* bar : {m_topBar, m_toolPalette, m_propertyPalette})
        if (bar)
            bar->RequestReload();
}

void CMainFrame::ReloadSkin()
{
    g_strSkin = ValidateSkin(g_strSkin, GetDataPath(kSkinsFolder));
    RequestPaletteReload();
}

void CMainFrame::OnFlashProperty(int id, const std::string& value)
{
    wxDocManager* manager = GetDocumentManager();
    if (auto* view = manager ? dynamic_cast<CDrawView*>(manager->GetCurrentView()) : nullptr)
        view->OnFlashProperty(id, value.c_str());
}

bool CMainFrame::OnSetViewMode(bool activate, int context)
{
    const ViewModeChange change = ViewModeFor(context, activate, g_bAlbum != 0);
    if (m_bFlashBars && change.topBarMode != m_topBarMode) {
        m_topBarMode = change.topBarMode;
        if (m_topBar)
            m_topBar->m_nPendingMode = change.topBarMode;
    }
    if (change.hidePalettes) {
        ShowToolPalette(false);
        ShowPropertyPalette(false);
    }
    if (change.setStrip && m_docStrip)
        m_docStrip->ShowStrip(change.stripOpen);
    return true;
}

bool CMainFrame::OnImageProgress(int percent)
{
    const ProgressStep step = ProgressStepFor(percent);
    if (!m_progressShown) {
        if (!g_progressBar.Create(GetStatusBar(), ResString(IDS_PROGRESS_TEXT), 40, 100))
            return true;
        m_progressShown = true;
    }
    if (step.finished) {
        g_progressBar.Clear();
        m_progressShown = false;
        return true;
    }
    g_progressBar.SetPos(step.position);
    return PumpPendingMessages();
}

bool CMainFrame::PumpPendingMessages()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        return true;
    // A false from Dispatch is no request to stop the work: GTK gives it whenever a nested modal
    // window has just closed (its loop asks the enclosing one to look whether it is done too),
    // which stopped a contact import after its first row. Only a closing program stops it.
    while (loop->Pending())
        loop->Dispatch();
    return !IsBeingDeleted();
}

void CMainFrame::OnInternalIdle()
{
#ifdef __WXGTK__
    // A drawing whose file could not be read had its frame made and destroyed before this
    // idle time: the toolkit, told that a frame was inserted, would attach the menus of the
    // drawing still active a second time and stop on an assertion the user would see.
    if (m_justInserted) {
        wxMDIChildFrame* active = GetActiveChild();
        if (active && active->GetMenuBar() && active->GetMenuBar()->IsAttached())
            m_justInserted = false;
    }
#endif
    wxDocMDIParentFrame::OnInternalIdle();
}

void CMainFrame::OnClose(wxCloseEvent& e)
{
    // The framework asks every modified drawing whether to save it, then closes them.
    if (e.CanVeto() && !GetDocumentManager()->CloseDocuments(false)) {
        e.Veto();
        return;
    }
    e.Skip();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& e)
{
    for (int i = 0; i < e.GetNumberOfFiles(); ++i) {
        const std::string path = PathFromWx(e.GetFiles()[i]);
        // A picture becomes a new drawing holding it.
        if (PathExtension(path) == g_strDocExtension || IsPictureFile(path))
            TheApp().OpenDocumentFile(path);
    }
}

void CMainFrame::OnToggleStrip(wxCommandEvent&)
{
    g_bAlbum = !g_bAlbum;
    if (m_docStrip)
        m_docStrip->ShowStrip(g_bAlbum != 0);
}

void CMainFrame::OnUpdateToggleStrip(wxUpdateUIEvent& e) { e.Check(g_bAlbum != 0); }

void CMainFrame::OnSelectTwainSource(wxCommandEvent&) { m_scanner->SelectTwainSource(); }

void CMainFrame::OnUpdateSelectTwainSource(wxUpdateUIEvent& e) { e.Enable(m_scanner->IsUsable()); }

void CMainFrame::OnTwainAcquire(wxCommandEvent&)
{
    if (!m_scanner->StartAcquire(1, nullptr, nullptr))
        AfxMessageBox(IDS_TWAIN_CANNOT_START, MB_OK | MB_ICONEXCLAMATION);
}

void CMainFrame::OnTwainAcquireInto(wxCommandEvent&) { AfxMessageBox(IDS_TWAIN_NOT_SELECTED); }
