/*
 * Shows the contacts of m_queryBook as rows with tick boxes and hands back the ticked refs. The
 * list is rebuilt after each sort, edit or visit to another dialog, and the ticks survive only
 * through m_pCheckedRefs: CollectChecked saves them before the change and FillList sets them
 * again. Editing goes through a second book, m_editBook, apart from the one that feeds the list.
 * OnOK collects a last time, and the caller reads m_pCheckedRefs.
 */
#include "addressbook/dialogs/recipients_dialog.h"

#include "addressbook/address_book_globals.h"
#include "addressbook/contact_lists.h"
#include "addressbook/dialogs/addressbook_windows.h"
#include "addressbook/dialogs/contact_sheet_dialog.h"
#include "addressbook/dialogs/dialog_support.h"
#include "resources/addressbook_dialog_ids.h"

#include <algorithm>
#include <wx/listctrl.h>

namespace {
enum : int { IDC_LIST = 485, IDC_ADDRESS_BOOK = 249, IDC_SENDER = 518, IDC_TICK_ALL = 490, IDC_UNTICK_ALL = 491 };
}

CDlgRecipients::CDlgRecipients(wxWindow* parent, bool mailMode, const std::vector<LONG>* initial) : m_bMailMode(mailMode)
{
    LoadDialogLayout(*this, parent, IDD_RECIPIENTS);
    m_list = Control<wxListCtrl>(this, IDC_LIST);
    // The refs are copied, so the caller's vector stays as it was. An empty one counts as none,
    // the same null that CollectChecked leaves.
    if (initial && !initial->empty())
        m_pCheckedRefs = std::make_unique<std::vector<LONG>>(*initial);
    SetTitle(ResText(mailMode ? IDS_RECIPIENTS_MAIL_TITLE : IDS_RECIPIENTS_PRINT_TITLE));
    if (m_list) {
        int index = 0;
        for (const RecipientColumn& c : RecipientColumns(mailMode))
            m_list->InsertColumn(index++, ResText(c.title), wxLIST_FORMAT_LEFT, c.width);
        // The boxes have to be on before FillList ticks any row.
        m_list->EnableCheckBoxes(true);
    }
    Bind(wxEVT_BUTTON, &CDlgRecipients::OnAddressBook, this, IDC_ADDRESS_BOOK);
    Bind(wxEVT_BUTTON, &CDlgRecipients::OnSenderCard, this, IDC_SENDER);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(true); }, IDC_TICK_ALL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(false); }, IDC_UNTICK_ALL);
    Bind(wxEVT_BUTTON, &CDlgRecipients::OnOK, this, wxID_OK);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSort(true); }, CommandWindowId(ID_SORT_ASCENDING));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSort(false); }, CommandWindowId(ID_SORT_DESCENDING));
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEdit(); }, IDC_LIST);
    // The column is noted before the menu opens, because the chosen sort command calls OnSort,
    // whose refill reads m_nSortColumn.
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
        m_nSortColumn = e.GetColumn();
        PopupResourceMenu(this, IDR_RECIPIENT_COLUMN_MENU);
    }, IDC_LIST);

    g_bAddressBookUnavailable = m_queryBook.Open() ? 0 : 1;
    if (g_bAddressBookUnavailable)
        return;
    FillList();
    m_ready = true;
}

CDlgRecipients::~CDlgRecipients() = default;

// Without an open book nothing is shown, and the caller sees the same result as for a cancelled
// dialog.
int CDlgRecipients::ShowModal() { return m_ready ? wxDialog::ShowModal() : wxID_CANCEL; }

void CDlgRecipients::FillList()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    const std::string column = RecipientSortColumn(m_bMailMode, m_nSortColumn);
    const std::vector<RecipientColumn>& columns = RecipientColumns(m_bMailMode);
    long row = 0;
    for (auto c = m_bAscending ? m_queryBook.QueryAllExceptSender(column) : m_queryBook.QueryAllExceptSenderDesc(column);
         c; c = m_queryBook.GetNext(), ++row) {
        m_list->InsertItem(row, Wx1252(RecipientCellText(*c, columns[0])));
        for (size_t i = 1; i < columns.size(); ++i)
            m_list->SetItem(row, static_cast<long>(i), Wx1252(RecipientCellText(*c, columns[i])));
        m_list->SetItemData(row, c->GetRef());
        // A ref whose contact is no longer listed finds no row to tick, so the next CollectChecked
        // drops it.
        if (m_pCheckedRefs && std::find(m_pCheckedRefs->begin(), m_pCheckedRefs->end(), c->GetRef()) != m_pCheckedRefs->end())
            m_list->CheckItem(row, true);
    }
}

// Rebuilds the refs from the rows, top to bottom, so their order follows the current sort. With
// rows 7, 3, 9 and ticks on 7 and 9 the result is {7, 9}; with the rows reversed it is {9, 7}. It
// must run while the old rows are still there, before FillList deletes them.
void CDlgRecipients::CollectChecked()
{
    auto refs = std::make_unique<std::vector<LONG>>();
    for (long row = 0; m_list && row < m_list->GetItemCount(); ++row)
        if (m_list->IsItemChecked(row))
            refs->push_back(static_cast<LONG>(m_list->GetItemData(row)));
    m_pCheckedRefs = refs->empty() ? nullptr : std::move(refs);
}

void CDlgRecipients::OnSort(bool ascending)
{
    m_bAscending = ascending;
    CollectChecked();
    FillList();
}

void CDlgRecipients::OnTickAll(bool tick)
{
    for (long row = 0; m_list && row < m_list->GetItemCount(); ++row)
        m_list->CheckItem(row, tick);
}

void CDlgRecipients::OnAddressBook(wxCommandEvent&)
{
    CollectChecked();
    RunAddressBookDialog(this, true);
    FillList();
}

void CDlgRecipients::OnSenderCard(wxCommandEvent&)
{
    CollectChecked();
    RunSenderCardDialog(this, true);
    FillList();
}

void CDlgRecipients::OnEdit()
{
    CollectChecked();
    // EndModal is only valid while the dialog runs modal, and OnEdit can be called from outside
    // without that.
    auto cancel = [this] {
        if (IsModal())
            EndModal(wxID_CANCEL);
    };
    if (g_bAddressBookUnavailable)
        return cancel();
    if (m_editBook.IsOpen())
        m_editBook.Close();
    g_bAddressBookUnavailable = m_editBook.Open() ? 0 : 1;
    if (g_bAddressBookUnavailable)
        return cancel();
    // The row edited is the one with the focus, whatever its tick. The contact is read again from
    // the book by its ref, not rebuilt from the row's texts.
    const long row = m_list ? m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) : -1;
    // A contact that another program deleted meanwhile is not there to edit: the list is
    // brought up to date and nothing else happens.
    std::unique_ptr<CContact> contact = row >= 0 ? m_editBook.QueryRef(static_cast<LONG>(m_list->GetItemData(row))) : nullptr;
    if (contact && RunContactSheet(this, *contact, &m_editBook, IDS_CHANGE_CONTACT))
        m_editBook.UpdateContact(contact.get());
    FillList();
}

void CDlgRecipients::OnOK(wxCommandEvent&)
{
    CollectChecked();
    EndModal(wxID_OK);
}
