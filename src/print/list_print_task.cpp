/*
 * Prints the rows of a list control as a table: an adapter gives the list printer the control's
 * columns and cell text, and a small page class hands each page of the print loop on to that
 * printer. PrintList keeps a fixed order: columns first, then the margins dialog, then the setup
 * dialog unless it is told to skip it, and only then the device context, BeginPrinting and the
 * loop. A cancelled dialog thus ends the work before any printer is opened.
 */
#include "print/list_print_task.h"

#include "app/core/app_settings.h"
#include "platform/core/ui_services.h"
#include "platform/print/printer_dc.h"
#include "print/page_setup_dialog.h"
#include "print/print_host.h"
#include "print/print_text.h"
#include "resources/print_ids.h"
#include "ui/margins_dialog.h"

#include <wx/listctrl.h>

#include <cmath>

int CListCtrlSource::GetColumnCount() const { return m_list ? m_list->GetColumnCount() : 0; }
int CListCtrlSource::GetColumnWidth(int column) const { return m_list->GetColumnWidth(column); }

// A column the control cannot describe counts as left-aligned, as does any alignment other than
// right or centre.
int CListCtrlSource::GetColumnFormat(int column) const
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_FORMAT);
    if (!m_list->GetColumn(column, item))
        return LVCFMT_LEFT;
    switch (item.GetAlign()) {
    case wxLIST_FORMAT_RIGHT: return LVCFMT_RIGHT;
    case wxLIST_FORMAT_CENTRE: return LVCFMT_CENTER;
    default: return LVCFMT_LEFT;
    }
}

std::string CListCtrlSource::GetColumnTitle(int column) const
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    return m_list->GetColumn(column, item) ? FromWx(item.GetText()) : std::string();
}

std::string CListCtrlSource::GetItemText(int row, int column) const { return FromWx(m_list->GetItemText(row, column)); }

namespace {

// Brackets each page with SaveDC and RestoreDC, so that drawing state set for one page does not
// carry into the next.
class ListPages : public IPrintPages {
public:
    explicit ListPages(CListPrinter& printer) : m_printer(printer) {}
    void OnPrint(CDC* dc, CPrintInfo& info) override
    {
        const int saved = dc->SaveDC();
        m_printer.OnPrint(dc, info);
        dc->RestoreDC(saved);
    }
    bool KeepPrinting() override
    {
        IPrintHost* host = GetPrintHost();
        // Without a host there is nothing to pump and the job simply goes on.
        return !host || host->PumpPendingMessages();
    }

private:
    CListPrinter& m_printer;
};

} // namespace

bool CPrintTask::PrintList(wxWindow* parent, const wxListCtrl* list, CListPrinter& printer, bool noDialog)
{
    CListCtrlSource source(list);
    if (!printer.PrepareColumns(list ? &source : nullptr, list ? list->GetItemCount() : 0))
        return false;

    // The margins in the user's unit, and back into whole millimetres.
    const double perUnit = g_bInch ? 25.4 : 10.0;
    CDlgMargins margins;
    margins.m_bShow = printer.m_bShowMargins;
    margins.m_dLeft = printer.m_margins[0] / perUnit;
    margins.m_dTop = printer.m_margins[1] / perUnit;
    margins.m_dRight = printer.m_margins[2] / perUnit;
    margins.m_dBottom = printer.m_margins[3] / perUnit;
    margins.m_onPrintSetup = [parent] { RunPageSetupDialog(parent); };
    if (margins.DoModal(parent) != wxID_OK)
        return false;
    // The cast drops the fraction: half an inch gives 12.7 and is kept as 12.
    printer.m_margins[0] = static_cast<int>(std::trunc(margins.m_dLeft * perUnit));
    printer.m_margins[1] = static_cast<int>(std::trunc(margins.m_dTop * perUnit));
    printer.m_margins[2] = static_cast<int>(std::trunc(margins.m_dRight * perUnit));
    printer.m_margins[3] = static_cast<int>(std::trunc(margins.m_dBottom * perUnit));
    if (!noDialog && !RunPageSetupDialog(parent))
        return false;

    CPrinterDC dc;
    // This is a copy, so forcing portrait for the list leaves the shared settings as they are.
    CPrinterSettings settings = ThePrinterSettings();
    settings.landscape = FALSE;
    const bool queue = dc.CreatePrinterDC(settings) != FALSE;
    // A missing queue ends the job only when no output file is named; with one, the loop still
    // runs.
    if (!queue && m_outputFile.empty()) {
        AfxMessageBox(IDS_PRINT_CANNOT_START, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CPrintInfo info;
    if (!printer.BeginPrinting(&dc, info))
        return false;
    info.m_nToPage = info.m_nMaxPage;
    ListPages pages(printer);
    const PrintLoopResult result = RunPrintLoop(dc, info, pages, m_strTitle, m_outputFile);
    // Only a job that could not start is reported here; every result other than Printed returns
    // false.
    if (result == PrintLoopResult::CannotStart)
        AfxMessageBox(IDS_PRINT_CANNOT_START, MB_OK | MB_ICONEXCLAMATION);
    return result == PrintLoopResult::Printed;
}

// The direct flag skips the setup dialog alone; the margins dialog is still shown.
bool PrintContactList(wxWindow* parent, const wxListCtrl* list, bool direct)
{
    CListPrinter printer;
    printer.m_strHeader = LoadResString(IDS_LIST_PRINT_TITLE) + "\r\n";
    printer.m_strPageFormat = LoadResString(IDS_LIST_PAGE_FORMAT);
    CPrintTask task;
    task.m_strTitle = LoadResString(IDS_LIST_PRINT_TITLE);
    return task.PrintList(parent, list, printer, direct);
}
