#include "document/undo_redo.h"

#include "document/undo_history.h"
#include "platform/core/ui_services.h"
#include "platform/settings/settings_store.h"
#include "resources/objects_ids.h"

#include <algorithm>

namespace {

// The resource texts carry one "%s" for the step's name. Substituted as text, so that a
// translated string can never act as a format.
std::string FormatWithName(const std::string& pattern, const std::string& name)
{
    const auto at = pattern.find("%s");
    if (at == std::string::npos)
        return pattern;
    return pattern.substr(0, at) + name + pattern.substr(at + 2);
}

} // namespace

bool IsMergeableUndoCode(int code)
{
    switch (code) {
    case UNDO_SIZE: case UNDO_MOVE: case UNDO_ROTATE: case UNDO_TEXT: case UNDO_TEXT_FORMAT: case UNDO_PICTURE:
        return true;
    default:
        return false;
    }
}

bool IsValueUndoCode(int code) { return code == UNDO_PAGE || code == UNDO_ORIENTATION || code == UNDO_PAPER; }

IMPLEMENT_SERIAL(CUndoOp, CObject, 0)
IMPLEMENT_SERIAL(CUndoRedo, CObject, 0)

CUndoRedo::CUndoRedo() : CUndoRedo(Settings().GetProfileInt("Options", "UndoDepth", kDefaultDepth)) {}

CUndoRedo::CUndoRedo(int depth) : m_nDepth(std::max(1, depth)) {}

CUndoRedo::~CUndoRedo() = default;

void CUndoRedo::SetDepth(int depth)
{
    m_nDepth = std::max(1, depth);
    TrimToDepth();
}

std::string CUndoRedo::GetCodeName(int code)
{
    return code == 0 ? std::string() : LoadResString(IDS_UNDO_NAME_BASE + code);
}

CUndoOp* CUndoRedo::BeginRecord(int code, int objectId)
{
    // A new edit drops every record after the cursor (the redo side).
    while (!m_ops.empty() && int(m_ops.size()) - 1 != m_nCurrent)
        m_ops.pop_back();
    if (m_nCurrent >= 0) {
        CUndoOp* current = m_ops[m_nCurrent].get();
        if (current->code == code && IsMergeableUndoCode(code) && current->GetObjectId() == objectId)
            return current;
    }
    m_ops.push_back(std::make_unique<CUndoOp>());
    m_nCurrent = int(m_ops.size()) - 1;
    return m_ops.back().get();
}

void CUndoRedo::Record(int code, const CDrawObj* obj)
{
    if (!m_bEnabled || !obj)
        return;
    CUndoOp* op = BeginRecord(code, obj->GetId());
    op->code = code;
    op->state = obj->Clone(TRUE);
    TrimToDepth();
}

void CUndoRedo::RecordValues(int code, int oldValue, int newValue)
{
    if (!m_bEnabled)
        return;
    CUndoOp* op = BeginRecord(code, 0);
    op->code = code;
    op->oldValue = oldValue;
    op->newValue = newValue;
    TrimToDepth();
}

void CUndoRedo::RecordPaperChange(int code, int oldId, int oldDuplex, int newId, int newDuplex)
{
    if (!m_bEnabled)
        return;
    CUndoOp* op = BeginRecord(code, 0);
    op->code = code;
    op->oldValue = oldId;
    op->newValue = newId;
    op->oldDuplex = oldDuplex;
    op->newDuplex = newDuplex;
    TrimToDepth();
}

void CUndoRedo::TrimToDepth()
{
    // The oldest edit beyond the depth can no longer be undone: its state becomes the
    // baseline of its object (older baselines of that object are then shadowed and go), a
    // deleted object's records go altogether, and value records are dropped. Everything
    // before the oldest remaining edit is then a baseline, so undo still stops there.
    auto edits = [this] {
        return std::count_if(m_ops.begin(), m_ops.end(), [](const auto& op) { return op->code != UNDO_BASELINE; });
    };
    auto erase = [this](int i) {
        m_ops.erase(m_ops.begin() + i);
        if (m_nCurrent >= i)
            --m_nCurrent;
    };
    while (edits() > m_nDepth) {
        int oldest = 0;
        while (m_ops[oldest]->code == UNDO_BASELINE)
            ++oldest;
        if (oldest == m_nCurrent)
            break; // never fold the record the document is in
        CUndoOp* op = m_ops[oldest].get();
        const int id = op->GetObjectId();
        const bool deleted = op->code == UNDO_DELETE;
        if (IsValueUndoCode(op->code) || !op->state || deleted)
            erase(oldest);
        else
            op->code = UNDO_BASELINE;
        if (id != 0)
            for (int i = oldest - 1; i >= 0; --i)
                if (m_ops[i]->code == UNDO_BASELINE && m_ops[i]->GetObjectId() == id)
                    erase(i);
    }
}

BOOL CUndoRedo::CanUndo() const
{
    return m_bEnabled && m_nCurrent >= 0 && m_ops[m_nCurrent]->code != UNDO_BASELINE;
}

BOOL CUndoRedo::CanRedo() const
{
    return m_bEnabled && !m_ops.empty() && m_nCurrent != int(m_ops.size()) - 1;
}

void CUndoRedo::GetUndoText(std::string& text) const
{
    const CUndoOp* current = GetCurrent();
    text = FormatWithName(LoadResString(IDS_UNDO_FORMAT), GetCodeName(current ? current->code : 0));
}

void CUndoRedo::GetRedoText(std::string& text) const
{
    const int next = m_nCurrent + 1;
    const int code = next < int(m_ops.size()) ? m_ops[next]->code : 0;
    text = FormatWithName(LoadResString(IDS_REDO_FORMAT), GetCodeName(code));
}

CUndoOp* CUndoRedo::StepBack()
{
    if (m_nCurrent < 0)
        return nullptr;
    return m_ops[m_nCurrent--].get();
}

CUndoOp* CUndoRedo::StepForward()
{
    if (m_nCurrent + 1 >= int(m_ops.size()))
        return nullptr;
    return m_ops[++m_nCurrent].get();
}

const CDrawObj* CUndoRedo::FindPreviousState(int objectId) const
{
    for (int i = m_nCurrent; i >= 0; --i) {
        const CUndoOp* op = m_ops[i].get();
        if (op->state && op->state->GetId() == objectId)
            return op->state.get();
    }
    return nullptr;
}

int CUndoRedo::RunHistoryDialog(IUndoHistoryDialog& dialog) const
{
    CUndoHistoryList list;
    if (!list.Open(m_ops, GetCurrent()))
        return 0;
    return dialog.Run(list) ? list.GetResult() : 0;
}
