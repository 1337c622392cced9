/*
 * Lists the history records a user can choose from and turns the choice into a signed number of
 * steps.
 */
#include "document/undo_history.h"

#include "document/undo_redo.h"

bool CUndoHistoryList::Open(const std::vector<std::unique_ptr<CUndoOp>>& ops, const CUndoOp* current)
{
    m_entries.clear();
    m_nCurrent = m_nSelection = -1;
    for (int i = 0; i < int(ops.size()); ++i) {
        const CUndoOp* op = ops[i].get();
        if (op->code == UNDO_BASELINE)
            continue;
        if (op == current)
            m_nCurrent = int(m_entries.size());
        // Skipped baselines make list positions differ from record positions, so the entry keeps i
        // as well.
        m_entries.push_back({CUndoRedo::GetCodeName(op->code), op, i});
    }
    m_nSelection = m_nCurrent;
    return m_nCurrent >= 0;
}

void CUndoHistoryList::Select(int index)
{
    m_nSelection = (index >= 0 && index < int(m_entries.size())) ? index : -1;
}

int CUndoHistoryList::GetResult() const
{
    if (m_nSelection < 0 || m_nCurrent < 0 || m_nSelection == m_nCurrent)
        return 0;
    // With the cursor at record 5 and record 2 chosen, this gives -3, three undo steps.
    return m_entries[m_nSelection].recordIndex - m_entries[m_nCurrent].recordIndex;
}
