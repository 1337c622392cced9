// The modeless dialog of a running job (template 30722): the document, the printer, where it
// goes, the page being printed, and a notice while a slot is rendered off-screen. Its Cancel
// stops the job: the pages not yet printed never reach the queue.
#pragma once

#include "print/core/sheet_job.h"

#include <wx/string.h>

class wxDialog;
class wxWindow;

class CDlgPrintProgress : public ISheetJobUi {
public:
    CDlgPrintProgress(wxWindow* parent, const wxString& title, const wxString& device, const wxString& port);
    ~CDlgPrintProgress() override;
    CDlgPrintProgress(const CDlgPrintProgress&) = delete;
    CDlgPrintProgress& operator=(const CDlgPrintProgress&) = delete;

    void ShowOffscreenNotice() override;
    void OnPageStarting(int page) override;
    // Lets the windows work; false once Cancel was pressed or the program is ending.
    bool KeepPrinting() override;
    bool IsCancelled() const { return m_cancelled; }
    // Presses Cancel (the tests' hand).
    void Cancel() { m_cancelled = true; }
    wxDialog* GetDialog() const { return m_dialog; }

private:
    wxDialog* m_dialog = nullptr;
    bool m_cancelled = false;
};
