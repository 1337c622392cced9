#include "app/main_app.h"
#include "app/library_windows.h"

#include "addressbook/address_book_globals.h"
#include "addressbook/dialogs/addressbook_windows.h"
#include "addressbook/dialogs/date_picker_locale.h"
#include "app/child_frames.h"
#include "app/command_ids.h"
#include "app/core/app_settings.h"
#include "app/core/command_line.h"
#include "app/core/external_open.h"
#include "app/core/open_rules.h"
#include "app/core/shell_files.h"
#include "app/draw_document.h"
#include "app/frame_template.h"
#include "app/main_frame.h"
#include "app/object_sheets.h"
#include "app/print_commands.h"
#include "app/paper_host.h"
#include "document/paper/paper_files.h"
#include "app/shell_views.h"
#include "app/splash_window.h"
#include "app/wx_dib_clipboard.h"
#include "app/wx_resources.h"
#include "app/wx_text.h"
#include "document/handle_images.h"
#include "document/text_art_picture_effects.h"
#include "imaging/dialogs/effect_dialog_windows.h"
#include "imaging/dialogs/picture_dialogs.h"
#include "view/core/tool_dialogs.h"
#include "imaging/operations/operation_dispatcher.h"
#include "library/picture_content_source.h"
#include "library/text_content_source.h"
#include "platform/archive/byte_array.h"
#include "platform/paths/data_paths.h"
#include "platform/paths/temp_files.h"
#include "platform/resources/resource_loader.h"
#include "platform/settings/settings_store.h"
#include "view/doc_list_panel.h"
#include "resources/app_ids.h"
#include "resources/file_ids.h"
#include "ui/file_dialog/preview_file_dialog.h"
#include "view/draw_view.h"
#include "view/wx_edit_dialogs.h"
#include "view/wx_view_clipboard.h"

#include <wx/dataobj.h>
#include <wx/dirdlg.h>
#include <wx/statusbr.h>
#include <wx/filedlg.h>
#include <wx/fontenum.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <filesystem>

std::string g_strDocExtension;
bool g_bShowSplash = true;
wxCursor g_hCursorPicture, g_hCursorText, g_hCursorShape, g_hCursorPoly;
wxIcon g_hCdPresentIcons[4], g_hCdAbsentIcons[4];

namespace {

constexpr int kFrameworkRecentFiles = 9;
constexpr const char* kFrameworkRecentSection = "Recent File List";

// The document manager's own commands stay; its recent-file entries open through the
// application, which applies the limit and forgets entries that no longer open.
class CShellDocManager : public wxDocManager {
public:
    void OnMRUFile(wxCommandEvent& e)
    {
        const size_t n = static_cast<size_t>(e.GetId() - wxID_FILE1);
        if (n < GetHistoryFilesCount())
            TheApp().OpenRecentFile(PathFromWx(GetHistoryFile(n)));
    }
    wxFileHistory* OnCreateFileHistory() override { return new wxFileHistory(kFrameworkRecentFiles); }
    // New and Open are the application's: they keep the limit of open drawings.
    void OnAppCommand(wxCommandEvent& e) { TheApp().ProcessEvent(e); }
    void OnAppUpdate(wxUpdateUIEvent& e) { TheApp().ProcessEvent(e); }
    // Saving, reverting and printing are a drawing's: the browser pages' documents hold no
    // file, and the framework's save path fails on their empty templates. Elsewhere the
    // framework's own handlers take the command.
    void OnDrawingCommand(wxCommandEvent& e)
    {
        if (IsDrawingActive())
            e.Skip();
    }
    void OnDrawingUpdate(wxUpdateUIEvent& e)
    {
        if (IsDrawingActive())
            e.Skip();
        else
            e.Enable(false);
    }

private:
    bool IsDrawingActive() { return dynamic_cast<CDrawDocument*>(GetCurrentDocument()) != nullptr; }
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(CShellDocManager, wxDocManager)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, CShellDocManager::OnMRUFile)
    EVT_MENU(CMD_FILE_NEW, CShellDocManager::OnAppCommand)
    EVT_MENU(CMD_FILE_OPEN, CShellDocManager::OnAppCommand)
    EVT_UPDATE_UI(CMD_FILE_NEW, CShellDocManager::OnAppUpdate)
    EVT_UPDATE_UI(CMD_FILE_OPEN, CShellDocManager::OnAppUpdate)
    EVT_MENU(wxID_SAVE, CShellDocManager::OnDrawingCommand)
    EVT_MENU(wxID_SAVEAS, CShellDocManager::OnDrawingCommand)
    EVT_MENU(wxID_REVERT, CShellDocManager::OnDrawingCommand)
    EVT_MENU(wxID_PRINT, CShellDocManager::OnDrawingCommand)
    EVT_MENU(wxID_PREVIEW, CShellDocManager::OnDrawingCommand)
    EVT_UPDATE_UI(wxID_SAVE, CShellDocManager::OnDrawingUpdate)
    EVT_UPDATE_UI(wxID_SAVEAS, CShellDocManager::OnDrawingUpdate)
    EVT_UPDATE_UI(wxID_REVERT, CShellDocManager::OnDrawingUpdate)
    EVT_UPDATE_UI(wxID_PRINT, CShellDocManager::OnDrawingUpdate)
    EVT_UPDATE_UI(wxID_PREVIEW, CShellDocManager::OnDrawingUpdate)
wxEND_EVENT_TABLE()

// The fields of the drawing template's document strings: "title\ndoc name\nnew name\nfilter
// name\n.ext\nfile type id\nfile type name".
std::vector<wxString> DocStrings()
{
    std::vector<wxString> parts;
    wxString rest = ResString(IDS_DOC_STRINGS);
    for (;;) {
        const int nl = rest.Find('\n');
        if (nl == wxNOT_FOUND) {
            parts.push_back(rest);
            break;
        }
        parts.push_back(rest.Left(nl));
        rest = rest.Mid(nl + 1);
    }
    parts.resize(std::max<size_t>(parts.size(), 7));
    return parts;
}

// A new untitled document of a template, shown; null when it could not be made.
wxDocument* NewDocumentOf(wxDocTemplate* t)
{
    wxDocument* doc = t->CreateDocument(wxEmptyString, wxDOC_NEW);
    if (!doc)
        return nullptr;
    doc->SetDocumentName(t->GetDocumentName());
    if (!doc->OnNewDocument()) {
        doc->DeleteAllViews();
        return nullptr;
    }
    return doc;
}

// A document of a template opened from a path; null (the document gone) when it fails.
wxDocument* OpenDocumentOf(wxDocTemplate* t, const wxString& path, long flags)
{
    wxDocument* doc = t->CreateDocument(path, flags);
    if (!doc)
        return nullptr;
    doc->SetDocumentName(t->GetDocumentName());
    if (!doc->OnOpenDocument(path)) {
        doc->Modify(false);
        doc->DeleteAllViews();
        return nullptr;
    }
    return doc;
}

void Maximise(wxDocument* doc)
{
    if (!doc)
        return;
    if (wxView* view = doc->GetFirstView())
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame())) {
            frame->Maximize(true);
            frame->Raise();
        }
}

void ShowFrame(wxFrame* frame, bool maximise)
{
    if (maximise)
        frame->Maximize(true);
    frame->Show();
    frame->Raise();
    if (auto* child = dynamic_cast<wxMDIChildFrame*>(frame))
        child->Activate();
}

std::string Formatted(unsigned id, const std::string& value)
{
    std::string text = LoadResString(id);
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

wxBEGIN_EVENT_TABLE(CMainApp, wxApp)
    EVT_MENU(CMD_FILE_NEW, CMainApp::OnFileNew)
    EVT_UPDATE_UI(CMD_FILE_NEW, CMainApp::OnUpdateDocumentLimit)
    EVT_MENU(CMD_FILE_OPEN, CMainApp::OnFileOpen)
    EVT_UPDATE_UI(CMD_FILE_OPEN, CMainApp::OnUpdateDocumentLimit)
    EVT_MENU(WxCommand(ID_OPEN_PICTURE), CMainApp::OnOpenPicture)
    EVT_MENU(WxCommand(ID_SHOW_RECENT_DOCUMENTS), CMainApp::OnShowRecent)
    EVT_UPDATE_UI(WxCommand(ID_SHOW_RECENT_DOCUMENTS), CMainApp::OnUpdateDocumentLimit)
    EVT_MENU(WxCommand(ID_SHOW_TEMPLATES), CMainApp::OnShowTemplates)
    EVT_MENU(WxCommand(ID_SAVE_ALL), CMainApp::OnSaveAll)
    EVT_UPDATE_UI(WxCommand(ID_SAVE_ALL), CMainApp::OnUpdateAlwaysOn)
    EVT_MENU(WxCommand(ID_CLOSE_ALL), CMainApp::OnCloseAll)
    EVT_MENU(CMD_APP_ABOUT, CMainApp::OnAppAbout)
    EVT_MENU(WxCommand(ID_WEB_SITE), CMainApp::OnWebSite)
    EVT_MENU(WxCommand(ID_PAPER_WEB_SITE), CMainApp::OnPaperWebSite)
    EVT_MENU(CMD_HELP_INDEX, CMainApp::OnHelpIndex)
    EVT_MENU(WxCommand(ID_HELP_TOUR), CMainApp::OnHelpTour)
    EVT_MENU(WxCommand(ID_HELP_PLUS), CMainApp::OnHelpPlus)
    EVT_MENU(WxCommand(ID_ADDRESS_BOOK), CMainApp::OnAddressBook)
    EVT_MENU(WxCommand(ID_SENDER_CARD), CMainApp::OnSenderCard)
    EVT_MENU(WxCommand(ID_REMINDERS), CMainApp::OnReminders)
    // Commands the program has no action for: shown disabled wherever they appear, rather than
    // enabled and silently doing nothing.
    EVT_UPDATE_UI(WxCommand(33256), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33301), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33153), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33353), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33441), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33426), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33352), CMainApp::OnUpdateNotBuilt)
    EVT_UPDATE_UI(WxCommand(33419), CMainApp::OnUpdateNotBuilt)
wxEND_EVENT_TABLE()

CMainApp::CMainApp() = default;

CMainApp::~CMainApp()
{
    RemovePaperChooserHost();
    SetShellHost(nullptr);
    SetTextContent(nullptr);
    SetPictureContent(nullptr);
    SetPictureDialogs(nullptr);
    SetImageOperations(nullptr);
    SetTextArtEffects(nullptr);
    SetEffectDialogs(nullptr);
    SetDibClipboard(nullptr);
    SetViewClipboard(nullptr);
    SetEditDialogs(nullptr);
    SetFieldTextSource(nullptr);
    SetDocHost(nullptr);
    SetUi(nullptr);
}

bool CMainApp::OnInit() { return InitInstance(); }

int CMainApp::OnExit()
{
    // The document manager and its templates go once every frame is gone.
    m_docManager.reset();
    return wxApp::OnExit();
}

int CMainApp::FilterEvent(wxEvent& event)
{
    return CSplashWindow::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
}

bool CMainApp::InitInstance()
{
    SetAppName("Tessaline");
    SetUi(&m_ui);
    SetDocHost(this);
    InstallDrawViewHost();
    InstallLibraryWindows();
    InstallObjectSheets(*this);
    InstallPrintHost();
    InstallPaperChooserHost();
    SetFieldTextSource(this);
    SetShellHost(this);
    wxInitAllImageHandlers();
    UseUserDateLocale();

    // The resource library first: every text, menu, layout and picture below comes from it.
    if (!LoadResourceLibrary(GetContentFolder(), ResourceLibrary()))
        return false;
    LoadLibraryLayouts();
    InstallBitmapResources();
    SetAppDisplayName(ResString(IDS_REGISTRY_KEY));

    // The rich-text clipboard format takes its name from the string table.
    m_cfTextChars.SetId(ResString(IDS_TEXT_CLIPBOARD));

    // The command line: a file to open, the splash switch, or a shell command that ends here.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(PathFromWx(argv[i]));
    const CCommandLineInfo cmd = ParseCommandLine(args);
    g_bShowSplash = cmd.showSplash;
    if (cmd.kind == CCommandLineInfo::ShellCommand)
        return false;

    // Temporary pictures of runs that crashed would stay for ever: their folders go now.
    RemoveStaleProgramTempFolders();

    // The four document templates, before anything can open a document.
    CreateTemplates();

    // The paper files' unit is the default of the Inch setting, so it is read before them.
    ApplyDefaultUnit(GetDataPath(kDataFolder) + "gabarit.dat");
    // The paper files of this run: the shipped ones and the user's own formats.
    SetPaperFolders(GetDataPath(kDataFolder), GetUserDataPath());

    // The settings and both recent lists (the framework's menu list and the program's own).
    LoadSettings(Settings(), GetDataPath(kSkinsFolder));
    for (int i = kFrameworkRecentFiles; i >= 1; --i) {
        const std::string path = Settings().GetProfileString(kFrameworkRecentSection, "File" + std::to_string(i), "");
        if (!path.empty())
            m_docManager->AddFileToHistory(PathToWx(path));
    }
    m_recentDocs.ReadList(Settings());

    // The database texts, quotations and textures of the drawings come from the content
    // library. Its lookups read the settings (the databases' password) and open each database
    // for themselves, so it goes in once the settings are read and before any drawing opens.
    SetTextContent(&LibraryTextContent());
    SetPictureContent(&LibraryPictureContent());
    SetPictureDialogs(&PictureDialogWindows());
    static CImageOperationDispatcher dispatcher(&g_bDefGraphicParams);
    SetImageOperations(&dispatcher);
    static CTextArtPictureEffects textArtEffects;
    SetTextArtEffects(&textArtEffects);
    SetEffectDialogs(&EffectDialogWindows([](std::string& path) { return ToolDialogs().ChoosePictureFile(path); }));
    SetDibClipboard(&WxDibClipboard());
    SetViewClipboard(&WxViewClipboard());
    SetEditDialogs(&WxEditDialogs());

    // The main frame and its bars; the progress of long work goes to its status bar.
    m_mainFrame = new CMainFrame(m_docManager.get(), GetAppDisplayName());
    EndPreviewBeforeClosing(m_mainFrame);
    if (!m_mainFrame->CreateBars())
        return false;
    SetTopWindow(m_mainFrame);
    m_ui.progress = [this](int percent) { return m_mainFrame ? m_mainFrame->OnImageProgress(percent) : true; };
    if (wxMenuBar* bar = m_mainFrame->GetMenuBar())
        if (wxMenu* file = bar->GetMenu(0))
            m_docManager->FileHistoryUseMenu(file);
    m_docManager->FileHistoryAddFilesToMenu();

    // Handle images, tool cursors and the content-CD icons, before any drawing is shown.
    LoadHandleImages();
    g_hCursorPicture = LoadCursorResource(IDC_CURSOR_PICTURE);
    g_hCursorText = LoadCursorResource(IDC_CURSOR_TEXT);
    g_hCursorPoly = LoadCursorResource(IDC_CURSOR_POLY);
    g_hCursorShape = LoadCursorResource(IDC_CURSOR_SHAPE);
    g_hCdPresentIcons[2] = LoadIconResource(IDI_CD_PRESENT_2);
    g_hCdAbsentIcons[2] = LoadIconResource(IDI_CD_ABSENT_2);
    g_hCdPresentIcons[3] = LoadIconResource(IDI_CD_PRESENT_3);
    g_hCdAbsentIcons[3] = LoadIconResource(IDI_CD_ABSENT_3);

    // The main window is shown before the first drawing or browser opens, so that it opens
    // inside a visible desk; the splash goes back over it.
    m_mainFrame->Maximize(true);
    m_mainFrame->Show(true);
    CSplashWindow::RaiseAboveParent();

    // The first window. A file that cannot be opened is reported and the program goes on
    // with the template browser, rather than ending without a word.
    if (cmd.kind == CCommandLineInfo::FileOpen) {
        // A name typed relative to the current folder is kept whole, for the recent lists.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(cmd.file, ec);
        if (!OpenDocumentFile(ec ? cmd.file : absolute.lexically_normal().string()))
            ShowTemplateBrowser(true);
    } else {
        ShowTemplateBrowser(true);
    }

    WriteInstalledFontList();
    // The coming birthdays and name days, once the first window is up.
    CallAfter([this] {
        if (m_mainFrame)
            ShowRemindersAtStart(m_mainFrame);
    });
    return true;
}

void CMainApp::CreateTemplates()
{
    m_docManager = std::make_unique<CShellDocManager>();
    m_docManager->SetMaxDocsOpen(1000);
    const std::vector<wxString> strings = DocStrings();
    const wxString ext = strings[4].StartsWith(".") ? strings[4].Mid(1) : strings[4];
    g_strDocExtension = PathFromWx(ext);
    // The filter name carries its pattern ("... (*.tsl)"), which the framework's save dialog
    // adds again: the template keeps the name alone.
    wxString description = strings[3];
    description.EndsWith(" (*." + ext + ")", &description);
    m_pDrawTemplate = new CFrameDocTemplate(m_docManager.get(), IDR_DRAWTYPE, description, "*." + ext, ext, strings[1],
                                            strings[1], CLASSINFO(CDrawDocument), CLASSINFO(CDrawView),
                                            wxTEMPLATE_VISIBLE, MakeSplitFrame);
    m_pTemplateBrowserTemplate =
        new CFrameDocTemplate(m_docManager.get(), IDR_LISTTYPE, ResString(IDS_TEMPLATES_TITLE), "", "", "Modeles", "Modeles",
                              CLASSINFO(CTemplateListDoc), CLASSINFO(CTemplateListView), wxTEMPLATE_INVISIBLE,
                              MakeTemplateListFrame);
    m_pDocListTemplate = new CFrameDocTemplate(m_docManager.get(), IDR_LISTTYPE, ResString(IDS_DOCLIST_TITLE), "", "", "Recents",
                                               "Recents", CLASSINFO(CTemplateListDoc), CLASSINFO(CDocListView),
                                               wxTEMPLATE_INVISIBLE, MakeDocTemplateListFrame);
    m_pInternetTemplate = new CFrameDocTemplate(m_docManager.get(), IDR_INTERNETTYPE, ResString(IDS_INTERNET_TITLE), "*.htm", "", "Aide",
                                                "Aide", CLASSINFO(CTemplateListDoc), CLASSINFO(CInternetView),
                                                wxTEMPLATE_INVISIBLE, MakeInternetFrame);
}

void CMainApp::WriteInstalledFontList()
{
    std::vector<std::string> names;
    for (const wxString& face : wxFontEnumerator::GetFacenames())
        names.push_back(FromWx(face));
    // The shipped skins folder may be read-only once installed: the list goes with the
    // program's other written files (FontListPath).
    WriteFontList(GetUserDataPath(), names);
}

wxDocument* CMainApp::OpenDocumentFile(const std::string& path)
{
    if (g_nOpenMode != OPEN_BACKGROUND && !CanOpenAnotherDrawing(RegisteredDrawingCount())) {
        AfxMessageBox(IDS_TOO_MANY_DRAWINGS);
        return nullptr;
    }
    std::string name = path;
    if (g_pTemplateBytes && !m_pDrawTemplate->GetDocumentName().empty())
        name = NextTemplateDocumentName(FromWx(m_pDrawTemplate->GetDocumentName()), m_pDrawTemplate->UntitledCounter());

    if (g_nOpenMode != OPEN_BACKGROUND && !g_pTemplateBytes) {
        if (CDrawDocument* doc = DocumentOf(m_openDocSet.FindByPath(name))) {
            Maximise(doc);
            return doc;
        }
    }

    wxDocument* doc = nullptr;
    if (!g_pTemplateBytes && IsPictureFile(name)) {
        doc = OpenPictureAsDrawing(name);
    } else {
        if (!g_pTemplateBytes && !std::filesystem::exists(name)) {
            if (OpenModeShows())
                AfxMessageBox(Formatted(IDS_CANNOT_OPEN_FILE, name), MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        doc = OpenDocumentOf(m_pDrawTemplate, PathToWx(name), OpenModeShows() ? 0 : wxDOC_SILENT);
    }
    if (!doc)
        return nullptr;
    // A template becomes an untitled copy: saving it asks for a file.
    if (g_pTemplateBytes)
        doc->SetDocumentSaved(false);
    if (auto* drawing = dynamic_cast<CDrawDocument*>(doc); drawing && OpenModeRegisters())
        RegisterDocument(drawing);
    if (OpenModeMaximises())
        Maximise(doc);
    return doc;
}

wxDocument* CMainApp::OpenPictureAsDrawing(const std::string& path)
{
    CDrawDocument* doc = NewDrawing();
    if (!doc)
        return nullptr;
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    if (view && view->OpenPictureAsPage(path)) {
        doc->Modify(false);
        return doc;
    }
    // A file that is no picture would leave an empty drawing behind: it is closed again.
    UnregisterDrawing(doc);
    doc->Modify(false);
    doc->DeleteAllViews();
    if (OpenModeShows())
        AfxMessageBox(Formatted(IDS_PICTURE_NOT_INSERTED, path), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
}

CDrawDocument* CMainApp::NewDrawing()
{
    if (g_nOpenMode != OPEN_BACKGROUND && !CanOpenAnotherDrawing(RegisteredDrawingCount())) {
        AfxMessageBox(IDS_TOO_MANY_DRAWINGS);
        return nullptr;
    }
    auto* doc = dynamic_cast<CDrawDocument*>(NewDocumentOf(m_pDrawTemplate));
    if (!doc)
        return nullptr;
    if (OpenModeMaximises())
        Maximise(doc);
    if (OpenModeRegisters())
        RegisterDocument(doc);
    return doc;
}

wxDocument* CMainApp::OpenDocumentFromMemory(const std::string& name, CByteArray& bytes)
{
    CTemplateBytesScope fromMemory(bytes);
    return OpenDocumentFile(name);
}

void CMainApp::OpenRecentFile(const std::string& path)
{
    if (!OpenDocumentFile(path)) {
        RemoveRecentPath(path);
        wxFileHistory* history = m_docManager->GetFileHistory();
        for (size_t i = 0; history && i < history->GetCount(); ++i) {
            if (PathFromWx(history->GetHistoryFile(i)) == path) {
                history->RemoveFileFromHistory(i);
                break;
            }
        }
    }
}

// The limit the open commands check is the size of the set's table.
static_assert(kMaxOpenDrawings == COpenDocSet::kMaxDocuments);

void CMainApp::RegisterDocument(CDrawDocument* doc) { m_openDocSet.Add(&doc->Doc()); }

void CMainApp::UnregisterDrawing(CDrawDocument* doc) { m_openDocSet.Remove(&doc->Doc()); }

CDrawDocument* CMainApp::DocumentOf(const CDrawDoc* doc) const
{
    if (!doc || !m_docManager)
        return nullptr;
    for (wxDocument* d : m_docManager->GetDocumentsVector())
        if (auto* drawing = dynamic_cast<CDrawDocument*>(d); drawing && &drawing->Doc() == doc)
            return drawing;
    return nullptr;
}

std::vector<CDrawDocument*> CMainApp::GetOpenDocuments() const
{
    std::vector<CDrawDocument*> documents;
    int position = -1;
    while (CDrawDoc* doc = m_openDocSet.NextDocument(position))
        if (CDrawDocument* drawing = DocumentOf(doc))
            documents.push_back(drawing);
    return documents;
}

void CMainApp::AddToRecentFileList(const std::string& path)
{
    // A drawing opened in the background (a thumbnail, an import) was not opened by the user.
    if (g_nOpenMode == OPEN_BACKGROUND)
        return;
    if (m_docManager)
        m_docManager->AddFileToHistory(PathToWx(path));
    m_recentDocs.Add(path);
    RefreshRecentPage();
}

void CMainApp::RemoveRecentPath(const std::string& path)
{
    m_recentDocs.Remove(path);
    RefreshRecentPage();
}

void CMainApp::RefreshRecentPage()
{
    // The recent creations page shows the list as it is now, drawings opened since included.
    if (m_pDocListFrame)
        for (wxWindow* child : m_pDocListFrame->GetChildren())
            if (auto* panel = dynamic_cast<CDocListPanel*>(child))
                panel->Reload();
}

void CMainApp::UnregisterDocument(CDrawDoc* doc)
{
    if (g_nOpenMode == OPEN_BACKGROUND)
        return;
    m_openDocSet.Remove(doc);
}

bool CMainApp::KeepsPalettes()
{
    return m_openDocSet.GetCount() > 0 || m_pTemplateBrowserFrame || m_pDocListFrame || m_pInternetFrame;
}

void CMainApp::ShowNoDocumentMode()
{
    if (m_mainFrame)
        m_mainFrame->OnSetViewMode(true, VIEWMODE_RECENT);
}

void CMainApp::ShowTemplateBrowser(bool maximise)
{
    if (m_pTemplateBrowserFrame) {
        ShowFrame(m_pTemplateBrowserFrame, maximise);
        return;
    }
    NewDocumentOf(m_pTemplateBrowserTemplate);
    if (m_pTemplateBrowserFrame)
        ShowFrame(m_pTemplateBrowserFrame, maximise);
}

void CMainApp::ShowRecentDocuments()
{
    if (m_pDocListFrame) {
        ShowFrame(m_pDocListFrame, true);
        return;
    }
    NewDocumentOf(m_pDocListTemplate);
}

void CMainApp::ShowHelpPage(const std::string& page)
{
    const std::string path = ResolveHelpPage(GetDataPath(kPlusFolder), page);
    if (path.empty()) {
        AfxMessageBox(Formatted(IDS_UNSAFE_ADDRESS, page), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_pInternetFrame) {
        if (wxView* view = m_pInternetFrame->IsKindOf(CLASSINFO(wxDocMDIChildFrame))
                               ? static_cast<wxDocMDIChildFrame*>(m_pInternetFrame)->GetView()
                               : nullptr)
            if (auto* html = dynamic_cast<CInternetView*>(view))
                html->Navigate(PathToWx(path));
        ShowFrame(m_pInternetFrame, false);
        return;
    }
    OpenDocumentOf(m_pInternetTemplate, PathToWx(path), 0);
}

void CMainApp::WinHelp(unsigned long data)
{
    std::string key;
    const std::string page = ReadHelpIndexPage(GetDataPath(kPlusFolder), data, g_bAdmin != 0, key);
    if (page.empty()) {
        wxMessageBox("Association non trouvée dans Help.dat", ToWx(key));
        return;
    }
    const std::string path = ResolveHelpPage(GetDataPath(kPlusFolder), page);
    if (path.empty() || !OpenWithDesktop(path))
        AfxMessageBox(Formatted(IDS_UNSAFE_ADDRESS, page), MB_OK | MB_ICONEXCLAMATION);
}

bool CMainApp::OpenWithDesktop(const std::string& target)
{
    const std::vector<std::string> command = DesktopOpenCommand(target);
    std::vector<const char*> argvec;
    for (const std::string& a : command)
        argvec.push_back(a.c_str());
    argvec.push_back(nullptr);
    if (wxExecute(argvec.data(), wxEXEC_ASYNC) <= 0) {
        AfxMessageBox(Formatted(IDS_CANNOT_START_VIEWER, target), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CMainApp::OpenWebAddress(const char* section)
{
    const std::string address = ReadWebAddress(GetDataPath(kDataFolder), section);
    if (!IsWebAddress(address)) {
        AfxMessageBox(Formatted(IDS_UNSAFE_ADDRESS, address), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    OpenWithDesktop(address);
}

void CMainApp::OpenHelpUrl(const char* key) { ShowHelpPage(ReadHelpUrl(GetDataPath(kPlusFolder), key)); }

std::string CMainApp::GetFieldText(int code)
{
    // While a merge print runs, recipient fields take the print's current recipient.
    return m_previewContacts.GetFieldText(code, std::string(), m_openDocSet.IsMergeRunning() != FALSE,
                                          m_openDocSet.GetCurrentRecipient());
}

bool CMainApp::BrowseForFolder(std::string& path)
{
    wxDirDialog dialog(m_mainFrame, wxEmptyString, PathToWx(path), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = PathFromWx(dialog.GetPath());
    return true;
}

bool CMainApp::ChooseFile(const std::string& filter, std::string& path)
{
    return ChooseFileToOpen(0, path, filter, m_mainFrame);
}

void CMainApp::SetStatusText(const std::string& text)
{
    if (m_mainFrame && m_mainFrame->GetStatusBar())
        m_mainFrame->GetStatusBar()->SetStatusText(ToWx(text), 0);
}

void CMainApp::RefreshPreviewContacts()
{
    std::unique_ptr<IAddressBookService> book = MakeAddressBookService();
    m_previewContacts.Refresh(*book);
    m_previewContacts.Ensure();
}

void CMainApp::ShutdownApp()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_mainFrame = nullptr;
    m_ui.progress = nullptr;
    CSettingsStore& store = Settings();
    if (wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr) {
        store.WriteProfileString(kFrameworkRecentSection, nullptr, nullptr);
        for (size_t i = 0; i < history->GetCount(); ++i)
            store.WriteProfileString(kFrameworkRecentSection, "File" + std::to_string(i + 1),
                                     PathFromWx(history->GetHistoryFile(i)));
    }
    m_recentDocs.WriteList(store);
    SaveSettings(store);
    if (HasProgramTempFolder()) {
        CleanTempFiles(GetProgramTempFolder());
        RemoveProgramTempFolder();
    }
}

void CMainApp::OnFileNew(wxCommandEvent&)
{
    if (NewDrawing() && m_mainFrame)
        m_mainFrame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, WxCommand(ID_CHOOSE_PAPER)));
}

void CMainApp::OnFileOpen(wxCommandEvent&)
{
    // Drawings, and the pictures that open as new drawings.
    std::string path;
    if (ChooseFileToOpen(PREVIEW_DRAWING_FILE, path,
                         LoadResString(IDS_FILTER_DRAWINGS) + LoadResString(IDS_FILTER_PICTURES), m_mainFrame))
        OpenDocumentFile(path);
}

void CMainApp::OnOpenPicture(wxCommandEvent&)
{
    std::string path;
    if (ChooseFileToOpen(PREVIEW_PICTURE_FILE, path, {}, m_mainFrame))
        OpenPictureAsDrawing(path);
}

void CMainApp::OnShowRecent(wxCommandEvent&) { ShowRecentDocuments(); }
void CMainApp::OnShowTemplates(wxCommandEvent&) { ShowTemplateBrowser(true); }

void CMainApp::OnSaveAll(wxCommandEvent&)
{
    for (wxDocument* doc : m_docManager->GetDocumentsVector())
        if (doc->IsModified() && !doc->OnSaveModified())
            return;
}

void CMainApp::OnCloseAll(wxCommandEvent&)
{
    if (m_docManager->CloseDocuments(false)) {
        m_pTemplateBrowserFrame = nullptr;
        m_pDocListFrame = nullptr;
    }
}

void CMainApp::OnAppAbout(wxCommandEvent&)
{
    wxDialog dialog;
    if (wxXmlResource::Get()->LoadDialog(&dialog, m_mainFrame, wxString::Format("%u", IDD_ABOUT)))
        dialog.ShowModal();
}

void CMainApp::OnWebSite(wxCommandEvent&) { OpenWebAddress("Dravimo"); }
void CMainApp::OnPaperWebSite(wxCommandEvent&) { OpenWebAddress("SitePapier"); }
void CMainApp::OnHelpIndex(wxCommandEvent&) { OpenHelpUrl("index"); }
void CMainApp::OnHelpTour(wxCommandEvent&) { OpenHelpUrl("tour"); }
void CMainApp::OnHelpPlus(wxCommandEvent&) { OpenHelpUrl("plus"); }
void CMainApp::OnAddressBook(wxCommandEvent&) { RunAddressBookDialog(m_mainFrame); }
void CMainApp::OnSenderCard(wxCommandEvent&) { RunSenderCardDialog(m_mainFrame); }
void CMainApp::OnReminders(wxCommandEvent&) { RunRemindersDialog(m_mainFrame); }

void CMainApp::OnUpdateDocumentLimit(wxUpdateUIEvent& e) { e.Enable(CanOpenAnotherDrawing(RegisteredDrawingCount())); }
CMainApp& TheApp() { return *static_cast<CMainApp*>(wxApp::GetInstance()); }
