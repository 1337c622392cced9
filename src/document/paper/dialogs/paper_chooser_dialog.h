// The paper chooser: the tree of shipped and custom formats, duplex and orientation, and the
// commands that make, edit and delete formats through the paper wizard.
#pragma once

#include "document/paper/paper_chooser_host.h"
#include "document/paper/paper_tree.h"

#include <wx/dialog.h>
#include <wx/treectrl.h>

class CDlgPaperChooser {
public:
    CDlgPaperChooser(wxWindow* parent, bool admin);

    // Set before DoModal, read after OK.
    int m_nSelectedId = 0;
    BOOL m_bDuplex = FALSE;
    int m_nOrientation = -1;

    // wxID_OK or wxID_CANCEL.
    int DoModal();
    wxDialog& Dialog() { return m_dialog; }
    wxTreeCtrl* Tree() const { return m_tree; }

private:
    void FillTree();
    void AddItems(const wxTreeItemId& parent, const PaperTreeItem& item);
    void OnSelectionChanged();
    void UpdateControls(int selectedId);
    // The new, edit and new-from commands, run once the event that asked for them is over.
    void EditFormat(BOOL makeNew, int sourceId, int fileKind);
    void OnDelete();
    int ItemData(const wxTreeItemId& item) const;

    wxDialog m_dialog;
    wxTreeCtrl* m_tree = nullptr;
    bool m_admin;
    bool m_filling = false;
    bool m_editing = false;
    int m_nInitialId = 0;
    int m_nInitialOrientation = -1;
    PaperTreeTexts m_texts;
};

// Runs the chooser over choice; true when the user confirmed.
bool RunPaperChooserDialog(wxWindow* parent, PaperChoice& choice, bool admin);
