// The program started as it starts for a user, in a test: the application object with its
// command line under the virtual display, torn down as the user closes it, with the settings
// and data in private folders.
#pragma once

#include "app/core/app_settings.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "platform/settings/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <wx/init.h>

namespace {

// A failed wx assertion fails the test instead of opening a dialog that nobody answers.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " (" << msg.utf8_string() << ") in "
                  << func.utf8_string() << " at " << file.utf8_string() << ":" << line;
}


// One run of the application: set up with its command line, torn down as the user closes it.
class ApplicationRun {
public:
    explicit ApplicationRun(std::vector<std::string> args) : m_args(std::move(args))
    {
        m_args.insert(m_args.begin(), "tessaline");
        for (std::string& a : m_args)
            m_argv.push_back(a.data());
        m_argv.push_back(nullptr);
        wxSetAssertHandler(FailOnAssert);
        m_app = new CMainApp;
        wxApp::SetInstance(m_app);
        int argc = static_cast<int>(m_args.size());
        // wx deletes the application object of a start that fails.
        m_entered = wxEntryStart(argc, m_argv.data());
        if (!m_entered)
            m_app = nullptr;
        m_started = m_entered && m_app->CallOnInit();
    }
    ~ApplicationRun()
    {
        if (!m_entered)
            return;
        if (CMainFrame* frame = m_app->GetMainFrame())
            frame->Close(true);
        m_app->ProcessPendingEvents();
        m_app->ProcessIdle();
        m_app->OnExit();
        wxEntryCleanup();
    }
    bool Started() const { return m_started; }
    CMainApp& App() { return *m_app; }

private:
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    CMainApp* m_app = nullptr;
    bool m_entered = false;
    bool m_started = false;
};

struct UserFolders {
    TempFolder dir;
    UserFolders()
    {
        setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
        setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
        SetSettings(nullptr);
    }
    ~UserFolders() { SetSettings(nullptr); }
};

// The settings a test changes go back to their values at start when it ends, so that the next
// test's application reads what it would read on a new machine. Declared before the
// application run, it outlives it.
struct SettingsRestored {
    ~SettingsRestored() { ResetSettings(); }
};

} // namespace
