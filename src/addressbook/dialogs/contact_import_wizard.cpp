/*
 * Takes the user through five pages, with the page events deciding what each step does. Leaving a
 * page forwards checks and stores its choice, and showing one fills its controls from what was
 * stored. The source choice steers the rest: a CSV run passes its path and separator through the
 * globals and its column choices through m_slots to ImportCsvFile, which runs after the wizard has
 * closed, while a vCard run does its import as the path page is left. Controls are found by id
 * within a page of m_pages.
 */
#include "addressbook/dialogs/contact_import_wizard.h"

#include "addressbook/address_book.h"
#include "addressbook/contact_csv.h"
#include "addressbook/contact_fields.h"
#include "addressbook/dialogs/contact_wizards.h"
#include "addressbook/dialogs/wizard_support.h"
#include "resources/contact_wizard_ids.h"

#include <filesystem>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

int g_nImportSource = 0;
std::string g_strCsvPath;
std::string g_strCsvSeparator;

namespace {

// The handlers address pages by position: 1 source, 2 path, 3 mapping, 4 end. Moving an entry
// means changing the m_pages indexes with it.
constexpr unsigned kPageIds[5] = {IDD_IMPORT_WELCOME, IDD_IMPORT_SOURCE, IDD_IMPORT_PATH, IDD_IMPORT_MAPPING, IDD_IMPORT_END};
// m_slots holds rows of the field list, counted from 0, so the Nom id is brought to the same base
// before the two are compared.
constexpr int kNomIndex = CONTACT_FIELD_NOM - kFirstContactField;

// The ids run without a gap, so row n of the field list is the field kFirstContactField + n.
// ImportCsvFile relies on this to turn a row back into an id.
std::vector<int> AllFieldIds()
{
    std::vector<int> ids;
    for (int id = kFirstContactField; id <= kLastContactField; ++id)
        ids.push_back(id);
    return ids;
}

bool IsFile(const std::string& path)
{
    // With an error code, a path that cannot be queried gives false instead of an exception thrown
    // out of an event handler.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

CContactImportWizard::CContactImportWizard(wxWindow* parent, CAddressBook& book) : m_book(book)
{
    m_wizard = LoadWizard(parent, "ContactImportWizard", kPageIds, m_pages);
    // Without a wizard nothing is bound or filled, and Run answers false.
    if (!m_wizard)
        return;
    m_wizard->Bind(wxEVT_WIZARD_PAGE_CHANGING, &CContactImportWizard::OnPageChanging, this);
    m_wizard->Bind(wxEVT_WIZARD_PAGE_CHANGED, &CContactImportWizard::OnPageChanged, this);
    // Command events climb from a control to its parents, so a handler bound on the page with the
    // control's id receives them.
    wxWindow* path = m_pages[2];
    path->Bind(wxEVT_BUTTON, &CContactImportWizard::OnBrowse, this, IDC_WIZ_BROWSE);
    path->Bind(wxEVT_BUTTON, &CContactImportWizard::OnSelectAll, this, IDC_IMPORT_SELECT_ALL);
    path->Bind(wxEVT_TEXT, &CContactImportWizard::OnPathChanged, this, IDC_WIZ_PATH);
    m_pages[3]->Bind(wxEVT_LISTBOX, &CContactImportWizard::OnColumnSelected, this, IDC_IMPORT_COLUMNS);
    m_pages[3]->Bind(wxEVT_LISTBOX, &CContactImportWizard::OnFieldSelected, this, IDC_IMPORT_FIELDS);

    if (auto* sources = PageControl<wxListBox>(m_pages[1], IDC_IMPORT_SOURCE_LIST)) {
        FillWithLabels(sources, {static_cast<int>(IDS_IMPORT_SOURCE_CSV), static_cast<int>(IDS_IMPORT_SOURCE_VCARD)});
        // Row 0 is CSV and row 1 is vCard, the values of Source, which lets LeaveSourcePage store
        // the selected row as the source. The two orders must stay equal.
        sources->SetSelection(g_nImportSource == kVCardFile ? 1 : 0);
    }
    if (auto* separator = PageControl<wxTextCtrl>(m_pages[2], IDC_IMPORT_SEPARATOR))
        separator->ChangeValue(";");
    // LeavePathPage hands the path it used to SetDefaultPath. The CSV edit has no such start and
    // is empty at first.
    m_vcardPathText = CWabImport::DefaultPath();
}

CContactImportWizard::~CContactImportWizard()
{
    if (m_wizard)
        m_wizard->Destroy();
}

bool CContactImportWizard::Run()
{
    if (!m_wizard)
        return false;
    const bool finished = m_wizard->RunWizard(m_pages[0]);
    // The vCard entries went into the book when the path page was left, so only CSV has work to do
    // here.
    if (finished && g_nImportSource == kCsvFile)
        ImportCsvFile();
    return finished;
}

void CContactImportWizard::OnPageChanging(wxWizardEvent& event)
{
    wxWizardPage* page = event.GetPage();
    // The text is kept in both directions, and before LeavePathPage, which tests the stored text
    // and not the edit.
    if (page == m_pages[2])
        KeepPathText();
    if (!event.GetDirection()) {
        // Back from the mapping page: its lists are filled again when it is shown again.
        if (page == m_pages[3]) {
            PageControl<wxListBox>(m_pages[3], IDC_IMPORT_COLUMNS)->Clear();
            PageControl<wxListBox>(m_pages[3], IDC_IMPORT_FIELDS)->Clear();
        }
        return;
    }
    bool allowed = true;
    if (page == m_pages[1])
        allowed = LeaveSourcePage();
    else if (page == m_pages[2])
        allowed = LeavePathPage();
    else if (page == m_pages[3] && g_nImportSource == kCsvFile)
        allowed = LeaveMappingPage();
    if (!allowed)
        event.Veto();
}

void CContactImportWizard::OnPageChanged(wxWizardEvent& event)
{
    if (event.GetPage() == m_pages[2])
        ShowPathPage();
    else if (event.GetPage() == m_pages[3])
        ShowMappingPage();
}

// ---- the source page ----

bool CContactImportWizard::LeaveSourcePage()
{
    auto* sources = PageControl<wxListBox>(m_pages[1], IDC_IMPORT_SOURCE_LIST);
    const int chosen = sources ? sources->GetSelection() : wxNOT_FOUND;
    if (chosen == wxNOT_FOUND) {
        AfxMessageBox(IDS_IMPORT_NO_SOURCE, MB_ICONSTOP);
        return false;
    }
    g_nImportSource = chosen;
    // The entries of a vCard file need no mapping: that page is the last.
    m_pages[3]->SetNext(g_nImportSource == kCsvFile ? m_pages[4] : nullptr);
    return true;
}

// ---- the file or entries page ----

void CContactImportWizard::ShowPathPage()
{
    wxWindow* page = m_pages[2];
    const bool csv = g_nImportSource == kCsvFile;
    SetControlText(page, IDC_IMPORT_TITLE, WizardString(csv ? IDS_IMPORT_CSV_TITLE : IDS_IMPORT_VCARD_TITLE));
    SetControlText(page, IDC_IMPORT_TEXT, WizardString(csv ? IDS_IMPORT_CSV_TEXT : IDS_IMPORT_VCARD_TEXT));
    ShowControls(page, {IDC_IMPORT_SEPARATOR_LABEL, IDC_IMPORT_SEPARATOR}, csv);
    ShowControls(page, {IDC_IMPORT_LIST_LABEL, IDC_IMPORT_ENTRIES, IDC_IMPORT_SELECT_ALL}, !csv);
    auto* path = PageControl<wxTextCtrl>(page, IDC_WIZ_PATH);
    // The flag makes OnPathChanged ignore this fill, which is not the user's typing.
    m_loadingEntries = true;
    path->ChangeValue(wxString::FromUTF8(csv ? m_csvPathText : m_vcardPathText));
    m_loadingEntries = false;
    // Coming back with the same path keeps the loaded entries and their selection; the file is
    // read only when there is no reader yet or the reader has another path.
    if (!csv && (!m_wab || m_wab->GetPath() != m_vcardPathText))
        LoadEntries();
}

// The source decides which member receives the text, so this must run while g_nImportSource is
// still the source the page was shown for.
void CContactImportWizard::KeepPathText()
{
    const std::string text = PageControl<wxTextCtrl>(m_pages[2], IDC_WIZ_PATH)->GetValue().utf8_string();
    (g_nImportSource == kCsvFile ? m_csvPathText : m_vcardPathText) = text;
}

void CContactImportWizard::LoadEntries()
{
    auto* list = PageControl<wxListBox>(m_pages[2], IDC_IMPORT_ENTRIES);
    // The names are appended in FillList's order, because LeavePathPage passes row numbers to
    // ImportEntries as indexes.
    m_wab = std::make_unique<CWabImport>(m_vcardPathText);
    list->Clear();
    for (const std::string& name : m_wab->FillList())
        list->Append(ToWxText(name));
    // One entry is selected from the start, so going on without touching the list imports the
    // first.
    if (list->GetCount() > 0) {
        list->SetSelection(0);
        list->SetFocus();
    }
}

void CContactImportWizard::OnPathChanged(wxCommandEvent&)
{
    if (m_loadingEntries || g_nImportSource != kVCardFile)
        return;
    KeepPathText();
    // Read again once the text names another file; a half-typed name keeps the old list.
    if (IsFile(m_vcardPathText) && (!m_wab || m_wab->GetPath() != m_vcardPathText))
        LoadEntries();
}

void CContactImportWizard::OnBrowse(wxCommandEvent&)
{
    const bool csv = g_nImportSource == kCsvFile;
    auto* path = PageControl<wxTextCtrl>(m_pages[2], IDC_WIZ_PATH);
    const wxString chosen = ChooseFile(m_wizard, csv ? IDS_CSV_FILTER : IDS_VCARD_FILTER, csv ? "csv" : "vcf", path->GetValue(), false);
    if (!chosen.empty())
        path->SetValue(chosen); // a vCard file is read through the text's change
}

void CContactImportWizard::OnSelectAll(wxCommandEvent&)
{
    auto* list = PageControl<wxListBox>(m_pages[2], IDC_IMPORT_ENTRIES);
    for (unsigned i = 0; i < list->GetCount(); ++i)
        list->SetSelection(static_cast<int>(i), true);
}

// For CSV this checks the choices and publishes them in the globals; for vCard it does the import
// itself. When it returns false, neither the globals nor the book have been changed.
bool CContactImportWizard::LeavePathPage()
{
    if (g_nImportSource == kCsvFile) {
        if (!IsFile(m_csvPathText)) {
            AfxMessageBox(IDS_IMPORT_NO_FILE, MB_ICONSTOP);
            return false;
        }
        const std::string separator = FromWxText(PageControl<wxTextCtrl>(m_pages[2], IDC_IMPORT_SEPARATOR)->GetValue());
        if (separator.empty()) {
            AfxMessageBox(IDS_EXPORT_NO_SEPARATOR, MB_ICONSTOP);
            return false;
        }
        g_strCsvPath = m_csvPathText;
        g_strCsvSeparator = separator;
        return true;
    }
    if (!IsFile(m_vcardPathText)) {
        AfxMessageBox(IDS_IMPORT_NO_FILE, MB_ICONSTOP);
        return false;
    }
    // A file can appear after its name was typed, when OnPathChanged found nothing to read. It is
    // loaded here, with row 0 selected.
    if (!m_wab || m_wab->GetPath() != m_vcardPathText)
        LoadEntries();
    wxArrayInt selected;
    PageControl<wxListBox>(m_pages[2], IDC_IMPORT_ENTRIES)->GetSelections(selected);
    std::vector<int> indexes(selected.begin(), selected.end());
    // GetSelections promises no order. Rows 4, 0, 2 are handed over as 0, 2, 4, the order of the
    // list.
    std::sort(indexes.begin(), indexes.end());
    ContactImportReport report = m_wab->ImportEntries(m_book, indexes);
    report.unreadable = m_wab->GetSkippedCount();
    CWabImport::SetDefaultPath(m_vcardPathText);
    // The report is written on the next page in advance; ShowMappingPage only makes it visible.
    SetControlText(m_pages[3], IDC_IMPORT_DONE_TEXT, ToWxText(FormatImportReport(report)));
    return true;
}

// ---- the mapping page ----

void CContactImportWizard::ShowMappingPage()
{
    wxWindow* page = m_pages[3];
    const bool csv = g_nImportSource == kCsvFile;
    SetControlText(page, IDC_IMPORT_TITLE, WizardString(csv ? IDS_IMPORT_CSV_MAPPING_TITLE : IDS_IMPORT_VCARD_DONE_TITLE));
    SetControlText(page, IDC_IMPORT_TEXT, WizardString(csv ? IDS_IMPORT_CSV_MAPPING_TEXT : IDS_IMPORT_VCARD_DONE_TEXT));
    SetControlText(page, IDC_IMPORT_LIST_LABEL, csv ? wxString() : WizardString(IDS_IMPORT_VCARD_DONE_HINT));
    ShowControls(page, {IDC_IMPORT_COLUMNS_LABEL, IDC_IMPORT_FIELDS_LABEL, IDC_IMPORT_COLUMNS, IDC_IMPORT_FIELDS}, csv);
    ShowControls(page, {IDC_IMPORT_LIST_LABEL, IDC_IMPORT_DONE_TEXT}, !csv);
    if (!csv)
        return;
    FillWithLabels(PageControl<wxListBox>(page, IDC_IMPORT_FIELDS), AllFieldIds());
    // Each showing for a CSV file starts with no column mapped, as earlier choices may belong to
    // another file or separator.
    m_slots.assign(kCsvHeaderColumns, -1);
    ReadCsvHeader(g_strCsvPath, g_strCsvSeparator, m_header);
    auto* columns = PageControl<wxListBox>(page, IDC_IMPORT_COLUMNS);
    columns->Clear();
    for (const std::string& name : m_header) {
        // Stopping at the first empty name keeps row numbers equal to file columns. With names A,
        // B, empty, D, only rows 0 and 1 are listed and column 3 keeps its -1.
        if (name.empty())
            break;
        columns->Append(ToWxText(name));
    }
}

// Shows the field already chosen for the column, or none when its slot is -1. A selection set from
// code sends no event, so OnFieldSelected does not run and the slots stay as they are.
void CContactImportWizard::OnColumnSelected(wxCommandEvent&)
{
    const int column = PageControl<wxListBox>(m_pages[3], IDC_IMPORT_COLUMNS)->GetSelection();
    auto* fields = PageControl<wxListBox>(m_pages[3], IDC_IMPORT_FIELDS);
    const int slot = column >= 0 && column < static_cast<int>(m_slots.size()) ? m_slots[column] : -1;
    if (slot >= 0)
        fields->SetSelection(slot);
    else
        fields->SetSelection(wxNOT_FOUND);
}

// Stores the field's row, not its id, under the selected column. With no column selected the click
// changes nothing.
void CContactImportWizard::OnFieldSelected(wxCommandEvent&)
{
    const int column = PageControl<wxListBox>(m_pages[3], IDC_IMPORT_COLUMNS)->GetSelection();
    const int field = PageControl<wxListBox>(m_pages[3], IDC_IMPORT_FIELDS)->GetSelection();
    if (column >= 0 && column < static_cast<int>(m_slots.size()) && field >= 0)
        m_slots[column] = field;
}

bool CContactImportWizard::LeaveMappingPage()
{
    const int listed = static_cast<int>(PageControl<wxListBox>(m_pages[3], IDC_IMPORT_COLUMNS)->GetCount());
    bool allMapped = true, nomMapped = false;
    for (int c = 0; c < listed; ++c) {
        allMapped = allMapped && m_slots[c] >= 0;
        nomMapped = nomMapped || m_slots[c] == kNomIndex;
    }
    if (allMapped)
        return true;
    // Yes stays on the page to map more; No goes on, provided that a column is mapped to Nom.
    // Slots of 0, -1, 3 bring up the question because of the -1.
    if (AfxMessageBox(IDS_IMPORT_UNMAPPED, MB_YESNO | MB_ICONSTOP) == IDYES)
        return false;
    if (!nomMapped) {
        AfxMessageBox(IDS_IMPORT_NO_NOM, MB_ICONSTOP);
        return false;
    }
    return true;
}

// ---- after Finish ----

void CContactImportWizard::ImportCsvFile()
{
    // Rows become field ids: a slot of 4 gives kFirstContactField + 4, while an unmapped column
    // keeps -1.
    std::vector<int> mapping(kCsvHeaderColumns, -1);
    for (size_t c = 0; c < m_slots.size() && c < mapping.size(); ++c)
        if (m_slots[c] >= 0)
            mapping[c] = kFirstContactField + m_slots[c];
    CsvRows rows;
    // The file is opened only now, so it can fail here although LeavePathPage had found it.
    if (!ReadCsvRows(g_strCsvPath, g_strCsvSeparator, rows)) {
        AfxMessageBox(IDS_IMPORT_NO_FILE, MB_ICONSTOP);
        return;
    }
    const ContactImportReport report = ImportCsvRows(m_book, rows, mapping);
    AfxMessageBox(FormatImportReport(report), MB_ICONINFORMATION);
}

bool RunContactImportWizard(wxWindow* parent, CAddressBook& book)
{
    CContactImportWizard wizard(parent, book);
    return wizard.Run();
}
