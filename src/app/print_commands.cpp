#include "app/print_commands.h"

#include "app/main_app.h"
#include "app/main_frame.h"
#include "print/page_preview.h"
#include "print/print_host.h"
#include "print/view_print.h"
#include "view/draw_view.h"

namespace {

class CAppPrintHost : public IPrintHost {
public:
    COpenDocSet& GetOpenDocSet() override { return TheApp().GetOpenDocSet(); }
    wxFrame* GetMainFrame() override { return TheApp().GetMainFrame(); }
    wxWindow* GetDesk() override
    {
        CMainFrame* main = TheApp().GetMainFrame();
        return main ? main->GetClientWindow() : nullptr;
    }
    bool PumpPendingMessages() override
    {
        CMainFrame* main = TheApp().GetMainFrame();
        return !main || main->PumpPendingMessages();
    }
};

} // namespace

void BindPrintCommands(CDrawView* view)
{
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFilePrint(*view); }, wxID_PRINT);
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFilePrintPreview(*view); }, wxID_PREVIEW);
    view->Bind(wxEVT_MENU, [view](wxCommandEvent&) { OnFilePrintSetup(*view); }, wxID_PRINT_SETUP);
    // A page-picture drawing has no preview and no page setup; nothing prints while a preview
    // is shown but from the preview itself.
    view->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(!CPagePreviewView::Current()); }, wxID_PRINT);
    for (const int id : {wxID_PREVIEW, wxID_PRINT_SETUP})
        view->Bind(wxEVT_UPDATE_UI, [view](wxUpdateUIEvent& e) {
            e.Enable(!view->m_pPagePicture && !CPagePreviewView::Current());
        }, id);
}

void InstallPrintHost()
{
    static CAppPrintHost host;
    SetPrintHost(&host);
}

void EndPreviewBeforeClosing(wxFrame* main)
{
    main->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        if (CPagePreviewView* preview = CPagePreviewView::Current())
            preview->ClosePreview();
        e.Skip();
    });
}
