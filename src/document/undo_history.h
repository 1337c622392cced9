// The model of the history dialog: the list of records it shows (baselines left out), the
// entry of the cursor, the user's choice and the number of steps that choice means. The
// dialog window only shows the list and reports the choice.
#pragma once

#include "document/undo_op.h"

#include <memory>
#include <string>
#include <vector>

class CUndoHistoryList {
public:
    struct Entry {
        std::string name;
        const CUndoOp* op;
        int recordIndex; // position of the record in the whole history
    };

    // Fills the list; false when the cursor's record is not listed (nullptr or a baseline),
    // in which case the dialog closes at once as cancelled.
    bool Open(const std::vector<std::unique_ptr<CUndoOp>>& ops, const CUndoOp* current);

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The entry of the cursor's record, selected when the list opens.
    int GetCurrentIndex() const { return m_nCurrent; }
    int GetSelection() const { return m_nSelection; }
    // -1 clears the selection.
    void Select(int index);

    // The steps that OK means: positive redo, negative undo, 0 without a change of entry.
    // Counted in records, so that the chosen entry is the one reached even when a baseline
    // lies between it and the cursor.
    int GetResult() const;

private:
    std::vector<Entry> m_entries;
    int m_nCurrent = -1;
    int m_nSelection = -1;
};

// The window of the history dialog, supplied by the application.
class IUndoHistoryDialog {
public:
    virtual ~IUndoHistoryDialog() = default;
    // Shows the list and lets the user choose (CUndoHistoryList::Select); true for OK.
    virtual bool Run(CUndoHistoryList& list) = 0;
};
