// Linked into every window test: without a display the toolkit cannot start, and the first
// window a test made would end the run with a toolkit error that names no cause. The run
// stops before any test instead, saying what is missing.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

class DisplayRequired : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A fatal failure here keeps every test of the run from starting.
        ASSERT_TRUE(HasDisplay()) << "These window tests need a display and none is set (DISPLAY, WAYLAND_DISPLAY): "
                                     "run them under xvfb-run, as scripts/test does.";
    }
};

[[maybe_unused]] ::testing::Environment* const g_displayRequired =
    ::testing::AddGlobalTestEnvironment(new DisplayRequired);

} // namespace
