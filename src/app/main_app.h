// The one application object: start-up, the four document templates, how drawings are opened
// (limit, open modes, pictures), the application's commands and the shut-down work. The rules
// it applies live in app/core; this class only carries them out with wx.
#pragma once

#include "app/core/merge_contacts.h"
#include "app/core/recent_documents.h"
#include "app/wx_ui.h"
#include "document/document_host.h"
#include "view/core/open_doc_set.h"
#include "library/shell_host.h"
#include "text/field_codes.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/wx.h>

class CDrawDocument;
class CFrameDocTemplate;
class CMainFrame;
class wxFileHistory;

class CMainApp : public wxApp, public IDrawDocHost, public IFieldTextSource, public IShellHost {
public:
    CMainApp();
    ~CMainApp() override;

    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;

    // Start-up in its order; false ends the program.
    bool InitInstance();

    // Null when nothing was opened (told to the user unless opening in the background).
    wxDocument* OpenDocumentFile(const std::string& path);
    CDrawDocument* NewDrawing();
    // Opens a drawing from bytes held in memory (the template database's).
    wxDocument* OpenDocumentFromMemory(const std::string& name, class CByteArray& bytes);
    void OpenRecentFile(const std::string& path);
    bool GetNextRecentPath(int& position, std::string& path) const { return m_recentDocs.GetNext(position, path); }
    void RemoveRecentPath(const std::string& path);

    void ShowTemplateBrowser(bool maximise = true);
    void ShowRecentDocuments();
    void ShowHelpPage(const std::string& page);
    // The help page of a help id, from Help.dat.
    void WinHelp(unsigned long data);

    // The drawings opened interactively, in order of opening: the open-document set, which
    // also serves printing several at once and the document strip.
    COpenDocSet& GetOpenDocSet() { return m_openDocSet; }
    std::vector<CDrawDocument*> GetOpenDocuments() const;
    void RegisterDocument(CDrawDocument* doc);
    void UnregisterDrawing(CDrawDocument* doc);
    // The framework's document that owns the drawing; null when none does.
    CDrawDocument* DocumentOf(const CDrawDoc* doc) const;

    // Merge fields outside a merge print (IFieldTextSource).
    std::string GetFieldText(int code) override;
    void RefreshPreviewContacts();

    // Called by the main frame while it is being destroyed.
    void ShutdownApp();
    // The recent creations page follows the recent list.
    void RefreshRecentPage();

    wxDocManager* GetDocManager() const { return m_docManager.get(); }
    CMainFrame* GetMainFrame() const { return m_mainFrame; }
    CFrameDocTemplate* GetDrawTemplate() const { return m_pDrawTemplate; }
    int RegisteredDrawingCount() const { return m_openDocSet.GetCount(); }

    // The single windows of the browser kinds; each frame sets and clears its pointer.
    wxFrame* m_pTemplateBrowserFrame = nullptr;
    wxFrame* m_pDocListFrame = nullptr;
    wxFrame* m_pInternetFrame = nullptr;

    // IDrawDocHost
    void AddToRecentFileList(const std::string& path) override;
    void UnregisterDocument(CDrawDoc* doc) override;
    bool KeepsPalettes() override;
    void ShowNoDocumentMode() override;
    void SetLandscape(BOOL landscape) override { m_bLandscape = landscape; }
    BOOL IsLandscape() const { return m_bLandscape; }

    // IShellHost
    bool BrowseForFolder(std::string& path) override;
    bool ChooseFile(const std::string& filter, std::string& path) override;
    // The extension and database number of a picture import (authoring_commands.cpp).
    bool AskBuildDatabase(std::string& extension, int& number) override;
    void SetStatusText(const std::string& text) override;

private:
    void CreateTemplates();
    void WriteInstalledFontList();
    void OpenWebAddress(const char* section);
    void OpenHelpUrl(const char* key);
    bool OpenWithDesktop(const std::string& target);
    wxDocument* OpenPictureAsDrawing(const std::string& path);

    void OnFileNew(wxCommandEvent&);
    void OnFileOpen(wxCommandEvent&);
    void OnOpenPicture(wxCommandEvent&);
    void OnShowRecent(wxCommandEvent&);
    void OnShowTemplates(wxCommandEvent&);
    void OnSaveAll(wxCommandEvent&);
    void OnCloseAll(wxCommandEvent&);
    void OnAppAbout(wxCommandEvent&);
    void OnWebSite(wxCommandEvent&);
    void OnPaperWebSite(wxCommandEvent&);
    void OnHelpIndex(wxCommandEvent&);
    void OnHelpTour(wxCommandEvent&);
    void OnHelpPlus(wxCommandEvent&);
    void OnAddressBook(wxCommandEvent&);
    void OnSenderCard(wxCommandEvent&);
    void OnReminders(wxCommandEvent&);
    void OnUpdateDocumentLimit(wxUpdateUIEvent&);
    void OnUpdateAlwaysOn(wxUpdateUIEvent& e) { e.Enable(true); }
    void OnUpdateNotBuilt(wxUpdateUIEvent& e) { e.Enable(false); }

    CWxUserInterface m_ui;
    std::unique_ptr<wxDocManager> m_docManager;
    CFrameDocTemplate* m_pDrawTemplate = nullptr;
    CFrameDocTemplate* m_pTemplateBrowserTemplate = nullptr;
    CFrameDocTemplate* m_pDocListTemplate = nullptr;
    CFrameDocTemplate* m_pInternetTemplate = nullptr;
    CMainFrame* m_mainFrame = nullptr;
    CRecentDocList m_recentDocs;
    CPreviewContacts m_previewContacts;
    COpenDocSet m_openDocSet;
    int m_untitledTemplates = 0;
    bool m_shutDown = false;
    BOOL m_bLandscape = FALSE;
    wxDataFormat m_cfTextChars; // the rich-text clipboard format, named by string 23

    wxDECLARE_EVENT_TABLE();
};

// The running application (the program's, or a test's).
CMainApp& TheApp();

// The drawing file extension (without dot), from the drawing template's strings.
extern std::string g_strDocExtension;
extern bool g_bShowSplash;
extern wxCursor g_hCursorPicture, g_hCursorText, g_hCursorShape, g_hCursorPoly;
extern wxIcon g_hCdPresentIcons[4], g_hCdAbsentIcons[4];
