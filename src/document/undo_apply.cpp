/*
 * Turns one history record into calls on the document, backward or forward. Both directions move
 * the history's cursor first, then pause recording, and then choose the action by the record's
 * effect. Object records work on clones, so the history keeps its own copy for later steps; value
 * records pass on their old or new values.
 */
#include "document/undo_apply.h"

namespace {

enum class Effect { None, State, Create, Delete, Page, Orientation, Paper };

// Several codes share one effect: a paste or baseline acts like a creation. Positive codes not
// named here, such as UNDO_MOVE, count as a change of object state; zero and negative codes do
// nothing.
Effect EffectOf(int code)
{
    switch (code) {
    case UNDO_CREATE: case UNDO_PASTE: case UNDO_BASELINE: return Effect::Create;
    case UNDO_DELETE: return Effect::Delete;
    case UNDO_PAGE: return Effect::Page;
    case UNDO_ORIENTATION: return Effect::Orientation;
    case UNDO_PAPER: return Effect::Paper;
    case 7: case 8: case 9: case 10: case 12: return Effect::None;
    default: return code > 0 ? Effect::State : Effect::None;
    }
}

// A restored object goes back on its own page, not on the page the view happens to show.
void Restore(IUndoTarget& target, const CDrawObj& state)
{
    std::unique_ptr<CDrawObj> clone = state.Clone(TRUE);
    if (clone) {
        // Read before the call, since the order in which arguments are evaluated is not fixed and
        // the move could empty clone first.
        const int page = clone->GetPage();
        target.AddObjectFromHistory(std::move(clone), page);
    }
}

void Remove(IUndoTarget& target, int id)
{
    // An id the document no longer holds is skipped.
    if (CDrawObj* obj = target.FindObject(id))
        target.DeleteObject(obj);
}

void Replace(IUndoTarget& target, const CDrawObj& state)
{
    if (std::unique_ptr<CDrawObj> clone = state.Clone(TRUE))
        target.ReplaceObjectFromHistory(std::move(clone), state.GetId());
}

// Recording off for the time one record is applied.
class RecordingPause {
public:
    // The earlier setting is saved before recording is switched off, so the destructor restores
    // what was there and does not simply switch it on.
    explicit RecordingPause(CUndoRedo& h) : m_history(h), m_was(h.IsEnabled()) { h.SetEnabled(FALSE); }
    ~RecordingPause() { m_history.SetEnabled(m_was); }

private:
    CUndoRedo& m_history;
    BOOL m_was;
};

} // namespace

bool ApplyUndo(CUndoRedo& history, IUndoTarget& target)
{
    CUndoOp* r = history.StepBack();
    if (!r)
        return false;
    RecordingPause pause(history);
    switch (EffectOf(r->code)) {
    case Effect::State:
        if (r->state)
            if (const CDrawObj* previous = history.FindPreviousState(r->state->GetId()))
                Replace(target, *previous);
        break;
    case Effect::Create:
        if (r->state)
            Remove(target, r->state->GetId());
        break;
    case Effect::Delete:
        if (r->state)
            Restore(target, *r->state);
        break;
    case Effect::Page: target.SetCurrentPage(r->oldValue); break;
    case Effect::Orientation: target.SetOrientation(r->oldValue); break;
    case Effect::Paper: target.SetPaper(r->oldValue, r->oldDuplex); break;
    // The step still counts: the cursor has moved and the caller gets true.
    case Effect::None: break;
    }
    return true;
}

bool ApplyRedo(CUndoRedo& history, IUndoTarget& target)
{
    CUndoOp* r = history.StepForward();
    if (!r)
        return false;
    RecordingPause pause(history);
    switch (EffectOf(r->code)) {
    case Effect::State:
        if (r->state)
            Replace(target, *r->state);
        break;
    case Effect::Create:
        if (r->state)
            Restore(target, *r->state);
        break;
    case Effect::Delete:
        if (r->state)
            Remove(target, r->state->GetId());
        break;
    case Effect::Page: target.SetCurrentPage(r->newValue); break;
    case Effect::Orientation: target.SetOrientation(r->newValue); break;
    case Effect::Paper: target.SetPaper(r->newValue, r->newDuplex); break;
    case Effect::None: break;
    }
    return true;
}
