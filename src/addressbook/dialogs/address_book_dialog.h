// The address-book dialog: the recipients of the address book by letter group or by search,
// sorted by any column, a card of the selected contact, and the commands that create, change,
// delete, import, export and print them. Each change is written to the database at once.
#pragma once

#include "addressbook/address_book.h"
#include "addressbook/contact_columns.h"
#include "addressbook/contact_lists.h"
#include "addressbook/dialogs/contact_list_control.h"

#include <wx/dialog.h>

class CPictureBox;
class wxListEvent;
class wxBookCtrlEvent;

class CDlgAddressBook : public wxDialog {
public:
    explicit CDlgAddressBook(wxWindow* parent);
    ~CDlgAddressBook() override;

    // Set by the opener before the dialog is shown: hides the sender-card button.
    bool m_bHideSenderCard = false;
    // Cancel at once, without showing, when the address book cannot be opened.
    int ShowModal() override;

    // The first contact of the current view's query; the rest stay in the view's book.
    std::unique_ptr<CContact> RunQuery();
    // Runs the query, refills the list and disables what needs a row when it is empty.
    void Requery();
    int GetMode() const { return m_query.view; }
    CAddressBook& ListBook() { return m_listBook; }
    CAddressBook& SearchBook() { return m_searchBook; }
    CContactListControl& Rows() { return m_rows; }

    void OnModeTabChange(int view);
    void OnLetterTabChange(int tab);
    void OnSearch(wxCommandEvent&);
    void OnNew(wxCommandEvent&);
    void OnModify(wxCommandEvent&);
    void OnDelete(wxCommandEvent&);
    void OnSort(bool ascending);
    void OnChooseColumns(wxCommandEvent&);
    void OnSenderCard(wxCommandEvent&);
    void OnReminders(wxCommandEvent&);
    void OnImport(wxCommandEvent&);
    void OnExport(wxCommandEvent&);
    void SetClickedColumn(int column) { m_nClickedColumn = column; }

private:
    bool Init();
    void ShowCard();
    void EnableRowCommands(bool enable);
    void OnColumnClick(wxListEvent&);
    void OnListRightClick(wxListEvent&);

    CAddressBook m_listBook;
    CAddressBook m_searchBook;
    CContactListControl m_rows;
    CContactColumns m_columns;
    ContactListQuery m_query;
    int m_nClickedColumn = 0;
    CContact* m_pCurrent = nullptr; // the card's contact, owned by its row
    CPictureBox* m_photo = nullptr;
    bool m_ready = false;
};
