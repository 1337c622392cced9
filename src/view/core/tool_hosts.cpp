// The installable dialogs and picture loader of the mouse tools, and their plain defaults.
#include "view/core/picture_frame_loader.h"
#include "view/core/tool_dialogs.h"

namespace {

IToolDialogs g_plainDialogs;
IToolDialogs* g_dialogs = &g_plainDialogs;
IPictureFrameLoader g_plainLoader;
IPictureFrameLoader* g_loader = &g_plainLoader;

} // namespace

IToolDialogs& ToolDialogs() { return *g_dialogs; }

IToolDialogs* SetToolDialogs(IToolDialogs* dialogs)
{
    IToolDialogs* previous = g_dialogs == &g_plainDialogs ? nullptr : g_dialogs;
    g_dialogs = dialogs ? dialogs : &g_plainDialogs;
    return previous;
}

IPictureFrameLoader& PictureFrameLoader() { return *g_loader; }

IPictureFrameLoader* SetPictureFrameLoader(IPictureFrameLoader* loader)
{
    IPictureFrameLoader* previous = g_loader == &g_plainLoader ? nullptr : g_loader;
    g_loader = loader ? loader : &g_plainLoader;
    return previous;
}
