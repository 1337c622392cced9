// The edit history of one editing view: records oldest first and a cursor on the record of the
// state the document is in. Successive edits of one kind on one object merge; the number of
// records beside the baselines is bounded by the undo depth.
#pragma once

#include "document/undo_op.h"

#include <memory>
#include <string>
#include <vector>

class IUndoHistoryDialog;

class CUndoRedo : public CObject {
    DECLARE_SERIAL(CUndoRedo)

public:
    // The depth when the settings hold none.
    static constexpr int kDefaultDepth = 10;

    // With the depth of the setting "UndoDepth" (section "Options").
    CUndoRedo();
    explicit CUndoRedo(int depth);
    CUndoRedo(const CUndoRedo&) = delete;
    CUndoRedo& operator=(const CUndoRedo&) = delete;
    ~CUndoRedo() override;
    // The history is never stored.
    void Serialize(CArchive&) override {}

    // Records an object edit after it is made.
    void Record(int code, const CDrawObj* obj);
    // UNDO_PAGE or UNDO_ORIENTATION.
    void RecordValues(int code, int oldValue, int newValue);
    // UNDO_PAPER.
    void RecordPaperChange(int code, int oldId, int oldDuplex, int newId, int newDuplex);

    void SetEnabled(BOOL enabled) { m_bEnabled = enabled; }
    BOOL IsEnabled() const { return m_bEnabled; }
    // At least 1; older records beyond it are folded into the baselines.
    void SetDepth(int depth);
    int GetDepth() const { return m_nDepth; }

    BOOL CanUndo() const;
    BOOL CanRedo() const;
    void GetUndoText(std::string& text) const;
    void GetRedoText(std::string& text) const;

    // Returns the cursor's record and moves the cursor back one (nullptr before the first).
    CUndoOp* StepBack();
    // Moves the cursor forward one (to the first when it is before the first) and returns it.
    CUndoOp* StepForward();
    // From the cursor towards the oldest: the first copy with that id.
    const CDrawObj* FindPreviousState(int objectId) const;

    // Redo steps (positive) or undo steps (negative) chosen in the history dialog; 0 for none.
    int RunHistoryDialog(IUndoHistoryDialog& dialog) const;

    const std::vector<std::unique_ptr<CUndoOp>>& GetOps() const { return m_ops; }
    // nullptr before the first record.
    const CUndoOp* GetCurrent() const { return m_nCurrent < 0 ? nullptr : m_ops[m_nCurrent].get(); }

    // The display name of an undo code (empty for 0).
    static std::string GetCodeName(int code);

private:
    CUndoOp* BeginRecord(int code, int objectId);
    void TrimToDepth();

    BOOL m_bEnabled = TRUE;
    int m_nCurrent = -1; // index into m_ops, -1 before the first record
    std::vector<std::unique_ptr<CUndoOp>> m_ops;
    int m_nDepth;
};
