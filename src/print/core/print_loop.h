// The page loop of a print job, shared by the drawings' print and list printing: the page
// range of the print information, a page started, prepared, printed and ended at a time, the
// abort check between pages, and the document ended or aborted. No window code: the caller
// gives the pages, the abort check and the progress line.
#pragma once

#include "platform/core/geometry.h"

#include <string>

class CDC;
class CPrinterDC;

// What the framework's print information carries through a job.
struct CPrintInfo {
    static constexpr int kOpenEnd = 0xFFFF; // the job's length is not known beforehand
    int m_nMinPage = 1;
    int m_nMaxPage = kOpenEnd;
    int m_nFromPage = 1;
    int m_nToPage = kOpenEnd;
    int m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;   // no print dialog
    RECT m_rectDraw{};        // logical units of the prepared DC
};

class IPrintPages {
public:
    virtual ~IPrintPages() = default;
    // Maps the DC for the page; the default rule ends a job of open length after its first
    // page.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo& info);
    virtual void OnPrint(CDC* dc, CPrintInfo& info) = 0;
    // The page is about to be printed (the progress dialog's page line).
    virtual void OnPageStarting(int page) {}
    // Between pages: false when the user stopped the job (the progress dialog's Cancel) or
    // the application is ending; pumps the window's messages meanwhile.
    virtual bool KeepPrinting() { return true; }
};

enum class PrintLoopResult { Printed, CannotStart, Failed, Stopped };

// Runs the job on dc (already made for its queue), to outputFile when given. The title goes
// to the queue as it is; JobTitle gives the one the drawings' print uses.
PrintLoopResult RunPrintLoop(CPrinterDC& dc, CPrintInfo& info, IPrintPages& pages, const std::string& title,
                             const std::string& outputFile = {});

// The spooler's job title: at most 31 characters of the document's title.
std::string JobTitle(const std::string& title);
