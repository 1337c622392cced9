/*
 * Runs a modal dialog for choosing a file to open or save, with an optional preview pane beside
 * the list. Selection events pass through OnSelChange to the preview, which the pane's paint
 * handler draws. The OK button and a double click in the list both take CurrentPath, check it with
 * AcceptPath and store it before ending the modal loop. DoModal then keeps the folder for the next
 * dialog. ChooseFileToOpen and ChooseFileToSave wrap this and leave the caller's path untouched on
 * cancel.
 */
#include "ui/file_dialog/preview_file_dialog.h"

#include "platform/gdi/dc.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/file_ids.h"

#include <cairo.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filectrl.h>
#include <wx/filename.h>
#include <wx/generic/filectrlg.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

// Set for the length of DoModal's modal loop and null outside it.
CPreviewFileDialog* g_running = nullptr;
// The folder of the last file chosen: the next dialog opens there.
wxString g_lastFolder;

wxString Text(UINT id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

wxString WithName(UINT id, const wxString& name)
{
    wxString text = Text(id);
    // False replaces the first "%s" alone, so a file name that itself contains "%s" is left as it
    // is.
    text.Replace("%s", name, false);
    return text;
}

std::string DefaultFilter(int kind)
{
    if (kind == PREVIEW_PICTURE_FILE)
        return LoadResString(IDS_FILTER_PICTURES);
    if (kind == PREVIEW_DRAWING_FILE)
        return LoadResString(IDS_FILTER_DRAWINGS);
    return {};
}

// "*.jpg", ".jpg" and "jpg" all give "jpg".
std::string BareExtension(std::string extension)
{
    const std::size_t dot = extension.rfind('.');
    if (dot != std::string::npos)
        extension.erase(0, dot + 1);
    // "*.*" leaves "*" after its last dot; that becomes empty, so CurrentPath adds no extension.
    return extension == "*" ? std::string() : extension;
}

constexpr int kPaneSize = 220;

} // namespace

wxString FileFilterWildcard(const std::string& filter)
{
    wxString wildcard = wxString::FromUTF8(Cp1252ToUtf8(filter));
    // The string table closes a filter with extra bars, which wx would count as further parts:
    // "Pictures|*.jpg||" becomes "Pictures|*.jpg". A filter with nothing left shows all files.
    while (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    return wildcard.empty() ? wxString("*") : wildcard;
}

// An open dialog gets FILE_DIALOG_MUST_EXIST whatever flags the caller passes; a save dialog keeps
// the caller's flags unchanged.
CPreviewFileDialog::CPreviewFileDialog(int kind, bool open, const std::string& defaultExtension,
                                       const std::string& fileName, long flags, const std::string& filter,
                                       wxWindow* parent)
    : wxDialog(parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr), wxID_ANY,
               Text(open ? IDS_FILE_DIALOG_OPEN : IDS_FILE_DIALOG_SAVE), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_bOpen(open), m_nFlags(open ? (flags | FILE_DIALOG_MUST_EXIST) : flags),
      m_strDefaultExtension(BareExtension(defaultExtension))
{
    // For other kinds m_preview stays null and no pane is made, so the pane's paint and size
    // handlers can use m_preview without a test.
    if (kind == PREVIEW_PICTURE_FILE || kind == PREVIEW_DRAWING_FILE)
        m_preview = std::make_unique<CFilePreview>(kind);
    const std::string chosenFilter = filter.empty() ? DefaultFilter(kind) : filter;
    const wxString name = wxString::FromUTF8(fileName);
    wxFileName given(name);
    // The proposed name's own folder comes first, then the folder of the last choice, then the
    // working directory.
    const wxString folder = given.GetPath().empty() ? (g_lastFolder.empty() ? wxGetCwd() : g_lastFolder) : given.GetPath();

    // The generic control: the same list, filters and name field on every desktop, and its
    // selection can be followed by the preview. Hidden files stay hidden.
    m_files = new wxGenericFileCtrl(this, wxID_ANY, folder, given.GetFullName(), FileFilterWildcard(chosenFilter),
                                    (open ? wxFC_OPEN : wxFC_SAVE) | wxFC_NOSHOWHIDDEN, wxDefaultPosition,
                                    wxSize(520, 360));
    m_files->ChangeToListMode();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_files, 1, wxEXPAND | wxALL, 6);
    if (m_preview) {
        m_pane = new wxWindow(this, IDC_FILE_PREVIEW, wxDefaultPosition, wxSize(kPaneSize, kPaneSize));
        // The paint handler fills the whole pane itself, so the background is not erased first,
        // which would flicker.
        m_pane->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_pane->SetMinSize(wxSize(kPaneSize, kPaneSize));
        m_pane->Bind(wxEVT_PAINT, &CPreviewFileDialog::OnPaintPreview, this);
        m_pane->Bind(wxEVT_SIZE, &CPreviewFileDialog::OnPaneSize, this);
        row->Add(m_pane, 0, wxALIGN_TOP | wxALL, 6);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    if (wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL))
        top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    CentreOnParent();

    // File control events are command events and travel up to the dialog, so they can be bound
    // here. Binding wxID_OK replaces the dialog's standard handling, which would close it without
    // the checks of OnOk.
    Bind(wxEVT_FILECTRL_SELECTIONCHANGED, &CPreviewFileDialog::OnSelectionChanged, this);
    Bind(wxEVT_FILECTRL_FILEACTIVATED, &CPreviewFileDialog::OnFileActivated, this);
    Bind(wxEVT_BUTTON, &CPreviewFileDialog::OnOk, this, wxID_OK);
    if (m_preview)
        m_preview->SetThumbnailSize(kPaneSize - 2, kPaneSize - 2);
}

CPreviewFileDialog::~CPreviewFileDialog()
{
    // Covers a dialog destroyed while its modal loop is still marked as running; another dialog's
    // entry is left alone.
    if (g_running == this)
        g_running = nullptr;
}

CPreviewFileDialog* CPreviewFileDialog::Running() { return g_running; }

int CPreviewFileDialog::DoModal()
{
    g_running = this;
    // Cleared first so that a second run cannot return the earlier choice, and so that the empty
    // test after the loop means no handler stored a path.
    m_strPath.clear();
    const int result = ShowModal();
    g_running = nullptr;
    if (result != wxID_OK)
        return wxID_CANCEL;
    // A dialog answered without its OK button (a modal hook) still gives what it stood on.
    if (m_strPath.empty())
        m_strPath = CurrentPath();
    if (m_strPath.empty())
        return wxID_CANCEL;
    // "/home/plans/a.jpg" leaves "/home/plans" as the starting folder for the next dialog.
    g_lastFolder = wxString::FromUTF8(m_strPath).BeforeLast('/');
    return wxID_OK;
}

void CPreviewFileDialog::OnSelChange(const std::string& path)
{
    if (!m_preview)
        return;
    // "." and ".." and other names too short for a file leave the preview as it is.
    const std::size_t slash = path.rfind('/');
    // Counts the characters after the last slash: "/plans/.." gives 2 and is passed over,
    // "/plans/a.c" gives 3 and goes on.
    const std::size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    if (nameLength < 3)
        return;
    // A selected folder also leaves the last picture standing.
    if (wxDirExists(wxString::FromUTF8(path)))
        return;
    // The pane is repainted only when the preview answers true for the new path.
    if (m_preview->SetPath(path) && m_pane)
        m_pane->Refresh();
}

void CPreviewFileDialog::OnSelectionChanged(wxFileCtrlEvent& event)
{
    const wxArrayString& files = event.GetFiles();
    if (files.empty())
        return;
    // The preview follows the first file of the event's list.
    wxFileName name(event.GetDirectory(), files[0]);
    OnSelChange(name.GetFullPath().utf8_string());
}

void CPreviewFileDialog::OnFileActivated(wxFileCtrlEvent&)
{
    const std::string path = CurrentPath();
    // The path is stored before EndModal because DoModal reads it as soon as the loop ends. A
    // refused path leaves the dialog open.
    if (!path.empty() && AcceptPath(path)) {
        m_strPath = path;
        EndModal(wxID_OK);
    }
}

void CPreviewFileDialog::OnOk(wxCommandEvent&)
{
    const std::string path = CurrentPath();
    if (path.empty())
        return;
    // A folder typed or selected is entered, as in the list.
    if (wxDirExists(wxString::FromUTF8(path))) {
        m_files->SetDirectory(wxString::FromUTF8(path));
        return;
    }
    if (!AcceptPath(path))
        return;
    m_strPath = path;
    EndModal(wxID_OK);
}

std::string CPreviewFileDialog::CurrentPath() const
{
    // The control's file name is the name part only, even of a whole path typed into its
    // field; its path keeps that folder, or the folder shown for a bare name.
    if (m_files->GetFilename().empty())
        return {};
    // The extension is added here, before AcceptPath sees the path, so the question about
    // replacing concerns the final name. When saving with default "jpg", "/tmp/plan" becomes
    // "/tmp/plan.jpg", while "/tmp/plan.png" stays.
    wxFileName file(m_files->GetPath());
    if (!m_bOpen && file.GetExt().empty() && !m_strDefaultExtension.empty())
        file.SetExt(wxString::FromUTF8(m_strDefaultExtension));
    return file.GetFullPath().utf8_string();
}

bool CPreviewFileDialog::AcceptPath(const std::string& path)
{
    const wxString file = wxString::FromUTF8(path);
    const wxFileName name(file);
    // The folder is tested first, so a wrong folder is reported as such and not as a missing file.
    if (!wxDirExists(name.GetPath())) {
        wxMessageBox(WithName(IDS_FOLDER_MISSING, name.GetPath()), GetTitle(), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if ((m_nFlags & FILE_DIALOG_MUST_EXIST) && !wxFileExists(file)) {
        wxMessageBox(WithName(IDS_FILE_MISSING, name.GetFullName()), GetTitle(), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // No is the default answer, so pressing Enter does not replace a file by accident. Without the
    // flag an existing file is accepted without a question.
    if (!m_bOpen && (m_nFlags & FILE_DIALOG_CONFIRM_REPLACE) && wxFileExists(file))
        return wxMessageBox(WithName(IDS_FILE_REPLACE, name.GetFullName()), GetTitle(),
                            wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES;
    return true;
}

void CPreviewFileDialog::OnPaneSize(wxSizeEvent& event)
{
    const wxSize size = m_pane->GetClientSize();
    // The thumbnail sits inside the sunken frame.
    m_preview->SetThumbnailSize(size.x - 2, size.y - 2);
    m_pane->Refresh();
    // Skipping lets the window's standard size handling run as well.
    event.Skip();
}

void CPreviewFileDialog::OnPaintPreview(wxPaintEvent&)
{
    wxPaintDC paint(m_pane);
    const wxSize size = m_pane->GetClientSize();
    paint.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    paint.Clear();
    // Sunken: the shadow along the top and left, the light along the bottom and right.
    paint.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    paint.DrawLine(0, 0, size.x - 1, 0);
    paint.DrawLine(0, 0, 0, size.y - 1);
    paint.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    // DrawLine leaves out its end point, so the light lines run one pixel past the last column and
    // row to fill the bottom right corner.
    paint.DrawLine(0, size.y - 1, size.x, size.y - 1);
    paint.DrawLine(size.x - 1, 0, size.x - 1, size.y);

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(paint));
    // The cast holds where wx draws through cairo, as its GTK port does. Without a context the
    // pane keeps just its background and frame.
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    CDC dc;
    if (!cr || !dc.AttachCairo(cr, size.x, size.y))
        return;
    // The rectangle leaves one pixel for the frame on each side: a pane of 220 gives 1 to 219,
    // which is the 218 set as the thumbnail size.
    m_preview->Draw(&dc, RECT{1, 1, size.x - 1, size.y - 1});
    // The cairo context belongs to gc, so dc lets go of it before both leave scope.
    dc.DetachCairo();
}

bool ChooseFileToOpen(int kind, std::string& path, const std::string& filter, wxWindow* parent)
{
    CPreviewFileDialog dialog(kind, true, {}, {}, 0, filter, parent);
    if (dialog.DoModal() != wxID_OK)
        return false;
    path = dialog.GetPathName();
    return true;
}

bool ChooseFileToSave(const std::string& filter, const std::string& name, const std::string& extension,
                      std::string& path, wxWindow* parent, long flags)
{
    CPreviewFileDialog dialog(0, false, extension, name, flags, filter, parent);
    if (dialog.DoModal() != wxID_OK)
        return false;
    path = dialog.GetPathName();
    return true;
}
