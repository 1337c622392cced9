#include "wx_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <wx/stopwatch.h>

namespace {

// A failed wx assertion fails the test instead of opening a dialog nobody answers.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
                                          << msg.utf8_str();
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char name[] = "test_view_window";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        // Scroll bars beside the client area, not drawn over it, so that screenshots of the
        // client area show only what the program painted.
        setenv("GTK_OVERLAY_SCROLLING", "0", 1);
        wxApp::SetInstance(new wxApp());
        m_started = wxEntryStart(argc, argv);
        ASSERT_TRUE(m_started) << "the toolkit did not start: is there a display?";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxSetAssertHandler(FailOnAssert);
        wxInitAllImageHandlers();
        m_loop = std::make_unique<wxGUIEventLoop>();
        m_activator = std::make_unique<wxEventLoopActivator>(m_loop.get());
    }
    void TearDown() override
    {
        // Cleaning up a toolkit that never started ends the run with a toolkit error.
        if (!m_started)
            return;
        m_activator.reset();
        m_loop.reset();
        wxEntryCleanup();
    }

private:
    bool m_started = false;
    std::unique_ptr<wxGUIEventLoop> m_loop;
    std::unique_ptr<wxEventLoopActivator> m_activator;
};

[[maybe_unused]] ::testing::Environment* const g_wx = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

void PumpEvents(int ms)
{
    wxStopWatch watch;
    do {
        while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending())
            wxEventLoopBase::GetActive()->Dispatch();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return false;
        PumpEvents(20);
    }
    return true;
}
