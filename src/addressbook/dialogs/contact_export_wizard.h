// The contact export wizard: welcome, which contacts, fields and separator, file, end. The file
// is written at Finish, through a temporary file, so an existing one is never emptied first.
// Thin: the text is the address book's.
#pragma once

#include <string>
#include <vector>
#include <wx/wizard.h>

class CAddressBook;
class wxSpinEvent;

class CContactExportWizard {
public:
    CContactExportWizard(wxWindow* parent, CAddressBook& book);
    ~CContactExportWizard();
    CContactExportWizard(const CContactExportWizard&) = delete;
    CContactExportWizard& operator=(const CContactExportWizard&) = delete;

    // True when the file was written.
    bool Run();

private:
    void OnPageChanging(wxWizardEvent& event);

    // The fields page (CDlgAdonnees).
    void FillChosenList();
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMoveUp(wxSpinEvent& event);
    void OnMoveDown(wxSpinEvent& event);
    void Move(int by);
    // The file page (CDlgAchemin).
    void OnBrowse(wxCommandEvent& event);
    std::string PathText() const;
    // Finish.
    bool WriteFile();

    CAddressBook& m_book;
    wxWizard* m_wizard = nullptr; // a top-level window: destroyed, not deleted
    wxWizardPageSimple* m_pages[5] = {};
    std::vector<int> m_chosen; // field ids in export order
    bool m_written = false;
};
