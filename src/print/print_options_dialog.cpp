/*
 * Fills three controls from the set, runs the dialog modally and writes the controls back only
 * after OK, so a cancelled dialog or a missing control leaves the set as it was.
 */
#include "print/print_options_dialog.h"

#include "resources/print_ids.h"
#include "view/core/open_doc_set.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

bool RunPrintOptionsDialog(wxWindow* parent, COpenDocSet& set)
{
    wxDialog dialog;
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, wxString::Format("%d", IDD_PRINT_OPTIONS)))
        return false;
    auto* fast = dynamic_cast<wxCheckBox*>(dialog.FindWindow(IDC_OPTIONS_FAST));
    auto* colour = dynamic_cast<wxRadioBox*>(dialog.FindWindow(IDC_OPTIONS_COLOUR));
    auto* ink = dynamic_cast<wxSlider*>(dialog.FindWindow(IDC_OPTIONS_INK));
    if (!fast || !colour || !ink)
        return false;
    fast->SetValue(set.m_bFastQuality != FALSE);
    colour->SetSelection(set.m_bColour ? 1 : 0);
    ink->SetRange(1, 3);
    // A stored value outside the slider's range is pulled in first: 0 shows as 1 and 7 as 3, and
    // OK then stores the pulled-in value.
    ink->SetValue(std::clamp(set.m_nInkThirds, 1, 3));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    set.m_nInkThirds = ink->GetValue();
    set.m_bFastQuality = fast->GetValue();
    set.m_bColour = colour->GetSelection() == 1;
    return true;
}
