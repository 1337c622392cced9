// One record of the edit history: the state an edit reached, as a copy of the object (same id)
// or as the old and new values of a page, orientation or paper change.
#pragma once

#include "document/draw_obj.h"

#include <memory>

// Undo codes; the display name of code k is string IDS_UNDO_NAME_BASE + k.
enum : int {
    UNDO_SIZE = 1,
    UNDO_MOVE = 2,
    UNDO_CREATE = 3,
    UNDO_DELETE = 4,
    UNDO_PROPERTIES = 5,
    UNDO_PASTE = 6,
    UNDO_CONTENT = 11,
    UNDO_PAGE = 13,
    UNDO_ROTATE = 14,
    UNDO_IMAGE_EFFECT = 15,
    UNDO_IMAGE_OPLIST = 16,
    UNDO_IMAGE_GEOMETRY = 17,
    UNDO_TEXT = 18,
    UNDO_TEXT_FORMAT = 19,
    UNDO_ORIENTATION = 20,
    UNDO_PAPER = 21,
    UNDO_UNLOCK = 22,
    UNDO_LOCK = 23,
    UNDO_ALIGN = 24,
    UNDO_PICTURE = 28,
    UNDO_BASELINE = 29,
};

// Repeated edits of these kinds on one object merge into one record.
bool IsMergeableUndoCode(int code);
// These record values, not an object.
bool IsValueUndoCode(int code);

class CUndoOp : public CObject {
    DECLARE_SERIAL(CUndoOp)

public:
    CUndoOp() = default;
    CUndoOp(const CUndoOp&) = delete;
    CUndoOp& operator=(const CUndoOp&) = delete;
    ~CUndoOp() override = default;
    // The history is never stored.
    void Serialize(CArchive&) override {}

    // The id of the copied object, 0 for value records.
    int GetObjectId() const { return state ? state->GetId() : 0; }

    int code = 0;                     // 0 while a new record is not yet filled
    std::unique_ptr<CDrawObj> state;  // the object after the edit, same id; null for values
    int oldValue = 0;                 // old page, orientation or paper id
    int newValue = 0;
    int oldDuplex = 0;                // paper changes only
    int newDuplex = 0;
};
