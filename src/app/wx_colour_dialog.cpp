/*
 * Asks the user for a colour, starting from the caller's current one, which is overwritten only
 * when the dialog ends with OK.
 */
#include "app/wx_colour_dialog.h"

#include <wx/colordlg.h>

bool CWxColourDialog::Choose(COLORREF* colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour(GetRValue(*colour), GetGValue(*colour), GetBValue(*colour)));
    wxColourDialog dialog(m_parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour chosen = dialog.GetColourData().GetColour();
    *colour = RGB(chosen.Red(), chosen.Green(), chosen.Blue());
    return true;
}
