/*
 * Sets up a job over the sheet count and hands the page loop an adapter, which maps the DC, passes
 * each page to the sheet printer and reports to the UI if there is one. The printer's corner must
 * be stored before the loop starts, since it shifts all the printed slots.
 */
#include "print/core/sheet_job.h"

#include "platform/gdi/dc.h"
#include "platform/print/printer_dc.h"

namespace {

class SheetPages : public IPrintPages {
public:
    SheetPages(CSheetPrinter& printer, ISheetJobUi* ui) : m_printer(printer), m_ui(ui) {}
    void OnPrepareDC(CDC* dc, CPrintInfo& info) override
    {
        PrepareHundredthsOfInch(dc);
        IPrintPages::OnPrepareDC(dc, info);
    }
    void OnPrint(CDC* dc, CPrintInfo& info) override
    {
        m_printer.PrintSheet(dc, info.m_nCurPage, FALSE, m_ui);
    }
    void OnPageStarting(int page) override
    {
        if (m_ui)
            m_ui->OnPageStarting(page);
    }
    bool KeepPrinting() override { return !m_ui || m_ui->KeepPrinting(); }

private:
    CSheetPrinter& m_printer;
    ISheetJobUi* m_ui;
};

} // namespace

void PrepareHundredthsOfInch(CDC* dc)
{
    // The extents count only in this mode, so it is set first. At 600 pixels per inch a length of
    // 100 covers 600 pixels.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

PrintLoopResult PrintSheets(CPrinterDC& dc, CSheetPrinter& printer, const std::string& title,
                            const std::string& outputFile, ISheetJobUi* ui)
{
    // Pixels become logical units: 150 pixels at 600 per inch give 25.
    printer.m_printerOffset = CPoint(MulDiv(dc.GetDeviceCaps(PHYSICALOFFSETX), 100, dc.GetDeviceCaps(LOGPIXELSX)),
                                     MulDiv(dc.GetDeviceCaps(PHYSICALOFFSETY), 100, dc.GetDeviceCaps(LOGPIXELSY)));
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_nMaxPage = printer.GetPrintSheetCount();
    info.m_nToPage = info.m_nMaxPage;
    SheetPages pages(printer, ui);
    return RunPrintLoop(dc, info, pages, JobTitle(title), outputFile);
}
