// The contact import wizard: welcome, source, file or entries, column mapping, end. A CSV file
// is read and added at Finish; the chosen entries of a vCard file are added when the entries
// page is left. Thin: the reading, mapping and adding are the address book's.
#pragma once

#include "addressbook/contact_import.h"
#include "addressbook/wab_import.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/wizard.h>

class CAddressBook;
class wxListBox;

// The pages' shared choices, kept from one run of the wizard to the next.
extern int g_nImportSource;          // 0 CSV file, 1 vCard file
extern std::string g_strCsvPath;     // UTF-8 file name
extern std::string g_strCsvSeparator; // Windows-1252

class CContactImportWizard {
public:
    enum Source { kCsvFile = 0, kVCardFile = 1 };

    CContactImportWizard(wxWindow* parent, CAddressBook& book);
    ~CContactImportWizard();
    CContactImportWizard(const CContactImportWizard&) = delete;
    CContactImportWizard& operator=(const CContactImportWizard&) = delete;

    // False when the wizard could not be made or was cancelled.
    bool Run();

private:
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);

    // The source page (CDlgItype).
    bool LeaveSourcePage();
    // The file or entries page (CDlgIchemin).
    void ShowPathPage();
    void KeepPathText();
    bool LeavePathPage();
    void OnBrowse(wxCommandEvent& event);
    void OnPathChanged(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void LoadEntries();
    // The mapping page (CDlgIcorrespondance).
    void ShowMappingPage();
    bool LeaveMappingPage();
    void OnColumnSelected(wxCommandEvent& event);
    void OnFieldSelected(wxCommandEvent& event);
    // After Finish with a CSV file.
    void ImportCsvFile();

    CAddressBook& m_book;
    wxWizard* m_wizard = nullptr; // a top-level window: destroyed, not deleted
    wxWizardPageSimple* m_pages[5] = {};
    // The path page's reader and its entries, for the page's whole life.
    std::unique_ptr<CWabImport> m_wab;
    std::string m_csvPathText, m_vcardPathText; // what the path edit held for each source
    std::vector<std::string> m_header;
    std::vector<int> m_slots;  // per file column, the index of its field (0 to 34), -1 none
    bool m_loadingEntries = false;
};
