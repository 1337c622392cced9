// Helpers of the window tests: the event loop run until something holds, and screenshots of
// the virtual screen into the test output folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/time.h>
#include <wx/utils.h>

inline bool PumpEventsUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    const wxLongLong start = wxGetLocalTimeMillis();
    while (!done()) {
        if (wxGetLocalTimeMillis() - start > milliseconds)
            return false;
        wxYield();
        wxMilliSleep(10);
    }
    return true;
}

inline void PumpFor(int milliseconds)
{
    PumpEventsUntil([] { return false; }, milliseconds);
}

// The virtual screen into the test output folder (std::system: wxExecute would leave its
// child-process handler behind the application).
inline void SaveScreenShot(const std::string& name)
{
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    if (!out)
        return;
    std::filesystem::create_directories(out);
    const std::string command = "import -window root '" + std::string(out) + "/" + name + ".png' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return;
}

// As PumpEventsUntil, with the idle time in which the palettes and the update rules run (a
// test runs no event loop of its own that would give it).
inline bool PumpIdleUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    const wxLongLong start = wxGetLocalTimeMillis();
    while (!done()) {
        if (wxGetLocalTimeMillis() - start > milliseconds)
            return false;
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return true;
}

inline void PumpIdleFor(int milliseconds)
{
    PumpIdleUntil([] { return false; }, milliseconds);
}
