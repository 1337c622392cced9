/*
 * Drives a job page by page through the printer DC and the IPrintPages callbacks. A spooler error
 * or a user's stop aborts the document, while a page callback that clears m_bContinuePrinting only
 * leaves the loop, so the document still ends normally.
 */
#include "print/core/print_loop.h"

#include "platform/print/printer_dc.h"

#include <algorithm>

void IPrintPages::OnPrepareDC(CDC*, CPrintInfo& info)
{
    // In a job of open length page 1 passes and page 2 does not; with a known last page each page
    // passes.
    info.m_bContinuePrinting = !(info.m_nMaxPage == CPrintInfo::kOpenEnd && info.m_nCurPage != 1);
}

std::string JobTitle(const std::string& title) { return title.substr(0, 31); }

PrintLoopResult RunPrintLoop(CPrinterDC& dc, CPrintInfo& info, IPrintPages& pages, const std::string& title,
                             const std::string& outputFile)
{
    if (dc.StartDoc(title, outputFile) == SP_ERROR)
        return PrintLoopResult::CannotStart;

    const int low = std::min(info.m_nMinPage, info.m_nMaxPage), high = std::max(info.m_nMinPage, info.m_nMaxPage);
    const int from = std::clamp(info.m_nFromPage, low, high);
    const int to = std::clamp(info.m_nToPage, low, high);
    const int step = to >= from ? 1 : -1;
    // The range may run backwards: from 5 to 3 the step is -1 and the end is 2, so page 3 is still
    // printed. An open end is left as it is.
    const int end = to == CPrintInfo::kOpenEnd ? to : to + step;

    bool failed = false, stopped = false;
    for (int page = from; page != end && !failed && !stopped; page += step) {
        info.m_nCurPage = page;
        pages.OnPrepareDC(&dc, info);
        if (!info.m_bContinuePrinting)
            break;
        pages.OnPageStarting(page);
        if (dc.StartPage() == SP_ERROR) {
            failed = true;
            break;
        }
        // Starting a page resets the DC: it is prepared again.
        pages.OnPrepareDC(&dc, info);
        RECT draw{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
        dc.DPtoLP(&draw);
        info.m_rectDraw = draw;
        pages.OnPrint(&dc, info);
        if (dc.EndPage() == SP_ERROR)
            failed = true;
        else if (!pages.KeepPrinting())
            stopped = true;
    }
    if (failed || stopped) {
        dc.AbortDoc();
        return failed ? PrintLoopResult::Failed : PrintLoopResult::Stopped;
    }
    return dc.EndDoc() == SP_ERROR ? PrintLoopResult::Failed : PrintLoopResult::Printed;
}
