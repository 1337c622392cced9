/*
 * Gives the paper model one static host that opens the chooser over the top window and passes the
 * orientation to and from the application object.
 */
#include "app/paper_host.h"

#include "app/core/app_settings.h"
#include "app/main_app.h"
#include "document/paper/dialogs/paper_chooser_dialog.h"
#include "document/paper/paper_chooser_host.h"

namespace {

class CAppPaperChooserHost final : public IPaperChooserHost {
public:
    bool RunPaperChooser(PaperChoice& choice) override
    {
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        return RunPaperChooserDialog(parent, choice, g_bAdmin != 0);
    }
    BOOL IsLandscape() override { return TheApp().IsLandscape(); }
    void SetLandscape(BOOL landscape) override { TheApp().SetLandscape(landscape); }
};

CAppPaperChooserHost g_host;

} // namespace

void InstallPaperChooserHost()
{
    SetPaperChooserHost(&g_host);
}

void RemovePaperChooserHost()
{
    // Withdraws only its own host; another one installed in the meantime stays.
    if (GetPaperChooserHost() == &g_host)
        SetPaperChooserHost(nullptr);
}
