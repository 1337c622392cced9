// The history dialog: the list of the view's records; the user picks the state to go back or
// forward to. The list and the steps it means are CUndoHistoryList's.
#pragma once

#include "document/undo_history.h"

class wxWindow;

class CUndoHistoryDlg : public IUndoHistoryDialog {
public:
    explicit CUndoHistoryDlg(wxWindow* parent) : m_parent(parent) {}
    bool Run(CUndoHistoryList& list) override;

private:
    wxWindow* m_parent;
};
