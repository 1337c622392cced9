// The spacing dialog of a text: three fixed percentages (100, 150, 200) or a free value from
// 20 to 500, for the line spacing (mode 0) or the spacing after a paragraph (mode 1).
#pragma once

#include <wx/dialog.h>

class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

class CDlgPercent : public wxDialog {
public:
    CDlgPercent(int mode, wxWindow* parent);
    int ShowModal() override;

    unsigned m_nValue = 0;

private:
    void OnChoice(int choice);
    void OnText(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnOk(wxCommandEvent& event);

    int m_nMode;
    int m_nChoice = -1;
    wxRadioButton* m_buttons[4] = {};
    wxTextCtrl* m_value = nullptr;
    wxSpinButton* m_spin = nullptr;
};
