// A new drawing in the program's window, at actual size once its layout has settled, driven by
// the simulated mouse: the helpers of the ruler, property-sheet and options tests.
#pragma once

#include "support/application_run.h"

#include "app/child_frames.h"
#include "app/core/app_settings.h"
#include "app/draw_document.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "app/command_ids.h"
#include "resources/view_ids.h"

#include <wx/uiaction.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Until done() or the timeout; the last value of done().
bool PumpFor(const std::function<bool()>& done, int timeoutMs = 2000)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < timeoutMs) {
        wxYield(); // the application runs no event loop of its own here
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return done();
}

void Settle(int ms = 150) { PumpFor([] { return false; }, ms); }

// The settings a test changes go back to their values at start when it ends, so that the
// next test's application reads what it would read on a new machine. Declared before the
// application run, it outlives it.
struct SettingsRestored {
    ~SettingsRestored() { ResetSettings(); }
};

class DrawingFrameDriver {
public:
    explicit DrawingFrameDriver(CMainApp& app)
    {
        app.GetMainFrame()->SetSize(1240, 1000);
        doc = app.NewDrawing();
        if (!doc)
            return;
        frame = dynamic_cast<CSplitFrame*>(doc->GetFirstView()->GetFrame());
        view = dynamic_cast<CDrawView*>(doc->GetFirstView());
        if (!frame || !view)
            return;
        PumpFor([this] { return view->GetCanvas()->GetClientSize().x > 400; });
        Settle(200);
        Command(ID_ZOOM_ACTUAL);
        CPoint offset(-1, -1);
        PumpFor([&] {
            const bool same = offset == view->m_ptPageOffset;
            offset = view->m_ptPageOffset;
            Settle(100);
            return same;
        });
    }
    bool Ok() const { return doc && frame && view; }
    CDrawDoc& Drawing() { return doc->Doc(); }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, WxCommand(id));
        frame->GetEventHandler()->ProcessEvent(event);
        Settle(50);
    }
    // A document point on the screen.
    wxPoint Screen(POINT p) const
    {
        view->DocToClientPoint(p, FALSE);
        return view->GetCanvas()->ClientToScreen(wxPoint(p.x, p.y));
    }
    void MoveTo(wxPoint screen)
    {
        m_at = screen;
        mouse.MouseMove(screen);
        Settle(60);
    }
    // Pressed at from, moved in steps, released at to; the release then reaches the window.
    void Drag(wxPoint from, wxPoint to)
    {
        Settle(600); // no double click with an earlier press
        MoveTo(from);
        mouse.MouseDown();
        Settle(60);
        MoveTo((from + to) / 2);
        MoveTo(to);
        mouse.MouseUp();
        Released();
    }
    void DoubleClick(wxPoint at)
    {
        Settle(600);
        MoveTo(at);
        mouse.MouseDblClick();
        Released();
    }
    // The simulator's last button event leaves the display only with its next event.
    void Released()
    {
        mouse.MouseMove(m_at);
        Settle(100);
    }
    void Shot(const std::string& name)
    {
        const char* out = std::getenv("TESS_TEST_OUTPUT");
        const std::string folder = out ? out : std::filesystem::temp_directory_path().string();
        // Not through wxExecute: its child-process handler would outlive this application. An
        // earlier test's wxExecute may have left its handler behind, which would take this
        // child's end with a torn-down application: the default handling comes back first.
        std::signal(SIGCHLD, SIG_DFL);
        EXPECT_EQ(0, std::system(("import -window root '" + folder + "/" + name + ".png'").c_str()));
    }

    CDrawDocument* doc = nullptr;
    CSplitFrame* frame = nullptr;
    CDrawView* view = nullptr;
    wxUIActionSimulator mouse;

private:
    wxPoint m_at;
};

} // namespace
