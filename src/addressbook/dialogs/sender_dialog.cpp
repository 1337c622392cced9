/*
 * Lists the user's own cards and lets one be marked as the sender, held in g_nSenderRef. Selecting
 * a row makes ShowCheckOfSelection look up its contact and set the box by comparing refs. The
 * handlers that add, change, delete, sort or lay out columns work on m_book or the view state and
 * then call Refill, which runs the query again and renews m_pCurrent. Changes to the sender and to
 * the columns go straight to the globals, with no OK step.
 */
#include "addressbook/dialogs/sender_dialog.h"

#include "addressbook/address_book_globals.h"
#include "addressbook/contact_lists.h"
#include "addressbook/dialogs/addressbook_windows.h"
#include "addressbook/dialogs/columns_dialog.h"
#include "addressbook/dialogs/contact_sheet_dialog.h"
#include "addressbook/dialogs/dialog_support.h"
#include "app/core/app_settings.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_dialog_ids.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>

namespace {
enum : int { IDC_LIST = 1011, IDC_NEW = 1000, IDC_MODIFY = 1001, IDC_DELETE = 1002, IDC_ADDRESS_BOOK = 521, IDC_IS_SENDER = 159 };
}

CDlgSender::CDlgSender(wxWindow* parent)
{
    LoadDialogLayout(*this, parent, IDD_SENDER);
    m_rows.Attach(Control<wxListCtrl>(this, IDC_LIST));
    m_check = Control<wxCheckBox>(this, IDC_IS_SENDER);
    // The row menu's commands are the buttons'.
    for (auto type : {wxEVT_BUTTON, wxEVT_MENU}) {
        Bind(type, &CDlgSender::OnNew, this, IDC_NEW);
        Bind(type, &CDlgSender::OnModify, this, IDC_MODIFY);
        Bind(type, &CDlgSender::OnDelete, this, IDC_DELETE);
    }
    Bind(wxEVT_BUTTON, &CDlgSender::OnAddressBook, this, IDC_ADDRESS_BOOK);
    Bind(wxEVT_CHECKBOX, &CDlgSender::OnCheck, this, IDC_IS_SENDER);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSort(true); }, CommandWindowId(ID_SORT_ASCENDING));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSort(false); }, CommandWindowId(ID_SORT_DESCENDING));
    Bind(wxEVT_MENU, &CDlgSender::OnChooseColumns, this, CommandWindowId(ID_CHOOSE_COLUMNS));
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowCheckOfSelection(true); }, IDC_LIST);
    Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { ShowCheckOfSelection(true); }, IDC_LIST);
    // OnModify does not read its event, so an empty one will do.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { wxCommandEvent e; OnModify(e); }, IDC_LIST);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { PopupResourceMenu(this, IDR_CONTACT_ROW_MENU); }, IDC_LIST);
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
        m_nClickedColumn = e.GetColumn();
        PopupResourceMenu(this, IDR_CONTACT_COLUMN_MENU);
    }, IDC_LIST);

    m_columns = CContactColumns::FromSettings(g_aContactColumns);
    g_aContactColumns = m_columns.ToSettings();
    // A book already marked unavailable is not tried again; otherwise the flag takes the result of
    // this Open.
    if (!g_bAddressBookUnavailable)
        g_bAddressBookUnavailable = m_book.Open() ? 0 : 1;
    if (g_bAddressBookUnavailable)
        return;
    m_nSortSlot = m_columns.NameSlot();
    m_rows.SetColumns(m_columns);
    Refill();
    ShowCheckOfSelection(true);
    m_ready = true;
}

// The base class destroys the child windows only after this class's members are gone. The rows are
// therefore cleared here, while the list window, m_rows and m_book all still exist.
CDlgSender::~CDlgSender()
{
    m_pCurrent = nullptr;
    m_rows.Clear();
}

int CDlgSender::ShowModal()
{
    if (!m_ready)
        return wxID_CANCEL;
    // Done here and not in the constructor, because the caller can set m_bHideAddressBook only
    // once the object exists. Layout then closes the gap.
    if (wxWindow* button = FindWindow(IDC_ADDRESS_BOOK))
        button->Show(!m_bHideAddressBook);
    Layout();
    return wxDialog::ShowModal();
}

void CDlgSender::Refill()
{
    // This pointer came from the rows about to be replaced, so it is dropped first and looked up
    // again at the end.
    m_pCurrent = nullptr;
    m_rows.Fill(RunSenderListQuery(m_book, m_columns, m_nSortSlot, m_bAscending), m_book);
    const bool rows = m_rows.GetCount() > 0;
    // The buttons depend on there being rows, not on a selection, so OnModify and OnDelete each
    // check the selection themselves.
    for (const int id : {IDC_MODIFY, IDC_DELETE})
        if (wxWindow* w = FindWindow(id))
            w->Enable(rows);
    ShowCheckOfSelection(true);
}

void CDlgSender::ShowCheckOfSelection(bool enableBox)
{
    m_pCurrent = m_rows.ContactAt(m_rows.FirstSelected());
    if (!m_check)
        return;
    const bool isSender = m_pCurrent && m_pCurrent->GetRef() == g_nSenderRef;
    // SetValue raises no check box event, so showing the state does not run OnCheck.
    m_check->SetValue(isSender);
    // With no card selected the box has nothing to say.
    if (enableBox)
        m_check->Enable(m_pCurrent != nullptr);
}

void CDlgSender::OnCheck(wxCommandEvent&)
{
    m_pCurrent = m_rows.ContactAt(m_rows.FirstSelected());
    if (!m_pCurrent) {
        if (m_check)
            m_check->SetValue(false);
        return;
    }
    ToggleSenderCard(m_pCurrent->GetRef());
    // The click has already flipped the box; it is set again from g_nSenderRef so that it shows
    // the actual outcome of the toggle.
    if (m_check)
        m_check->SetValue(m_pCurrent->GetRef() == g_nSenderRef);
}

void CDlgSender::OnNew(wxCommandEvent&)
{
    CContact contact;
    m_pCurrent = nullptr;
    if (RunContactSheet(this, contact, &m_book, IDS_NEW_CONTACT)) {
        // Asked before the add, so the answer concerns the book without the new card.
        const bool hadSender = m_book.QuerySender() != nullptr;
        const AddContactResult added = AddUniqueContact(m_book, contact, FALSE);
        if (added == AddContactResult::Duplicate)
            AfxMessageBox(IDS_DUPLICATE_CONTACT, MB_OK | MB_ICONSTOP);
        // The first card the user makes is the one that signs.
        if (added == AddContactResult::Added && !hadSender)
            if (auto first = m_book.QueryByRecipientFlag(FALSE))
                g_nSenderRef = first->GetRef();
    }
    Refill();
}

void CDlgSender::OnModify(wxCommandEvent&)
{
    // With several rows selected, only the first is edited.
    CContact* contact = m_rows.ContactAt(m_rows.FirstSelected());
    if (!contact)
        return;
    if (RunContactSheet(this, *contact, &m_book, IDS_CHANGE_CONTACT))
        m_book.UpdateContact(contact);
    Refill();
}

void CDlgSender::OnDelete(wxCommandEvent&)
{
    const std::vector<int> rows = m_rows.SelectedRows();
    if (rows.empty())
        return;
    if (AfxMessageBox(IDS_CONFIRM_DELETE_CONTACTS, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // Deleting from the book leaves the rows alone until Refill, so the collected numbers stay
    // valid: with rows 1 and 3 selected, 3 still means the same contact after 1 is deleted.
    for (const int row : rows)
        if (CContact* c = m_rows.ContactAt(row)) {
            // The sender ref is cleared along with its card, so that it does not go on naming a
            // deleted contact.
            if (c->GetRef() == g_nSenderRef)
                g_nSenderRef = 0;
            m_book.DeleteContact(c);
        }
    Refill();
}

void CDlgSender::OnSort(bool ascending)
{
    // The clicked column becomes the sort slot only here, so opening the header menu and choosing
    // nothing leaves the sort as it was.
    m_nSortSlot = m_nClickedColumn;
    m_bAscending = ascending;
    Refill();
}

void CDlgSender::OnChooseColumns(wxCommandEvent&)
{
    // The chooser works on a copy, and a cancelled choice leaves both m_columns and the setting
    // unchanged.
    CContactColumns layout = m_columns;
    if (ChooseContactColumns(this, layout)) {
        m_columns = layout;
        g_aContactColumns = m_columns.ToSettings();
        m_rows.SetColumns(m_columns);
        // The slot must stay below the column count: sorting by slot 5 with a new layout of 4
        // columns falls back to the name's slot.
        if (m_nSortSlot >= m_columns.Count())
            m_nSortSlot = m_columns.NameSlot();
    }
    Refill();
}

void CDlgSender::OnAddressBook(wxCommandEvent&)
{
    RunAddressBookDialog(this, true);
    Refill();
}
