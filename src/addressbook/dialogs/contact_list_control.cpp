/*
 * Shows contacts in a report list and keeps them alive as long as their rows stand. Each row's
 * item data is the index of its contact in m_rows, and ContactAt goes through it, so the control
 * and the vector must be filled and emptied together. SetColumns comes before Fill, because the
 * cells follow the layout stored there.
 */
#include "addressbook/dialogs/contact_list_control.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_dates.h"
#include "addressbook/contact_lists.h"
#include "addressbook/dialogs/dialog_support.h"

#include <wx/listctrl.h>

void CContactListControl::SetColumns(const CContactColumns& columns)
{
    m_columns = columns;
    if (!m_list)
        return;
    // The old cells belong to the old columns, so the rows go too, and a Fill has to follow before
    // contacts show again.
    Clear();
    m_list->DeleteAllColumns();
    int index = 0;
    for (const int id : columns.Ids())
        m_list->InsertColumn(index++, ResText(static_cast<UINT>(id)), wxLIST_FORMAT_LEFT, 100);
}

void CContactListControl::Clear()
{
    if (m_list)
        m_list->DeleteAllItems();
    m_rows.clear();
}

void CContactListControl::Fill(std::unique_ptr<CContact> first, CAddressBook& book)
{
    Clear();
    if (!m_list)
        return;
    m_list->Freeze();
    // Each contact is moved into its row before GetNext is asked for another; null ends the loop.
    // A null first leaves the list empty without calling GetNext.
    for (auto c = std::move(first); c; c = book.GetNext())
        InsertRow(std::move(c));
    m_list->Thaw();
    if (!m_rows.empty())
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CContactListControl::InsertRow(std::unique_ptr<CContact> contact)
{
    const COleDateTime now = CurrentDateTime();
    const long row = m_list->InsertItem(static_cast<long>(m_rows.size()), wxString());
    int column = 0;
    for (const int id : m_columns.Ids())
        m_list->SetItem(row, column++, Wx1252(ContactCellText(*contact, id, now)));
    // Set before push_back, while the size is still the new contact's index: 0 for the first row.
    m_list->SetItemData(row, static_cast<long>(m_rows.size()));
    m_rows.push_back(std::move(contact));
}

CContact* CContactListControl::ContactAt(int row) const
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return nullptr;
    // The index comes from the item and not from the row number, so the lookup holds even if the
    // rows are reordered.
    const long index = static_cast<long>(m_list->GetItemData(row));
    return index >= 0 && index < static_cast<long>(m_rows.size()) ? m_rows[index].get() : nullptr;
}

std::vector<int> CContactListControl::SelectedRows() const
{
    std::vector<int> rows;
    if (!m_list)
        return rows;
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(row));
    return rows;
}

int CContactListControl::FirstSelected() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}
