// The program's open and save dialog: the file list of a folder with its filters and the name
// field, and, for the kinds that have one, a pane beside it showing the selected picture or
// the first page of the selected drawing. Every command that opens or inserts a file asks
// through it (ChooseFileToOpen). Window code only: the thumbnails come from CFilePreview.
#pragma once

#include "view/core/file_preview.h"

#include <memory>
#include <string>
#include <wx/dialog.h>

class wxFileCtrlEvent;
class wxGenericFileCtrl;
class wxPaintEvent;

// The flags: an existing file must be chosen (open), an existing file is confirmed (save).
enum : long { FILE_DIALOG_MUST_EXIST = 0x1000, FILE_DIALOG_CONFIRM_REPLACE = 0x0002 };

class CPreviewFileDialog : public wxDialog {
public:
    // kind: PREVIEW_PICTURE_FILE or PREVIEW_DRAWING_FILE show a preview, any other none. The
    // filter ("text|pattern|...") defaults to the kind's; the default extension ("*.jpg" or
    // "jpg") is added to a typed name without one when saving. The filter is Windows-1252 text,
    // the proposed file name (with or without a folder) UTF-8.
    CPreviewFileDialog(int kind, bool open, const std::string& defaultExtension = {},
                       const std::string& fileName = {}, long flags = 0, const std::string& filter = {},
                       wxWindow* parent = nullptr);
    ~CPreviewFileDialog() override;

    // wxID_OK when a file was chosen, wxID_CANCEL otherwise.
    int DoModal();
    // The chosen file's full path (UTF-8).
    const std::string& GetPathName() const { return m_strPath; }

    // The dialog shown now, if any (one at a time).
    static CPreviewFileDialog* Running();
    CFilePreview* GetPreview() const { return m_preview.get(); }
    wxGenericFileCtrl* GetFileCtrl() const { return m_files; }
    wxWindow* GetPreviewPane() const { return m_pane; }
    // The selection moved to path: the preview follows it.
    void OnSelChange(const std::string& path);

private:
    void OnSelectionChanged(wxFileCtrlEvent& event);
    void OnFileActivated(wxFileCtrlEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnPaintPreview(wxPaintEvent& event);
    void OnPaneSize(wxSizeEvent& event);
    // The path the dialog stands on (the selection, else the typed name in the folder shown),
    // the default extension added when saving; empty when nothing is chosen.
    std::string CurrentPath() const;
    // Whether the path may be taken: existing when it must, confirmed when it would replace.
    bool AcceptPath(const std::string& path);

    std::unique_ptr<CFilePreview> m_preview;
    bool m_bOpen;
    long m_nFlags;
    std::string m_strDefaultExtension;
    std::string m_strPath;
    wxGenericFileCtrl* m_files = nullptr;
    wxWindow* m_pane = nullptr;
};

// The open dialog of that kind, with its default filter unless one is given; true with the
// chosen UTF-8 path, false when cancelled.
bool ChooseFileToOpen(int kind, std::string& path, const std::string& filter = {}, wxWindow* parent = nullptr);
// The save dialog: the proposed name and the default extension; an existing file is confirmed
// unless the flags leave FILE_DIALOG_CONFIRM_REPLACE out.
bool ChooseFileToSave(const std::string& filter, const std::string& name, const std::string& extension,
                      std::string& path, wxWindow* parent = nullptr, long flags = FILE_DIALOG_CONFIRM_REPLACE);
// A filter of the string table ("text|pattern|text|pattern||") as a wx wildcard.
wxString FileFilterWildcard(const std::string& filter);
