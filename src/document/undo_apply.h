// Applying one history record to the document backward (undo) or forward (redo). The editing
// view supplies the document operations; recording stays off while a record is applied.
#pragma once

#include "document/undo_redo.h"

#include <memory>

class IUndoTarget {
public:
    virtual ~IUndoTarget() = default;
    // The object with that id is replaced by the clone (the old one deleted) and the clone
    // selected alone.
    virtual void ReplaceObjectFromHistory(std::unique_ptr<CDrawObj> clone, int id) = 0;
    // The clone is added on the given page and selected alone.
    virtual void AddObjectFromHistory(std::unique_ptr<CDrawObj> clone, int page) = 0;
    virtual CDrawObj* FindObject(int id) = 0;
    // Removes the object from the document and deletes it.
    virtual void DeleteObject(CDrawObj* obj) = 0;
    virtual void SetCurrentPage(int page) = 0;
    // Guides stored, printer and document orientation set, printable area and guides renewed.
    virtual void SetOrientation(int landscape) = 0;
    // Guides stored, the paper re-read by id with that duplex flag, printable area, guides
    // and the whole view renewed.
    virtual void SetPaper(int paperId, int duplex) = 0;
};

// One undo step; false when there was no record to apply.
bool ApplyUndo(CUndoRedo& history, IUndoTarget& target);
// One redo step; false when there was no record to apply.
bool ApplyRedo(CUndoRedo& history, IUndoTarget& target);
