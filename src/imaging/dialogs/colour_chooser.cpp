/*
 * Runs the wxWidgets colour dialog modally with the caller's colour preselected, and writes the
 * choice back only after OK.
 */
#include "imaging/dialogs/colour_chooser.h"

#include <wx/colordlg.h>

bool ChooseColourIn(wxWindow* parent, COLORREF& colour)
{
    wxColourData data;
    data.SetColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour c = dialog.GetColourData().GetColour();
    colour = RGB(c.Red(), c.Green(), c.Blue());
    return true;
}
