// The installable dialogs of the mouse tools, and their plain default.
#include "view/core/tool_dialogs.h"

namespace {

IToolDialogs g_plainDialogs;
IToolDialogs* g_dialogs = &g_plainDialogs;

} // namespace

IToolDialogs& ToolDialogs() { return *g_dialogs; }

IToolDialogs* SetToolDialogs(IToolDialogs* dialogs)
{
    IToolDialogs* previous = g_dialogs == &g_plainDialogs ? nullptr : g_dialogs;
    g_dialogs = dialogs ? dialogs : &g_plainDialogs;
    return previous;
}
