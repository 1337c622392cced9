/*
 * Edits the four print margins in a dialog loaded from the XRC resources. DoModal fills the fields
 * from the members and, on OK, reads them back; with m_bShow clear it does both at once without
 * showing the window. The resources must be loaded beforehand, otherwise the result is
 * wxID_CANCEL.
 */
#include "ui/margins_dialog.h"

#include "app/core/app_settings.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/print_ids.h"
#include "ui/decimal_ddx.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace {

// A refused field ends the chain when saving, so the focus stays on the first bad one.
bool Exchange(wxWindow* dialog, CDlgMargins& m, bool save)
{
    return DDX_Decimal(dialog, IDC_MARGIN_TOP, m.m_dTop, save) && DDX_Decimal(dialog, IDC_MARGIN_LEFT, m.m_dLeft, save) &&
           DDX_Decimal(dialog, IDC_MARGIN_RIGHT, m.m_dRight, save) && DDX_Decimal(dialog, IDC_MARGIN_BOTTOM, m.m_dBottom, save);
}

} // namespace

int CDlgMargins::DoModal(wxWindow* parent)
{
    wxDialog dialog;
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, wxString::Format("%d", IDD_MARGINS)))
        return wxID_CANCEL;
    if (auto* unit = dynamic_cast<wxStaticText*>(dialog.FindWindow(IDC_MARGIN_UNIT)))
        unit->SetLabel(wxString::FromUTF8(Cp1252ToUtf8(LoadResString(g_bInch ? IDS_MARGINS_UNIT_INCH : IDS_MARGINS_UNIT_CM))));
    Exchange(&dialog, *this, false);
    if (!m_bShow) {
        // Read back as shown: the values take the fields' two decimals.
        return Exchange(&dialog, *this, true) ? wxID_OK : wxID_CANCEL;
    }
    // The event is not skipped, so a refused field keeps the dialog open for correction.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        if (Exchange(&dialog, *this, true))
            dialog.EndModal(wxID_OK);
    }, wxID_OK);
    // The margins dialog stays open while the callback runs; with no callback set the button does
    // nothing.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        if (m_onPrintSetup)
            m_onPrintSetup();
    }, ID_MARGINS_PRINT_SETUP);
    return dialog.ShowModal();
}
