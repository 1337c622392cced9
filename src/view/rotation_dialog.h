// The rotation-angle dialog: a slider from 0 to 360 degrees and a small figure that turns with
// it, as the object will turn. The angle follows the slider while the dialog is open.
#pragma once

#include <wx/dialog.h>

class wxSlider;
class wxWindow;

class CDlgRotation : public wxDialog {
public:
    explicit CDlgRotation(wxWindow* parent);
    // Shows the dialog on m_nAngle; the angle is read afterwards.
    int ShowModal() override;

    int m_nAngle = 0;

private:
    void OnSlider(wxCommandEvent& event);
    void OnPaintPreview(wxPaintEvent& event);

    wxSlider* m_slider = nullptr;
    wxWindow* m_preview = nullptr;
};
