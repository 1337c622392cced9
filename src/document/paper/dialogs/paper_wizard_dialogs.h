// The paper wizard's pages as dialogs, each over its page values of the paper library, and
// the pages the wizard shows through them.
#pragma once

#include "document/paper/dialogs/paper_page_dialog.h"
#include "document/paper/dialogs/paper_preview.h"
#include "document/paper/guide_mark_list.h"

#include <memory>

// Holds a reference to the caller's int, which must outlive the dialog; with no buttons checked it
// stays as it was.
class CDlgPaperType : public CPaperPageDialog {
public:
    CDlgPaperType(wxWindow* parent, int& type);

protected:
    void Load() override;
    void Read(PaperPageProblem& problem) override;

private:
    int& m_type;
};

// Works directly on the wizard's page: typing is stored before OK, and ending with Back or Cancel
// does not restore the earlier values.
class CDlgPaperFormat : public CPaperPageDialog {
public:
    CDlgPaperFormat(wxWindow* parent, PaperFreeFormatPage& page);

protected:
    void Load() override;
    void Read(PaperPageProblem& problem) override;
    PaperPageProblem Check() override { return m_page.Check(); }

private:
    void OnSizeChosen();
    void OnLengthTyped();
    PaperFreeFormatPage& m_page;
};

// Edits the guide marks of the same page object as the zone dialog that opens it. It has no Check
// of its own, so only a problem reported by Read can hold back OK.
class CDlgGuideMarkList : public CPaperPageDialog {
public:
    CDlgGuideMarkList(wxWindow* parent, PaperZonePage& page);

protected:
    void Load() override;
    void Read(PaperPageProblem& problem) override;

private:
    void OnAdd();
    void OnRemove();
    void OnSelect();
    void ShowLines();
    PaperZonePage& m_page;
    // Needs its unit when constructed, and the unit then stays fixed for the life of the list,
    // since lines are written and read back in it.
    GuideMarkList m_list;
};

// As in the free format dialog, typing goes straight into the page, here so that the preview can
// draw it.
class CDlgPaperZone : public CPaperPageDialog {
public:
    CDlgPaperZone(wxWindow* parent, PaperZonePage& page);

protected:
    void Load() override;
    void Read(PaperPageProblem& problem) override;
    PaperPageProblem Check() override { return m_page.Check(); }

private:
    void ApplyMarginsRule();
    void OnGuideMarks();
    PaperZonePage& m_page;
    // Stays empty when the layout could not be loaded. Load and the event handlers use it
    // unchecked, which holds because they run only for a loaded dialog.
    std::unique_ptr<CPaperPreview> m_preview;
};

// The page's Check runs on OK once Read has reported no problem.
class CDlgPaperElements : public CPaperPageDialog {
public:
    CDlgPaperElements(wxWindow* parent, PaperDiscPage& page);

protected:
    void Load() override;
    void Read(PaperPageProblem& problem) override;
    PaperPageProblem Check() override { return m_page.Check(); }

private:
    void EnableDiscs();
    PaperDiscPage& m_page;
    std::unique_ptr<CPaperPreview> m_preview;
};

class CDlgPaperNames : public CPaperPageDialog {
public:
    CDlgPaperNames(wxWindow* parent, PaperNamesPage& page);

protected:
    void Load() override;
    void Read(PaperPageProblem& problem) override;

private:
    PaperNamesPage& m_page;
};

// The wizard's pages shown as the dialogs above, over parent.
class CWxPaperWizardPages : public IPaperWizardPages {
public:
    // Keeps only the parent pointer, which must stay valid while pages are shown.
    explicit CWxPaperWizardPages(wxWindow* parent) : m_parent(parent) {}
    WizardPageEnd ShowType(int& type) override;
    WizardPageEnd ShowFreeFormat(PaperFreeFormatPage& page) override;
    WizardPageEnd ShowZone(PaperZonePage& page) override;
    WizardPageEnd ShowDisc(PaperDiscPage& page) override;
    WizardPageEnd ShowNames(PaperNamesPage& page) override;

private:
    wxWindow* m_parent;
};
