/*
 * Keeps the current shell host behind one pointer that is never null: until a host is installed, a
 * silent one declines to browse and drops status text.
 */
#include "library/shell_host.h"

namespace {

class SilentHost final : public IShellHost {
public:
    bool BrowseForFolder(std::string&) override { return false; }
    void SetStatusText(const std::string&) override {}
};

SilentHost g_silent;
IShellHost* g_host = &g_silent;

} // namespace

IShellHost& ShellHost() { return *g_host; }

IShellHost* SetShellHost(IShellHost* host)
{
    // The silent host is reported as nullptr, so handing the result back later restores it.
    IShellHost* previous = g_host == &g_silent ? nullptr : g_host;
    g_host = host ? host : &g_silent;
    return previous;
}

BOOL BrowseForFolder(std::string& path) { return ShellHost().BrowseForFolder(path) ? TRUE : FALSE; }
