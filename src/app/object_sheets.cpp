/*
 * Puts the program's dialogs behind the hooks the document code calls: the object-properties
 * sheet, and a wx colour dialog where none is set yet. It also binds the Options command, which
 * opens its sheet on whatever drawing view is active at that moment.
 */
#include "app/object_sheets.h"

#include "app/command_ids.h"
#include "app/core/app_settings.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/options_sheet.h"
#include "document/colour_dialog.h"
#include "document/dialogs/object_property_sheet_dialog.h"
#include "resources/app_ids.h"
#include "view/draw_view.h"

#include <wx/colordlg.h>
#include <wx/docview.h>

namespace {

// The system colour dialog, opened on the current colour.
class CWxColourDialog : public IColourDialog {
public:
    bool Choose(COLORREF* colour) override
    {
        wxColourData data;
        data.SetColour(wxColour(GetRValue(*colour), GetGValue(*colour), GetBValue(*colour)));
        wxColourDialog dialog(wxGetActiveWindow() ? wxGetActiveWindow() : TheApp().GetMainFrame(), &data);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxColour c = dialog.GetColourData().GetColour();
        *colour = RGB(c.Red(), c.Green(), c.Blue());
        return true;
    }
};

// Null without a manager, without a current view, or when that view is no drawing view;
// RunOptionsSheet copes with null.
CDrawView* ActiveDrawView()
{
    wxDocManager* manager = TheApp().GetDocManager();
    return manager ? dynamic_cast<CDrawView*>(manager->GetCurrentView()) : nullptr;
}

} // namespace

void InstallObjectSheets(CMainApp& app)
{
    // Static, because only its address is handed on. The lambdas look up frame and unit when
    // called, not now.
    static CObjectPropertySheetDialog sheet([] { return static_cast<wxWindow*>(TheApp().GetMainFrame()); },
                                            [] { return g_bInch != FALSE; });
    SetObjectPropertySheet(&sheet);
    // Another part of the program may have its own colour dialog installed already.
    static CWxColourDialog colours;
    // A non-null result is the dialog just displaced, so it goes straight back.
    if (IColourDialog* previous = SetColourDialog(&colours))
        SetColourDialog(previous);
    app.Bind(wxEVT_MENU, [](wxCommandEvent&) { RunOptionsSheet(TheApp().GetMainFrame(), ActiveDrawView()); },
             WxCommand(ID_OPTIONS));
}
