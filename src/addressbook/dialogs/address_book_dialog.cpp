#include "addressbook/dialogs/address_book_dialog.h"
#include "print/list_print_task.h"

#include "addressbook/address_book_globals.h"
#include "addressbook/dialogs/addressbook_windows.h"
#include "addressbook/dialogs/columns_dialog.h"
#include "addressbook/dialogs/contact_sheet_dialog.h"
#include "addressbook/dialogs/dialog_support.h"
#include "addressbook/dialogs/picture_box.h"
#include "app/core/app_settings.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_dialog_ids.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>

#if TESS_HAS_CONTACT_WIZARDS
#include "addressbook/dialogs/contact_wizards.h"
#else
#define TESS_HAS_CONTACT_WIZARDS 0
#endif

namespace {

enum : int {
    IDC_VIEW_TABS = 1006, IDC_LETTER_TABS = 1010, IDC_SEARCH_FIELD = 1007, IDC_SEARCH_MODE = 1008, IDC_SEARCH_TEXT = 1009,
    IDC_SEARCH = 249, IDC_LIST = 1011, IDC_PHOTO = 504, IDC_NEW = 1000, IDC_MODIFY = 1001, IDC_DELETE = 1002,
    IDC_PRINT = 1003, IDC_PRINT_DIRECT = 1025, IDC_IMPORT = 1004, IDC_EXPORT = 1005, IDC_SENDER = 521, IDC_REMINDERS = 1021,
};
const int kSearchControls[] = {IDC_SEARCH_FIELD, IDC_SEARCH_MODE, IDC_SEARCH_TEXT, IDC_SEARCH};
const int kCardLabels[] = {1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1022, 1023, 1024, 1026, 1027};
const int kCardEdits[] = {290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303};

void ShowControl(wxWindow* parent, int id, bool show)
{
    if (wxWindow* w = parent->FindWindow(id))
        w->Show(show);
}

void EnableControl(wxWindow* parent, int id, bool enable)
{
    if (wxWindow* w = parent->FindWindow(id))
        w->Enable(enable);
}

} // namespace

CDlgAddressBook::CDlgAddressBook(wxWindow* parent)
{
    LoadDialogLayout(*this, parent, IDD_ADDRESS_BOOK);
    m_rows.Attach(Control<wxListCtrl>(this, IDC_LIST));
    m_photo = AttachPictureBox(this, IDC_PHOTO);

    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        if (e.GetId() == IDC_VIEW_TABS)
            OnModeTabChange(e.GetSelection());
        else if (e.GetId() == IDC_LETTER_TABS)
            OnLetterTabChange(e.GetSelection());
    });
    Bind(wxEVT_BUTTON, &CDlgAddressBook::OnSearch, this, IDC_SEARCH);
    Bind(wxEVT_TEXT_ENTER, &CDlgAddressBook::OnSearch, this, IDC_SEARCH_TEXT);
    // The row menu's commands are the buttons'.
    for (auto type : {wxEVT_BUTTON, wxEVT_MENU}) {
        Bind(type, &CDlgAddressBook::OnNew, this, IDC_NEW);
        Bind(type, &CDlgAddressBook::OnModify, this, IDC_MODIFY);
        Bind(type, &CDlgAddressBook::OnDelete, this, IDC_DELETE);
    }
    Bind(wxEVT_BUTTON, &CDlgAddressBook::OnSenderCard, this, IDC_SENDER);
    Bind(wxEVT_BUTTON, &CDlgAddressBook::OnReminders, this, IDC_REMINDERS);
    Bind(wxEVT_BUTTON, &CDlgAddressBook::OnImport, this, IDC_IMPORT);
    Bind(wxEVT_BUTTON, &CDlgAddressBook::OnExport, this, IDC_EXPORT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSort(true); }, CommandWindowId(ID_SORT_ASCENDING));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSort(false); }, CommandWindowId(ID_SORT_DESCENDING));
    Bind(wxEVT_MENU, &CDlgAddressBook::OnChooseColumns, this, CommandWindowId(ID_CHOOSE_COLUMNS));
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { wxCommandEvent e; OnModify(e); }, IDC_LIST);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgAddressBook::OnColumnClick, this, IDC_LIST);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CDlgAddressBook::OnListRightClick, this, IDC_LIST);
    m_ready = Init();
}

CDlgAddressBook::~CDlgAddressBook()
{
    m_pCurrent = nullptr;
    m_rows.Clear();
}

bool CDlgAddressBook::Init()
{
    ShowControl(this, IDC_PHOTO, false);
    m_columns = CContactColumns::FromSettings(g_aContactColumns);
    g_aContactColumns = m_columns.ToSettings();
    if (g_bAddressBookUnavailable)
        return false;
    g_bAddressBookUnavailable = m_listBook.Open() ? 0 : 1;
    if (g_bAddressBookUnavailable)
        return false;
    SetTitle(ResText(IDS_ADDRESS_BOOK_TITLE));
    ShowControl(this, IDC_SENDER, !m_bHideSenderCard);

    if (auto* views = Control<wxNotebook>(this, IDC_VIEW_TABS)) {
        for (int i = 0; i < 3 && i < static_cast<int>(views->GetPageCount()); ++i)
            views->SetPageText(i, ResText(IDS_VIEW_LETTERS + i));
        views->ChangeSelection(0);
    }
    if (auto* letters = Control<wxNotebook>(this, IDC_LETTER_TABS)) {
        for (int i = 0; i < kLetterTabCount && i < static_cast<int>(letters->GetPageCount()); ++i)
            letters->SetPageText(i, ResText(IDS_LETTER_TAB_FIRST + i));
        letters->ChangeSelection(0);
    }
    if (auto* modes = Control<wxChoice>(this, IDC_SEARCH_MODE)) {
        for (UINT id = IDS_SEARCH_EQUALS; id <= IDS_SEARCH_BEGINS; ++id)
            modes->Append(ResText(id));
        modes->SetSelection(SEARCH_BEGINS);
    }
    if (auto* fields = Control<wxChoice>(this, IDC_SEARCH_FIELD)) {
        for (int id = kFirstContactField; id <= kLastContactField; ++id)
            fields->Append(ResText(static_cast<UINT>(id)));
        fields->SetSelection(m_query.searchField);
    }
    m_rows.SetColumns(m_columns);
    m_query.sortSlot = m_columns.NameSlot();
    // The card takes the list's place: the list is made as tall as the card, and the dialog
    // sized for the one of them that shows.
    if (wxWindow* list = FindWindow(IDC_LIST); list && m_photo)
        if (wxWindow* firstEdit = FindWindow(kCardEdits[0]); firstEdit && firstEdit->GetContainingSizer())
            if (wxSizerItem* card = GetSizer() ? GetSizer()->GetItem(firstEdit->GetContainingSizer(), true) : nullptr)
                list->SetMinSize(wxSize(list->GetMinSize().x, std::max(list->GetMinSize().y, card->CalcMin().y)));
    OnModeTabChange(VIEW_LETTERS);
    Fit();
    ShowControl(this, IDC_REMINDERS, false);
    // Both buttons print the contact list as a ruled table; the second without the printer
    // choice.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PrintContactList(this, m_rows.List()); }, IDC_PRINT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PrintContactList(this, m_rows.List(), true); }, IDC_PRINT_DIRECT);
    EnableControl(this, IDC_IMPORT, TESS_HAS_CONTACT_WIZARDS);
    EnableControl(this, IDC_EXPORT, TESS_HAS_CONTACT_WIZARDS);
    return true;
}

int CDlgAddressBook::ShowModal()
{
    if (!m_ready)
        return wxID_CANCEL;
    // The opener may have hidden the sender-card button after construction.
    ShowControl(this, IDC_SENDER, !m_bHideSenderCard);
    Layout();
    return wxDialog::ShowModal();
}

std::unique_ptr<CContact> CDlgAddressBook::RunQuery()
{
    return RunContactListQuery(m_query, m_columns, m_listBook, m_searchBook);
}

void CDlgAddressBook::EnableRowCommands(bool enable)
{
    for (const int id : {IDC_MODIFY, IDC_DELETE, IDC_PRINT, IDC_PRINT_DIRECT})
        EnableControl(this, id, enable);
}

void CDlgAddressBook::Requery()
{
    m_pCurrent = nullptr;
    if (m_query.view != VIEW_CARD) {
        CAddressBook& book = m_query.view == VIEW_SEARCH ? m_searchBook : m_listBook;
        m_rows.Fill(RunQuery(), book);
    }
    if (m_rows.GetCount() == 0)
        EnableRowCommands(false);
}

void CDlgAddressBook::OnModeTabChange(int view)
{
    m_query.view = view;
    if (auto* letters = Control<wxNotebook>(this, IDC_LETTER_TABS))
        letters->ChangeSelection(static_cast<size_t>(m_query.letterTab));
    const bool card = view == VIEW_CARD, search = view == VIEW_SEARCH;
    for (const int id : kSearchControls)
        ShowControl(this, id, search);
    ShowControl(this, IDC_LIST, !card);
    ShowControl(this, IDC_LETTER_TABS, view == VIEW_LETTERS);
    for (const int id : kCardLabels)
        ShowControl(this, id, card);
    for (const int id : kCardEdits)
        ShowControl(this, id, card);
    ShowControl(this, IDC_PHOTO, card);
    if (card) {
        EnableControl(this, IDC_MODIFY, true);
        for (const int id : {IDC_DELETE, IDC_PRINT, IDC_PRINT_DIRECT})
            EnableControl(this, id, false);
        ShowCard();
        Layout();
        return;
    }
    EnableRowCommands(true);
    if (search) {
        if (auto* fields = Control<wxChoice>(this, IDC_SEARCH_FIELD))
            fields->SetSelection(m_query.searchField);
        if (auto* modes = Control<wxChoice>(this, IDC_SEARCH_MODE))
            modes->SetSelection(m_query.searchMode < 0 ? SEARCH_BEGINS : m_query.searchMode);
        if (auto* text = Control<wxTextCtrl>(this, IDC_SEARCH_TEXT))
            text->ChangeValue(Wx1252(m_query.searchText));
        if (g_bAddressBookUnavailable) {
            if (IsModal())
                EndModal(wxID_CANCEL);
            return;
        }
        if (!m_searchBook.IsOpen()) {
            g_bAddressBookUnavailable = m_searchBook.Open() ? 0 : 1;
            if (g_bAddressBookUnavailable) {
                if (IsModal())
                EndModal(wxID_CANCEL);
                return;
            }
        }
    }
    Layout();
    Requery();
}

void CDlgAddressBook::ShowCard()
{
    const int row = m_rows.FirstSelected();
    m_pCurrent = m_rows.ContactAt(row);
    std::vector<std::string> texts(std::size(kCardEdits));
    if (m_pCurrent) {
        const CContact& c = *m_pCurrent;
        texts = {c.GetPrenom() + " " + c.GetNom(), CardBirthDate(c), c.GetAdresse(), c.GetCp(), c.GetVille(),
                 c.GetPays(), c.GetTel1(), c.GetTelmob(), c.GetMail(), c.GetFonction(), c.GetService(),
                 c.GetSociete(), c.GetStel1(), c.GetSmail()};
    }
    for (size_t i = 0; i < std::size(kCardEdits); ++i)
        if (auto* edit = Control<wxTextCtrl>(this, kCardEdits[i]))
            edit->ChangeValue(Wx1252(texts[i]));
    if (m_photo)
        m_photo->SetBytes(m_pCurrent ? m_pCurrent->GetPhoto() : std::vector<BYTE>());
}

void CDlgAddressBook::OnLetterTabChange(int tab)
{
    m_query.letterTab = tab;
    EnableRowCommands(true);
    Requery();
}

void CDlgAddressBook::OnSearch(wxCommandEvent&)
{
    if (m_query.view != VIEW_SEARCH)
        return;
    if (auto* fields = Control<wxChoice>(this, IDC_SEARCH_FIELD))
        m_query.searchField = std::max(0, fields->GetSelection());
    if (auto* modes = Control<wxChoice>(this, IDC_SEARCH_MODE))
        m_query.searchMode = std::max(0, modes->GetSelection());
    if (auto* text = Control<wxTextCtrl>(this, IDC_SEARCH_TEXT))
        m_query.searchText = From1252(text->GetValue());
    EnableRowCommands(true);
    Requery();
}

void CDlgAddressBook::OnNew(wxCommandEvent&)
{
    CContact contact;
    m_pCurrent = &contact;
    if (RunContactSheet(this, contact, &m_listBook, IDS_NEW_CONTACT)) {
        if (AddUniqueContact(m_listBook, contact, TRUE) == AddContactResult::Duplicate)
            AfxMessageBox(IDS_DUPLICATE_CONTACT, MB_OK | MB_ICONSTOP);
    }
    m_pCurrent = nullptr;
    EnableRowCommands(true);
    Requery();
    if (m_query.view == VIEW_CARD)
        ShowCard();
}

void CDlgAddressBook::OnModify(wxCommandEvent&)
{
    CContact* contact = m_query.view == VIEW_CARD && m_pCurrent ? m_pCurrent : m_rows.ContactAt(m_rows.FirstSelected());
    if (!contact)
        return;
    m_pCurrent = contact;
    if (RunContactSheet(this, *contact, &m_listBook, IDS_CHANGE_CONTACT))
        m_listBook.UpdateContact(contact);
    Requery();
    if (m_query.view == VIEW_CARD)
        ShowCard();
}

void CDlgAddressBook::OnDelete(wxCommandEvent&)
{
    const std::vector<int> rows = m_rows.SelectedRows();
    if (rows.empty() || m_query.view == VIEW_CARD)
        return;
    if (AfxMessageBox(IDS_CONFIRM_DELETE_CONTACTS, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    for (const int row : rows)
        if (CContact* c = m_rows.ContactAt(row))
            m_listBook.DeleteContact(c);
    Requery();
}

void CDlgAddressBook::OnSort(bool ascending)
{
    m_query.sortSlot = m_nClickedColumn;
    m_query.ascending = ascending;
    Requery();
}

void CDlgAddressBook::OnChooseColumns(wxCommandEvent&)
{
    CContactColumns layout = m_columns;
    if (ChooseContactColumns(this, layout)) {
        m_columns = layout;
        g_aContactColumns = m_columns.ToSettings();
        m_rows.SetColumns(m_columns);
        if (m_query.sortSlot >= m_columns.Count())
            m_query.sortSlot = m_columns.NameSlot();
    }
    Requery();
}

void CDlgAddressBook::OnSenderCard(wxCommandEvent&)
{
    RunSenderCardDialog(this, true);
    Requery();
}

void CDlgAddressBook::OnReminders(wxCommandEvent&) { RunRemindersDialog(this); }

void CDlgAddressBook::OnImport(wxCommandEvent&)
{
#if TESS_HAS_CONTACT_WIZARDS
    RunContactImportWizard(this, m_query.view == VIEW_SEARCH ? m_searchBook : m_listBook);
    Requery();
#endif
}

void CDlgAddressBook::OnExport(wxCommandEvent&)
{
#if TESS_HAS_CONTACT_WIZARDS
    RunContactExportWizard(this, m_query.view == VIEW_SEARCH ? m_searchBook : m_listBook);
#endif
}

void CDlgAddressBook::OnColumnClick(wxListEvent& e)
{
    m_nClickedColumn = e.GetColumn();
    PopupResourceMenu(this, IDR_CONTACT_COLUMN_MENU);
}

void CDlgAddressBook::OnListRightClick(wxListEvent&) { PopupResourceMenu(this, IDR_CONTACT_ROW_MENU); }
