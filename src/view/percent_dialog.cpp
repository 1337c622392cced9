/*
 * Lets the user pick a percentage from radio buttons, a text field and a spin button that stay in
 * step. The caller sets m_nValue before ShowModal and reads it after OK; Cancel leaves it as it
 * was. Whatever control is used, the result ends up in the text field, which OnOk parses and
 * checks. m_nChoice holds the current radio index and also tells OnText whether a text change came
 * from the user.
 */
#include "view/percent_dialog.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/edit_ids.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// The positions match the first three radio buttons, and kFree is the index of the fourth, so one
// number serves as button index and as index into this array.
constexpr int kFixed[3] = {100, 150, 200};
constexpr int kFree = 3;
constexpr unsigned kMin = 20, kMax = 500;

} // namespace

CDlgPercent::CDlgPercent(int mode, wxWindow* parent)
    : wxDialog(parent, IDD_PERCENT, Text(mode == 1 ? IDS_PERCENT_PARAGRAPH_TITLE : IDS_PERCENT_LINE_TITLE),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, wxString::Format("%d", IDD_PERCENT)),
      m_nMode(mode)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const bool paragraph = m_nMode == 1;
    auto* label = new wxStaticText(this, paragraph ? IDC_PERCENT_PARAGRAPH_LABEL : IDC_PERCENT_LINE_LABEL,
                                   Text(paragraph ? IDS_PERCENT_PARAGRAPH_TITLE : IDS_PERCENT_LINE_TITLE));
    sizer->Add(label, 0, wxALL, 8);
    // The button ids count up from IDC_PERCENT_100, so the four ids must stay consecutive.
    // wxRB_GROUP on the first makes the four exclude one another.
    for (int i = 0; i < 4; ++i) {
        const wxString text = i < 3 ? wxString::Format("%d %%", kFixed[i]) : Text(IDS_PERCENT_FREE);
        m_buttons[i] = new wxRadioButton(this, IDC_PERCENT_100 + i, text, wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        m_buttons[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnChoice(i); });
        sizer->Add(m_buttons[i], 0, wxLEFT | wxRIGHT | wxTOP, 8);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_value = new wxTextCtrl(this, IDC_PERCENT_VALUE, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    m_spin = new wxSpinButton(this, IDC_PERCENT_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    m_spin->SetRange(kMin, kMax);
    row->Add(m_value, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxLEFT | wxTOP, 28);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    m_value->Bind(wxEVT_TEXT, &CDlgPercent::OnText, this);
    m_spin->Bind(wxEVT_SPIN, &CDlgPercent::OnSpin, this);
    Bind(wxEVT_BUTTON, &CDlgPercent::OnOk, this, wxID_OK);
}

int CDlgPercent::ShowModal()
{
    // A value that matches no fixed percentage counts as free: 150 gives choice 1, 130 gives
    // choice 3.
    m_nChoice = kFree;
    for (int i = 0; i < 3; ++i)
        if (m_nValue == static_cast<unsigned>(kFixed[i]))
            m_nChoice = i;
    m_buttons[m_nChoice]->SetValue(true);
    // The free value is set while the choice says free, so its change notice does nothing.
    const int choice = m_nChoice;
    m_nChoice = kFree;
    m_value->ChangeValue(wxString::Format("%u", m_nValue));
    m_nChoice = choice;
    // A value outside 20 to 500, such as the initial 0, still shows in the text field but is not
    // passed to the spin button.
    if (m_nValue >= kMin && m_nValue <= kMax)
        m_spin->SetValue(static_cast<int>(m_nValue));
    return wxDialog::ShowModal();
}

void CDlgPercent::OnChoice(int choice)
{
    // Choosing free keeps the number in the field as a starting point and just moves the focus
    // there.
    if (choice == kFree) {
        m_value->SetFocus();
        m_nChoice = kFree;
        return;
    }
    // The choice reads free while the field is filled, so a change notice would find nothing to do
    // in OnText; the real choice is stored last.
    m_nChoice = kFree;
    m_value->ChangeValue(wxString::Format("%d", kFixed[choice]));
    m_spin->SetValue(kFixed[choice]);
    m_nChoice = choice;
}

void CDlgPercent::OnText(wxCommandEvent&)
{
    // Typing a value always means the free value.
    if (m_nChoice == kFree)
        return;
    // With 150 chosen, the first edit of the field lands here and moves the radio mark to free.
    // Setting a radio button from code sends no event, so OnChoice does not run.
    m_nChoice = kFree;
    m_buttons[kFree]->SetValue(true);
}

void CDlgPercent::OnSpin(wxSpinEvent& event)
{
    // SetValue, unlike ChangeValue, sends a text event, so OnText switches the choice to free when
    // the arrows are used.
    m_value->SetValue(wxString::Format("%d", event.GetPosition()));
}

void CDlgPercent::OnOk(wxCommandEvent& event)
{
    unsigned long value = 0;
    // Empty or non-numeric text, 19 and 501 are refused; 20 and 500 pass. Returning without Skip
    // keeps wxDialog from closing, so the user can correct the entry.
    if (!m_value->GetValue().Trim().Trim(false).ToULong(&value) || value < kMin || value > kMax) {
        AfxMessageBox(IDS_PERCENT_RANGE, MB_OK | MB_ICONEXCLAMATION);
        m_value->SetFocus();
        return;
    }
    m_nValue = static_cast<unsigned>(value);
    // Passes the click on to wxDialog, which closes with wxID_OK; m_nValue has to be stored before
    // that.
    event.Skip();
}
