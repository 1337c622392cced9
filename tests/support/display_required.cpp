// Linked into every window test: without a display the toolkit cannot start, and the first
// window a test or a test environment made would end the run with a toolkit error that names
// no cause. The run stops before anything starts instead, saying what is missing. The check
// runs while the program is loaded, before any test environment is set up, since those may
// start the toolkit themselves and in any order.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

[[maybe_unused]] const bool g_displayChecked = [] {
    if (!HasDisplay()) {
        std::fputs("These window tests need a display and none is set (DISPLAY, WAYLAND_DISPLAY): "
                   "run them under xvfb-run, as scripts/test does.\n",
                   stderr);
        std::_Exit(1);
    }
    return true;
}();

} // namespace
