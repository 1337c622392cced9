// The column chooser: the fields on offer, the columns shown and their order. It edits a copy
// of the layout; the opener takes m_layout back after OK.
#pragma once

#include "addressbook/contact_columns.h"

#include <vector>
#include <wx/dialog.h>

class wxListBox;
class wxSpinEvent;

class CDlgColumns : public wxDialog {
public:
    CDlgColumns(wxWindow* parent, const std::vector<int>& available, const CContactColumns& layout);

    std::vector<int> m_aAvailable;
    CContactColumns m_layout;

    void OnAdd(wxCommandEvent&);
    void OnRemove(wxCommandEvent&);
    void OnMove(int delta);

private:
    void FillChosen(int select);

    wxListBox* m_chosen = nullptr;    // 270
    wxListBox* m_available = nullptr; // 265
};

// Runs the chooser on the current layout; true and layout changed after OK.
bool ChooseContactColumns(wxWindow* parent, CContactColumns& layout);
