// The installed clipboard and dialogs of the edit commands, with their stand-ins for a run
// without windows.
#include "view/core/edit_dialogs.h"
#include "view/core/view_clipboard.h"

namespace {

// Answers like a clipboard that holds nothing and accepts nothing, so callers of ViewClipboard
// need no null test.
class EmptyClipboard final : public IViewClipboard {
public:
    void Put(const std::vector<BYTE>&, const std::vector<BYTE>&) override {}
    std::optional<std::vector<BYTE>> GetOwnBlock() override { return std::nullopt; }
    std::optional<std::vector<BYTE>> GetPlainText() override { return std::nullopt; }
    bool PutObjects(const ViewClipboardContent&) override { return false; }
    bool HasObjects() override { return false; }
    std::optional<std::vector<BYTE>> GetObjects() override { return std::nullopt; }
    bool HasBitmap() override { return false; }
    bool HasText() override { return false; }
};

EmptyClipboard g_emptyClipboard;
IViewClipboard* g_clipboard = &g_emptyClipboard;

IEditDialogs g_cancelledDialogs;
IEditDialogs* g_dialogs = &g_cancelledDialogs;

} // namespace

IViewClipboard& ViewClipboard() { return *g_clipboard; }

IViewClipboard* SetViewClipboard(IViewClipboard* clipboard)
{
    IViewClipboard* previous = g_clipboard == &g_emptyClipboard ? nullptr : g_clipboard;
    g_clipboard = clipboard ? clipboard : &g_emptyClipboard;
    return previous;
}

IEditDialogs& EditDialogs() { return *g_dialogs; }

IEditDialogs* SetEditDialogs(IEditDialogs* dialogs)
{
    IEditDialogs* previous = g_dialogs == &g_cancelledDialogs ? nullptr : g_dialogs;
    g_dialogs = dialogs ? dialogs : &g_cancelledDialogs;
    return previous;
}
