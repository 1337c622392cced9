// The sender cards: the user's own cards (contacts that are no recipient), one of which, ticked
// with the check box, feeds the sender merge fields. The choice takes effect at once.
#pragma once

#include "addressbook/address_book.h"
#include "addressbook/contact_columns.h"
#include "addressbook/dialogs/contact_list_control.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxListEvent;

class CDlgSender : public wxDialog {
public:
    explicit CDlgSender(wxWindow* parent);
    ~CDlgSender() override;

    // Hides the address-book button; set when the address book opens the chooser.
    bool m_bHideAddressBook = false;
    int ShowModal() override;

    void Refill();
    void OnCheck(wxCommandEvent&);
    void OnNew(wxCommandEvent&);
    void OnModify(wxCommandEvent&);
    void OnDelete(wxCommandEvent&);
    void OnSort(bool ascending);
    void OnChooseColumns(wxCommandEvent&);
    void OnAddressBook(wxCommandEvent&);
    void SetClickedColumn(int column) { m_nClickedColumn = column; }
    CContactListControl& Rows() { return m_rows; }

private:
    void ShowCheckOfSelection(bool enableBox);

    CAddressBook m_book;
    CContactListControl m_rows;
    CContactColumns m_columns;
    wxCheckBox* m_check = nullptr;
    CContact* m_pCurrent = nullptr;
    int m_nClickedColumn = 0;
    int m_nSortSlot = 0;
    bool m_bAscending = true;
    bool m_ready = false;
};
