// The recipients chooser: every contact but the sender card, with a tick per row, for a merge
// print (print mode) or for sending pages by mail (e-mail mode). The ticks start from the
// open-document set's recipients and come back as refs in the displayed order.
#pragma once

#include "addressbook/address_book.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;

class CDlgRecipients : public wxDialog {
public:
    // initial: the refs to start ticked (the open-document set's, read only; may be null).
    CDlgRecipients(wxWindow* parent, bool mailMode, const std::vector<LONG>* initial);
    ~CDlgRecipients() override;

    int ShowModal() override;

    // After OK: the ticked refs in list order; null when none is ticked. The caller takes it.
    std::unique_ptr<std::vector<LONG>> m_pCheckedRefs;

    void FillList();
    void CollectChecked();
    void OnSort(bool ascending);
    void OnTickAll(bool tick);
    void OnEdit();
    void OnAddressBook(wxCommandEvent&);
    void OnSenderCard(wxCommandEvent&);
    void SetSortColumn(int column) { m_nSortColumn = column; }
    wxListCtrl* List() const { return m_list; }

private:
    void OnOK(wxCommandEvent&);

    bool m_bMailMode;
    bool m_bAscending = true;
    int m_nSortColumn = 0;
    wxListCtrl* m_list = nullptr;
    CAddressBook m_queryBook;
    CAddressBook m_editBook;
    bool m_ready = false;
};
