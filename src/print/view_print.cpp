/*
 * Carries out the view's print commands. Printing copies the drawing's sheet into the shared
 * printer settings, then hands control to RunPrintCommand, which calls back through
 * ViewCommandHost for the mode, the job and the calibration. A job goes to the printer queue or,
 * without one, to a file the user picks. Page setup works the other way round and takes the
 * orientation from the settings into the drawing.
 */
#include "print/view_print.h"

#include "app/core/app_settings.h"
#include "document/draw_doc.h"
#include "document/undo_op.h"
#include "platform/core/ui_services.h"
#include "platform/print/printer_dc.h"
#include "print/calibration_dialog.h"
#include "print/core/print_command.h"
#include "print/page_preview.h"
#include "print/page_setup_dialog.h"
#include "print/print_host.h"
#include "print/print_progress_dialog.h"
#include "print/print_text.h"
#include "resources/print_ids.h"
#include "view/draw_canvas.h"
#include "view/core/open_doc_set.h"
#include "view/draw_view.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>

namespace {

// Holds one saved state: a second SetPrintMode before RestorePrintMode would replace the first
// one's values.
CPrinterSettings g_savedMode;

// Passes the print command's requests to the functions of this module for one view. The leading ::
// is needed because the members have the same names and would hide the free functions. It keeps a
// reference, so the view must outlive it.
class ViewCommandHost : public IPrintCommandHost {
public:
    explicit ViewCommandHost(CDrawView& view) : m_view(view) {}
    void SetPrintMode(BOOL fast, BOOL colour) override { ::SetPrintMode(fast, colour); }
    void RestorePrintMode() override { ::RestorePrintMode(); }
    void RunPrintJob() override { ::RunPrintJob(m_view); }
    void RunCalibration() override
    {
        CDlgCalibration dialog;
        dialog.DoModal(nullptr);
    }
    void InvalidateView() override
    {
        if (m_view.GetCanvas())
            m_view.GetCanvas()->Refresh(true);
    }

private:
    CDrawView& m_view;
};

// The file a job without a queue is written to; empty when the user cancelled.
std::string AskOutputFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, PrintString(IDS_PRINT_FILE_TITLE), wxEmptyString, PrintString(IDS_PRINT_FILE_NAME),
                        PrintString(IDS_PRINT_FILE_FILTER), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    // The extension is added after the dialog's overwrite prompt, and only to a name typed without
    // one.
    wxFileName name(dialog.GetPath());
    if (!name.HasExt())
        name.SetExt(PrintString(IDS_PRINT_FILE_EXTENSION));
    return name.GetFullPath().utf8_string();
}

} // namespace

void SetPrintMode(BOOL fastQuality, BOOL colour)
{
    CPrinterSettings& s = ThePrinterSettings();
    g_savedMode = s;
    s.draftQuality = fastQuality;
    s.blackAndWhite = !colour;
}

// Puts back just the two fields that SetPrintMode changes, so anything else altered in the
// settings during the job is kept.
void RestorePrintMode()
{
    CPrinterSettings& s = ThePrinterSettings();
    s.draftQuality = g_savedMode.draftQuality;
    s.blackAndWhite = g_savedMode.blackAndWhite;
}

bool CheckPrinterPaper(const CDrawDoc& doc)
{
    const CPapier& paper = doc.GetPaper();
    CPrinterSettings& s = ThePrinterSettings();
    // A sheet without both sizes above zero leaves the paper size already in the settings; the
    // orientation is copied either way.
    if (paper.taillex > 0 && paper.tailley > 0) {
        s.paperWidth = paper.taillex;
        s.paperHeight = paper.tailley;
    }
    s.landscape = doc.m_bLandscape;
    return true;
}

void OnFilePrint(CDrawView& view)
{
    IPrintHost* host = GetPrintHost();
    if (!host || !view.GetDrawDoc())
        return;
    CheckPrinterPaper(*view.GetDrawDoc());
    ViewCommandHost commands(view);
    RunPrintCommand(view, host->GetOpenDocSet(), commands);
}

void RunPrintJob(CDrawView& view)
{
    IPrintHost* host = GetPrintHost();
    CDrawDoc* doc = view.GetDrawDoc();
    if (!host || !doc)
        return;
    COpenDocSet& set = host->GetOpenDocSet();
    CSheetPrinter printer(view, set);
    printer.m_nCorrectionCx = PrinterCorrectionCx;
    printer.m_nCorrectionCy = PrinterCorrectionCy;
    // Starting from -1, the set must yield at least one compatible drawing, or the user is told
    // and no printer is opened. A test print skips this check.
    if (!set.m_bTestPrint) {
        int position = -1;
        if (!set.NextCompatible(position, TRUE)) {
            AfxMessageBox(IDS_PRINT_NOTHING, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }

    CPrinterDC dc;
    // Failure here does not end the job: it selects the output file instead, and dc is still
    // passed on to PrintSheets.
    const bool queue = dc.CreatePrinterDC(ThePrinterSettings()) != FALSE;
    wxFrame* main = host->GetMainFrame();
    std::string outputFile;
    wxString port;
    if (queue) {
        port = FillFormat(IDS_PRINT_PORT, ModelText(dc.GetQueueInfo().port));
    } else {
        outputFile = AskOutputFile(main);
        if (outputFile.empty())
            return;
        port = FillFormat(IDS_PRINT_TO_FILE_PORT, wxFileName(wxString::FromUTF8(outputFile)).GetFullName());
    }
    // An untitled document takes the frame's label, converted back to Windows-1252 because
    // ModelText expects that below.
    const std::string title = doc->GetTitle().empty() && view.GetFrame() ? FromWx(view.GetFrame()->GetLabel())
                                                                           : doc->GetTitle();
    // The progress dialog lets messages through while the job runs, so the main window is disabled
    // to keep its commands from starting meanwhile.
    if (main)
        main->Enable(false);
    // The inner block ends the progress dialog before the main window is enabled again and before
    // an error message appears.
    PrintLoopResult result;
    {
        CDlgPrintProgress progress(main, ModelText(JobTitle(title)), ModelText(dc.GetQueueInfo().name), port);
        result = PrintSheets(dc, printer, title, outputFile, &progress);
    }
    if (main)
        main->Enable(true);
    if (result == PrintLoopResult::CannotStart)
        AfxMessageBox(IDS_PRINT_CANNOT_START, MB_OK | MB_ICONEXCLAMATION);
    else if (result == PrintLoopResult::Failed)
        AfxMessageBox(IDS_PRINT_JOB_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void OnFilePrintSetup(CDrawView& view)
{
    IPrintHost* host = GetPrintHost();
    if (!RunPageSetupDialog(host ? host->GetMainFrame() : nullptr))
        return;
    // The settings confirmed in the dialog stay changed even when there is no document or a page
    // picture is present; only the drawing's own update is skipped.
    CDrawDoc* doc = view.GetDrawDoc();
    if (!doc || view.m_pPagePicture)
        return;
    const BOOL landscape = ThePrinterSettings().landscape;
    // The guides are saved before the orientation can change and loaded after it. The undo record
    // must also come before the assignment, while the document still holds the old value.
    view.SaveGuides();
    if (doc->m_bLandscape != landscape) {
        view.GetUndo().RecordValues(UNDO_ORIENTATION, doc->m_bLandscape, landscape);
        doc->m_bLandscape = landscape;
        doc->SetModifiedFlag();
    }
    view.LoadGuides();
    view.RefreshPrintableArea();
}

void OnFilePrintPreview(CDrawView& view)
{
    CDrawDoc* doc = view.GetDrawDoc();
    IPrintHost* host = GetPrintHost();
    // The contacts are settled before anything else, and a refusal ends the command with the
    // printer settings untouched.
    if (!doc || !host || !host->SettleMergeContacts(view))
        return;
    if (view.m_pPagePicture || !CheckPrinterPaper(*doc))
        return;
    if (!CPagePreviewView::Start(view))
        AfxMessageBox(IDS_PREVIEW_CANNOT_START, MB_OK | MB_ICONEXCLAMATION);
}
