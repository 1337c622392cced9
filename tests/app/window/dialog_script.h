// Modal dialogs of the program driven by simulated input in the window tests: a script of
// steps, each waiting for its dialog to be on top, and clicks and typing into controls.
#pragma once

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives the modal dialogs as a user would: each step waits for its dialog (by layout name)
// to be the one on top, then acts with simulated input; a step that returns false is tried
// again at the next tick. Each tick arms a fresh one-shot timer before acting, so a dialog
// opened by the action is driven from inside its own modal loop.
class DialogScript : public wxModalDialogHook {
public:
    struct Step {
        std::string dialog;
        std::function<bool(wxDialog&)> act;
    };

    DialogScript() { Register(); }
    ~DialogScript() override { Unregister(); }

    void Then(const std::string& dialog, std::function<bool(wxDialog&)> act) { m_steps.push_back({dialog, std::move(act)}); }
    // Past timeoutMs every open dialog is cancelled, so that a step that never comes true fails
    // the test instead of holding it.
    void Start(int timeoutMs = 30000)
    {
        m_deadline = wxGetLocalTimeMillis() + timeoutMs;
        Arm();
    }
    bool Done() const { return m_steps.empty(); }
    bool TimedOut() const { return m_timedOut; }
    std::vector<std::string> shown;
    std::vector<std::string> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        // Message boxes are answered at once and kept.
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage().utf8_string());
            return wxID_OK;
        }
        m_open.push_back(dialog);
        shown.push_back(dialog->GetName().utf8_string());
        return wxID_NONE; // shown for real
    }
    void Exit(wxDialog* dialog) override
    {
        if (!m_open.empty() && m_open.back() == dialog)
            m_open.pop_back();
    }

private:
    void Arm()
    {
        auto timer = std::make_unique<wxTimer>();
        timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer->StartOnce(80);
        m_timers.push_back(std::move(timer));
    }
    void Tick()
    {
        if (m_steps.empty())
            return;
        if (wxGetLocalTimeMillis() > m_deadline) {
            m_timedOut = true;
            m_steps.clear();
            for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
                (*it)->EndModal(wxID_CANCEL);
            return;
        }
        Arm();
        wxDialog* top = m_open.empty() ? nullptr : m_open.back();
        // The simulator may run the event loop while it acts: a dialog already acting waits,
        // and the step leaves the queue first, so a dialog opened meanwhile takes the next.
        if (!top || !top->IsShown() || m_acting.count(top) || top->GetName().utf8_string() != m_steps.front().dialog)
            return;
        Step step = m_steps.front();
        m_steps.pop_front();
        m_acting.insert(top);
        const bool done = step.act(*top);
        m_acting.erase(top);
        if (!done)
            m_steps.push_front(step);
    }

    std::deque<Step> m_steps;
    std::vector<wxDialog*> m_open;
    std::set<wxDialog*> m_acting;
    std::vector<std::unique_ptr<wxTimer>> m_timers;
    wxLongLong m_deadline;
    bool m_timedOut = false;
};

inline void Click(wxWindow* window, wxPoint at = wxDefaultPosition)
{
    if (at == wxDefaultPosition)
        at = wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(at));
    wxMilliSleep(20);
    sim.MouseClick();
}

// Clicks into a field, selects what it holds and types text over it.
inline void TypeInto(wxWindow* field, const std::string& text)
{
    Click(field);
    wxUIActionSimulator sim;
    wxMilliSleep(30);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text.c_str());
}

// Runs an event loop of its own, as the program's main loop runs, until done() or ms: the
// dialogs then run their modal loops inside it rather than inside a yield.
inline bool RunUntil(const std::function<bool()>& done, int ms)
{
    wxGUIEventLoop loop;
    const wxLongLong end = wxGetLocalTimeMillis() + ms;
    bool finished = false;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        finished = done();
        if ((finished || wxGetLocalTimeMillis() > end) && loop.IsRunning())
            loop.Exit();
    });
    check.Start(50);
    loop.Run();
    check.Stop();
    return finished;
}

} // namespace
