/*
 * Gives the drawing and browser views their frames and answers what the drawing view asks of the
 * application. InstallDrawViewHost registers a host object, a tool-dialog object and two settings
 * functions, through which the view code reaches the main frame, the scanner and the printer
 * settings. Browser views make their frame in OnCreate, and on activation they set the main
 * frame's view mode and, where HidesPalettes says so, put the palettes away. The main frame is
 * looked up at each use, not kept.
 */
#include "app/shell_views.h"
#include "app/library_windows.h"
#include "app/wx_resources.h"

#include "app/child_frames.h"
#include "app/core/app_settings.h"
#include "app/core/open_rules.h"
#include "app/frame_template.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/authoring_commands.h"
#include "app/page_export_commands.h"
#include "app/scanner.h"
#include "app/print_commands.h"
#include "platform/print/printer_queue.h"
#include "platform/print/printer_settings.h"
#include "app/wx_text.h"
#include "resources/app_ids.h"
#include "library/gallery/thumbnail_gallery.h"
#include "view/doc_list_panel.h"
#include "view/doc_strip.h"
#include "view/draw_view_host.h"
#include "view/core/tool_dialogs.h"
#include "ui/file_dialog/preview_file_dialog.h"
#include "document/draw_text.h"
#include "document/object_view.h"
#include "text/text_buffer.h"
#include "view/field_sequence_dialog.h"
#include "view/text_art_wizard.h"
#include <wx/filedlg.h>

#include <wx/sizer.h>

#include <wx/html/htmlwin.h>

// These give wx the class information by which it can create the objects at run time, as document
// templates do; each class must keep a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CTemplateListDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CTemplateListView, wxView);
wxIMPLEMENT_DYNAMIC_CLASS(CDocListView, wxView);

bool CreateViewFrame(wxView* view, wxDocument* doc)
{
    // Having no frame counts as success here, so a true result does not promise one:
    // CDocListView::OnCreate tests GetFrame before it fills the window.
    if (!OpenModeShows())
        return true;
    // A document made by another kind of template gives null here, which is reported like a frame
    // that could not be made.
    auto* tmpl = dynamic_cast<CFrameDocTemplate*>(doc->GetDocumentTemplate());
    wxDocMDIChildFrame* frame = tmpl ? tmpl->CreateFrame(doc, view) : nullptr;
    if (!frame)
        return false;
    // The view knows its frame before the frame is shown, so handlers run by the showing already
    // get it from GetFrame.
    view->SetFrame(frame);
    frame->Show(true);
    return true;
}

namespace {

// Takes the context first, while OnSetViewMode takes the flag first. An int and a bool convert to
// each other silently, so swapped arguments would still compile.
void SendViewMode(int context, bool activate)
{
    if (CMainFrame* main = TheApp().GetMainFrame())
        main->OnSetViewMode(activate, context);
}

} // namespace

namespace {

class CAppDrawViewHost : public IDrawViewHost {
public:
    bool CreateViewFrame(wxDocument* doc, CDrawView* view) override
    {
        // The commands are bound before the frame is made, so a view opened without a frame has
        // them too. The leading :: below picks the free function; without it the name would mean
        // this method.
        BindPrintCommands(view);
        BindPageExportCommands(view);
        BindAuthoringCommands(view);
        return ::CreateViewFrame(view, doc);
    }
    void OnDrawViewActivated(CDrawView*, bool active) override
    {
        // Losing activation changes nothing here: the palettes stay up until a view that hides
        // them becomes active.
        if (!active)
            return;
        if (CMainFrame* main = TheApp().GetMainFrame()) {
            main->ShowToolPalette(true);
            main->ShowPropertyPalette(true);
        }
        SendViewMode(VIEWMODE_DRAWING, true);
    }
    // The property palette follows the selection (its mode is kept only where there are
    // palettes).
    void SetPropertyPaletteMode(int mode) override
    {
        if (CMainFrame* main = TheApp().GetMainFrame())
            main->SetPropertyPaletteMode(mode);
    }
    // The strip's item of the drawing is drawn again from the drawing.
    void RefreshThumbnail(CDrawDoc* doc) override { TheApp().GetOpenDocSet().RefreshThumbnail(doc); }
    // The printer's unprintable corner; without a queue the view takes the drawing's own
    // margins for the printable area.
    bool GetPrinterOffset(POINT* offset) override
    {
        // The margins come in hundredths of a millimetre, so 500 means 5 mm, and are converted to
        // document units. On false the caller's offset is left untouched.
        PrinterQueueInfo queue;
        if (!ReadQueueInfo(ThePrinterSettings().queue, &queue))
            return false;
        *offset = POINT{HundredthsMmToDoc(queue.marginLeft), HundredthsMmToDoc(queue.marginTop)};
        return true;
    }
    void ShowMousePosition(const std::string& text) override
    {
        if (CMainFrame* main = TheApp().GetMainFrame())
            main->SetStatusText(ToWx(text), 1);
    }
    wxCursor LoadCursor(int id) override { return LoadCursorResource(static_cast<unsigned>(id)); }
    bool OpenIfDrawing(const std::string& path) override
    {
        // The extension must equal the drawing extension exactly as PathExtension returns it. True
        // means that the path was taken as a drawing; the outcome of opening it is not passed on.
        if (PathExtension(path) != g_strDocExtension)
            return false;
        TheApp().OpenDocumentFile(path);
        return true;
    }
};

// The picture-file dialog and the scanner of the picture tools, the merge-field dialogs, the
// text-art wizard, the content choosers and the library browsers.
class CAppToolDialogs : public IToolDialogs {
public:
    bool ChooseQuotation(int& number, int& language) override { return RunQuoteChooser(number, language); }
    bool ChooseText(TextChoice& choice) override { return RunTextChooser(choice); }
    bool BrowsePictureLibrary(bool clipart, LibraryItem& item) override { return RunPictureBrowser(clipart, item); }
    bool ChooseFieldSequence(std::vector<int>& codes) override
    {
        // The dialog fills a list of WORD codes, which are widened to int for the caller. A
        // cancelled dialog leaves the caller's list as it was.
        std::vector<WORD> chosen;
        if (!RunFieldSequenceDialog(TheApp().GetMainFrame(), chosen))
            return false;
        codes.assign(chosen.begin(), chosen.end());
        return true;
    }
    bool RunTextArtWizard(CDrawText* text) override
    {
        // The wizard is handed the text art held by the object's own buffer, not a copy made here;
        // a null text gives false without opening it.
        return text && ::RunTextArtWizard(TheApp().GetMainFrame(), *text->GetTextBuffer()->GetTextArt()) != 0;
    }
    bool ChoosePictureFile(std::string& path) override
    {
        return ChooseFileToOpen(PREVIEW_PICTURE_FILE, path, {}, TheApp().GetMainFrame());
    }
    bool CanScan() override
    {
        // IsUsable does not start the scanner, so asking costs no device search. Before the first
        // use the answer is true even if no device will be found.
        CMainFrame* main = TheApp().GetMainFrame();
        return main && main->Scanner().IsUsable();
    }
    bool StartTwainAcquisition(CDrawImage* frame, CDrawViewModel* view) override
    {
        CMainFrame* main = TheApp().GetMainFrame();
        // One picture is asked for, because there is one frame to fill.
        return main && main->Scanner().StartAcquire(1, frame, view);
    }
};

CViewSettings ReadViewSettings()
{
    // The settings are copied from the globals at each call, so a struct already handed out does
    // not follow later changes.
    CViewSettings s;
    s.grid = g_bGrid;
    s.drawMargin = g_bDrawMargin;
    s.dashboard = g_bDashboard;
    s.magnetique = g_bMagnetique;
    s.gridSize = g_nGridSize;
    s.gridSubDiv = g_nGridSubDiv;
    s.inch = g_bInch;
    return s;
}

void WriteGridSetting(BOOL grid) { g_bGrid = grid; }

} // namespace

void InstallDrawViewHost()
{
    // Only the addresses are handed over, so both objects are static and outlive this call.
    static CAppDrawViewHost host;
    SetDrawViewHost(&host);
    static CAppToolDialogs dialogs;
    SetToolDialogs(&dialogs);
    SetViewSettingsSource(ReadViewSettings, WriteGridSetting);
}

bool CBrowserView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    return CreateViewFrame(this, doc);
}

bool CBrowserView::OnClose(bool deleteWindow)
{
    // The base class asks the document to close and returns false when that is refused; the view
    // is deactivated only after it has agreed.
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    return true;
}

void CBrowserView::OnActivateView(bool activate, wxView*, wxView*)
{
    // Worked out before m_bActive is overwritten. Views that keep the palettes send their mode at
    // every activation; the others act only on the change from inactive to active, so a second
    // activation in a row finds m_bActive set and returns early.
    const bool turnsActive = activate && !m_bActive;
    m_bActive = activate;
    if (!HidesPalettes()) {
        if (activate)
            SendViewMode(ViewModeContext(), true);
        return;
    }
    if (!turnsActive)
        return;
    // No drawing view stays active behind the browser, so code that asks for the active one, as
    // the scanner does, does not pick a drawing the user has left.
    SetActiveDrawView(nullptr);
    if (CMainFrame* main = TheApp().GetMainFrame()) {
        main->ShowToolPalette(false);
        main->ShowPropertyPalette(false);
    }
    SendViewMode(ViewModeContext(), true);
}

int CTemplateListView::ViewModeContext() const { return VIEWMODE_TEMPLATES; }

bool CTemplateListView::OnCreate(wxDocument* doc, long flags)
{
    // The base class has to run first, because it makes the frame that receives the form.
    if (!CBrowserView::OnCreate(doc, flags))
        return false;
    CreateTemplateBrowserForm(GetFrame());
    return true;
}
int CDocListView::ViewModeContext() const { return VIEWMODE_RECENT; }

namespace {

// Holds no data of its own: each question of the recent-documents panel is passed on to the
// application, so the panel needs to know only the interface.
class CAppRecentDocuments : public IRecentDocuments {
public:
    bool GetNextRecentPath(int& position, std::string& path) const override
    {
        return TheApp().GetNextRecentPath(position, path);
    }
    void OpenRecentFile(const std::string& path) override { TheApp().OpenRecentFile(path); }
    void RemoveRecentPath(const std::string& path) override { TheApp().RemoveRecentPath(path); }
    bool IsOpen(const std::string& path) const override { return TheApp().GetOpenDocSet().FindByPath(path) != nullptr; }
};

} // namespace

bool CDocListView::OnCreate(wxDocument* doc, long flags)
{
    if (!CBrowserView::OnCreate(doc, flags))
        return false;
    if (wxWindow* frame = GetFrame()) {
        // One stateless object serves the panels of all such views and outlives them. The panel
        // itself is a child of the frame and is destroyed with it.
        static CAppRecentDocuments recent;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* panel = new CDocListPanel(frame, recent);
        // A recent drawing dragged onto the document strip opens.
        if (CMainFrame* main = TheApp().GetMainFrame(); main && main->GetDocStrip())
            panel->SetDropTarget(main->GetDocStrip()->GetGallery());
        // The frame takes over the sizer. It was already shown by CreateViewFrame, so Layout is
        // called to size the panel now instead of at the next resize.
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
    }
    return true;
}
