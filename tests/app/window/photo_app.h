// The program with a drawing of one photo open and the photo selected, for the window tests
// of the picture commands.
#pragma once

#include "support/application_run.h"
#include "dialog_script.h"
#include "support/photo_drawing.h"

#include "app/draw_document.h"
#include "view/draw_view.h"

// The program with a drawing of one photo, the photo selected.
class PhotoSelected {
public:
    explicit PhotoSelected(const std::string& drawing) : m_run({"-nosplash", drawing}) {}
    bool Start()
    {
        if (!m_run.Started() || m_run.App().GetOpenDocuments().empty())
            return false;
        doc = m_run.App().GetOpenDocuments().at(0);
        view = dynamic_cast<CDrawView*>(doc->GetFirstView());
        if (!view || !PumpUntil([&] { return view->GetCanvas()->IsShownOnScreen(); }))
            return false;
        PumpUntil([] { return false; }, 300);
        image = static_cast<CDrawImage*>(doc->Doc().GetObjects().GetHead());
        frame = dynamic_cast<wxFrame*>(view->GetFrame());
        ClickOnDrawing(view, POINT{220, 180});
        return frame && PumpUntil([&] { return view->IsSelected(image); });
    }
    // Runs the command while the script drives the dialog it opens from inside its modal loop.
    bool Run(int command, DialogScript& script)
    {
        script.Start();
        RunMenuCommand(frame, command);
        return RunUntil([&] { return script.Done(); }, 40000) && !script.TimedOut();
    }

    CDrawDocument* doc = nullptr;
    CDrawView* view = nullptr;
    CDrawImage* image = nullptr;
    wxFrame* frame = nullptr;

private:
    ApplicationRun m_run;
};

