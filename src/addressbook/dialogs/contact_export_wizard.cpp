#include "addressbook/dialogs/contact_export_wizard.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_csv.h"
#include "addressbook/contact_fields.h"
#include "addressbook/dialogs/contact_wizards.h"
#include "addressbook/dialogs/wizard_support.h"
#include "app/core/app_settings.h"
#include "platform/core/file_replace.h"
#include "resources/contact_wizard_ids.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned kPageIds[5] = {IDD_EXPORT_WELCOME, IDD_EXPORT_WHO, IDD_EXPORT_FIELDS, IDD_EXPORT_FILE, IDD_EXPORT_END};

bool IsChosen(const std::vector<int>& chosen, int id) { return std::find(chosen.begin(), chosen.end(), id) != chosen.end(); }

} // namespace

CContactExportWizard::CContactExportWizard(wxWindow* parent, CAddressBook& book) : m_book(book)
{
    m_wizard = LoadWizard(parent, "ContactExportWizard", kPageIds, m_pages);
    if (!m_wizard)
        return;
    m_wizard->Bind(wxEVT_WIZARD_PAGE_CHANGING, &CContactExportWizard::OnPageChanging, this);
    wxWindow* fields = m_pages[2];
    fields->Bind(wxEVT_BUTTON, &CContactExportWizard::OnAdd, this, IDC_EXPORT_ADD);
    fields->Bind(wxEVT_BUTTON, &CContactExportWizard::OnRemove, this, IDC_EXPORT_REMOVE);
    fields->Bind(wxEVT_SPIN_UP, &CContactExportWizard::OnMoveUp, this, IDC_EXPORT_ORDER);
    fields->Bind(wxEVT_SPIN_DOWN, &CContactExportWizard::OnMoveDown, this, IDC_EXPORT_ORDER);
    m_pages[3]->Bind(wxEVT_BUTTON, &CContactExportWizard::OnBrowse, this, IDC_WIZ_BROWSE);

    if (auto* all = PageControl<wxRadioButton>(m_pages[1], IDC_EXPORT_WHO))
        all->SetValue(true);
    // The fields start as the contact lists' columns; the lists may change them here without
    // the export changing the lists.
    for (int id : g_aContactColumns) {
        if (static_cast<int>(m_chosen.size()) >= kCsvHeaderColumns || !IsContactField(id) || LoadResString(id).empty())
            break;
        m_chosen.push_back(id);
    }
    if (m_chosen.empty())
        m_chosen = {CONTACT_FIELD_NOM, CONTACT_FIELD_PRENOM};
    FillChosenList();
    std::vector<int> ids;
    for (int id = kFirstContactField; id <= kLastContactField; ++id)
        ids.push_back(id);
    auto* allFields = PageControl<wxListBox>(fields, IDC_EXPORT_ALL_FIELDS);
    FillWithLabels(allFields, ids);
    allFields->SetSelection(0);
    if (auto* order = PageControl<wxSpinButton>(fields, IDC_EXPORT_ORDER)) {
        order->SetRange(-1, 1);
        order->SetValue(0);
    }
}

CContactExportWizard::~CContactExportWizard()
{
    if (m_wizard)
        m_wizard->Destroy();
}

bool CContactExportWizard::Run()
{
    if (!m_wizard)
        return false;
    return m_wizard->RunWizard(m_pages[0]) && m_written;
}

void CContactExportWizard::OnPageChanging(wxWizardEvent& event)
{
    if (!event.GetDirection())
        return;
    wxWizardPage* page = event.GetPage();
    bool allowed = true;
    if (page == m_pages[2]) {
        if (PageControl<wxTextCtrl>(m_pages[2], IDC_EXPORT_SEPARATOR)->GetValue().empty()) {
            AfxMessageBox(IDS_EXPORT_NO_SEPARATOR, MB_ICONSTOP);
            allowed = false;
        }
    } else if (page == m_pages[3]) {
        if (!CanWriteFile(PathText())) {
            AfxMessageBox(IDS_EXPORT_CANNOT_CREATE, MB_ICONSTOP);
            allowed = false;
        }
    } else if (page == m_pages[4]) {
        allowed = WriteFile();
    }
    if (!allowed)
        event.Veto();
}

// ---- the fields page ----

void CContactExportWizard::FillChosenList() { FillWithLabels(PageControl<wxListBox>(m_pages[2], IDC_EXPORT_CHOSEN), m_chosen); }

void CContactExportWizard::OnAdd(wxCommandEvent&)
{
    const int index = PageControl<wxListBox>(m_pages[2], IDC_EXPORT_ALL_FIELDS)->GetSelection();
    if (index < 0 || static_cast<int>(m_chosen.size()) >= kCsvHeaderColumns)
        return;
    const int id = kFirstContactField + index;
    // Fields are told apart by their labels, as the list shows them.
    for (int chosen : m_chosen)
        if (LoadResString(chosen) == LoadResString(id))
            return;
    m_chosen.push_back(id);
    PageControl<wxListBox>(m_pages[2], IDC_EXPORT_CHOSEN)->Append(WizardString(id));
}

void CContactExportWizard::OnRemove(wxCommandEvent&)
{
    auto* list = PageControl<wxListBox>(m_pages[2], IDC_EXPORT_CHOSEN);
    const int index = list->GetSelection();
    if (index < 0 || index >= static_cast<int>(m_chosen.size()))
        return;
    const int id = m_chosen[index];
    // Each line must keep a name to tell the contacts apart.
    if ((id == CONTACT_FIELD_NOM && !IsChosen(m_chosen, CONTACT_FIELD_PRENOM)) ||
        (id == CONTACT_FIELD_PRENOM && !IsChosen(m_chosen, CONTACT_FIELD_NOM))) {
        AfxMessageBox(IDS_EXPORT_KEEP_NAME);
        return;
    }
    m_chosen.erase(m_chosen.begin() + index);
    list->Delete(static_cast<unsigned>(index));
}

void CContactExportWizard::OnMoveUp(wxSpinEvent&) { Move(-1); }
void CContactExportWizard::OnMoveDown(wxSpinEvent&) { Move(1); }

void CContactExportWizard::Move(int by)
{
    // The control only tells the direction: it goes back to the middle of its range.
    PageControl<wxSpinButton>(m_pages[2], IDC_EXPORT_ORDER)->SetValue(0);
    const int index = PageControl<wxListBox>(m_pages[2], IDC_EXPORT_CHOSEN)->GetSelection();
    const int other = index + by;
    if (index < 0 || other < 0 || other >= static_cast<int>(m_chosen.size()))
        return;
    std::swap(m_chosen[index], m_chosen[other]);
    FillChosenList();
}

// ---- the file page ----

std::string CContactExportWizard::PathText() const
{
    return PageControl<wxTextCtrl>(m_pages[3], IDC_WIZ_PATH)->GetValue().utf8_string();
}

void CContactExportWizard::OnBrowse(wxCommandEvent&)
{
    auto* path = PageControl<wxTextCtrl>(m_pages[3], IDC_WIZ_PATH);
    const wxString chosen = ChooseFile(m_wizard, IDS_CSV_FILTER, "csv", path->GetValue(), true);
    if (!chosen.empty())
        path->SetValue(chosen);
}

// ---- Finish ----

bool CContactExportWizard::WriteFile()
{
    const bool shownList = PageControl<wxRadioButton>(m_pages[1], IDC_EXPORT_WHO_SHOWN)->GetValue();
    const std::string separator = FromWxText(PageControl<wxTextCtrl>(m_pages[2], IDC_EXPORT_SEPARATOR)->GetValue());
    std::unique_ptr<CContact> first;
    {
        CWaitCursor wait;
        // Without a list shown there is nothing but every recipient to write.
        first = shownList && m_book.HasLatestQuery() ? m_book.RunLatestQuery() : m_book.QueryByRecipientFlagOrdered("nom", TRUE);
    }
    const std::string text = BuildCsvText(m_book, std::move(first), m_chosen, separator);
    if (!WriteFileReplacing(PathText(), text)) {
        AfxMessageBox(IDS_EXPORT_CANNOT_CREATE, MB_ICONSTOP);
        return false;
    }
    m_written = true;
    return true;
}

bool RunContactExportWizard(wxWindow* parent, CAddressBook& book)
{
    CContactExportWizard wizard(parent, book);
    return wizard.Run();
}
