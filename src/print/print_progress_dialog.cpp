/*
 * Shows a running job in a modeless dialog and turns its Cancel button or close box into a flag.
 * The job calls in through ISheetJobUi; KeepPrinting pumps the waiting messages, which is when a
 * click arrives, and then reports the flag. When the dialog cannot be loaded, the texts are
 * skipped and the job can still run.
 */
#include "print/print_progress_dialog.h"

#include "print/print_host.h"
#include "print/print_text.h"
#include "resources/print_ids.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace {

void SetItem(wxDialog* dialog, int id, const wxString& text)
{
    if (auto* item = dynamic_cast<wxStaticText*>(dialog->FindWindow(id)))
        item->SetLabel(text);
}

} // namespace

CDlgPrintProgress::CDlgPrintProgress(wxWindow* parent, const wxString& title, const wxString& device, const wxString& port)
{
    m_dialog = wxXmlResource::Get()->LoadDialog(parent, wxString::Format("%d", IDD_PRINT_PROGRESS));
    if (!m_dialog)
        return;
    SetItem(m_dialog, IDC_PRINT_TITLE, title);
    SetItem(m_dialog, IDC_PRINT_DEVICE, device);
    SetItem(m_dialog, IDC_PRINT_PORT, port);
    if (wxWindow* notice = m_dialog->FindWindow(IDC_PRINT_OFFSCREEN))
        notice->Hide();
    // Both handlers only set the flag. The window stays open until the destructor, so the job can
    // still write to it after Cancel.
    m_dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_cancelled = true; }, wxID_CANCEL);
    m_dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_cancelled = true; });
    m_dialog->Fit();
    m_dialog->CentreOnParent();
    m_dialog->Show();
    m_dialog->Update();
}

CDlgPrintProgress::~CDlgPrintProgress()
{
    if (m_dialog)
        m_dialog->Destroy();
}

void CDlgPrintProgress::ShowOffscreenNotice()
{
    if (!m_dialog)
        return;
    if (wxWindow* notice = m_dialog->FindWindow(IDC_PRINT_OFFSCREEN))
        notice->Show();
    m_dialog->Layout();
    m_dialog->Update();
}

void CDlgPrintProgress::OnPageStarting(int page)
{
    if (m_dialog)
        SetItem(m_dialog, IDC_PRINT_PAGE, FillFormat(IDS_PRINT_PAGE, wxString::Format("%d", page)));
}

bool CDlgPrintProgress::KeepPrinting()
{
    if (m_cancelled)
        return false;
    // A press can arrive during this pump, so the flag is read again below.
    if (IPrintHost* host = GetPrintHost(); host && !host->PumpPendingMessages())
        return false;
    return !m_cancelled;
}
