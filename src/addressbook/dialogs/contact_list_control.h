// A report list of contacts, one row per contact, the columns following a column layout. The
// list owns its rows' contacts; emptying or refilling it frees them. The address-book dialog
// and the sender chooser fill theirs the same way.
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_columns.h"

#include <memory>
#include <vector>

class CAddressBook;
class wxListCtrl;

class CContactListControl {
public:
    explicit CContactListControl(wxListCtrl* list = nullptr) : m_list(list) {}
    CContactListControl(const CContactListControl&) = delete;
    CContactListControl& operator=(const CContactListControl&) = delete;

    void Attach(wxListCtrl* list) { m_list = list; }
    wxListCtrl* List() const { return m_list; }

    // One left-aligned column of 100 pixels per used slot, titled with the field's label.
    void SetColumns(const CContactColumns& columns);
    // Empties the list, then shows first and every further contact of the book's current query;
    // selects row 0.
    void Fill(std::unique_ptr<CContact> first, CAddressBook& book);
    void Clear();

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    CContact* ContactAt(int row) const;
    // The selected rows in order; the first of them, or -1.
    std::vector<int> SelectedRows() const;
    int FirstSelected() const;

private:
    void InsertRow(std::unique_ptr<CContact> contact);

    wxListCtrl* m_list = nullptr;
    CContactColumns m_columns;
    std::vector<std::unique_ptr<CContact>> m_rows;
};
