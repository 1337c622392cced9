/*
 * Makes sure the set has something to print, then runs one host job, or up to two with a question
 * before each when the paper is printed on both sides. The pass number put on the view before a
 * job tells the sheet printer which side's objects to take.
 */
#include "print/core/print_command.h"

#include "document/draw_doc.h"
#include "platform/core/ui_services.h"
#include "resources/print_ids.h"
#include "view/core/draw_view_model.h"
#include "view/core/open_doc_set.h"

void EnsurePrintSet(CDrawViewModel& view, COpenDocSet& set)
{
    if (!set.GetReference() && view.GetDrawDoc())
        set.SetReference(view.GetDrawDoc(), FALSE);
}

void RunPrintCommand(CDrawViewModel& view, COpenDocSet& set, IPrintCommandHost& host)
{
    EnsurePrintSet(view, set);
    if (set.m_bTestPrint) {
        host.SetPrintMode(set.m_bFastQuality, set.m_bColour);
        view.m_nOpacityThirds = set.m_nInkThirds;
    }
    CDrawDoc* doc = view.GetDrawDoc();
    if (doc && doc->GetPaper().IsDuplexPrinting()) {
        if (AfxMessageBox(IDS_DUPLEX_FIRST_PASS, MB_OKCANCEL) == IDOK) {
            view.m_nPrintPass = 1;
            host.RunPrintJob();
            if (AfxMessageBox(IDS_TURN_SHEETS_OVER, MB_OKCANCEL) == IDOK) {
                view.m_nPrintPass = 2;
                host.RunPrintJob();
            }
        }
        // Pass 0 lets both sides through again. It is set here also when a question was cancelled.
        view.m_nPrintPass = 0;
    } else {
        view.m_nPrintPass = 0;
        host.RunPrintJob();
    }
    set.EndRecipients();
    if (set.m_bTestPrint) {
        host.RestorePrintMode();
        view.m_nOpacityThirds = 0;
        host.InvalidateView();
        host.RunCalibration();
    }
}
