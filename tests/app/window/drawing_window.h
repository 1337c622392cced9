// The program's drawing window driven as a user drives it, for the window tests: a new or
// opened drawing at 100 % (or as it opens), its menus, the simulated mouse in document units,
// screenshots.
#pragma once

#include "support/ui_driver.h"

#include "app/child_frames.h"
#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "resources/command_ids.h"
#include "resources/tool_ids.h"
#include "resources/view_ids.h"
#include "view/core/mouse_tool.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "view/edit_menus.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>

namespace {

using ui::Pump;
using ui::PumpUntil;

// A tool of the test machine, run to its end. Not through wxExecute: its child-process handler
// would outlive the application of this test and take the next test's child processes.
inline void RunCommand(const std::string& command)
{
    EXPECT_EQ(0, std::system(command.c_str())) << command;
}

// Counts the message boxes, answering each with its first button, unshown.
class MessageBoxCount : public wxModalDialogHook {
public:
    MessageBoxCount() { Register(); }
    ~MessageBoxCount() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        count += dynamic_cast<wxMessageDialog*>(dialog) != nullptr;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// The drawing as the file holds it.
inline std::vector<BYTE> Bytes(CDrawDoc& doc)
{
    CMemFile buffer(1024);
    CArchive ar(&buffer, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = static_cast<IDrawObjDocument*>(&doc);
    doc.Serialize(ar);
    ar.Close();
    return buffer.GetBytes();
}

class DrawingWindow {
public:
    enum class Zoom { Actual, AsOpened };

    // A new drawing, or the drawing of the file given; at 100 % unless asked to stay as it opens.
    explicit DrawingWindow(CMainApp& app, const std::string& path = {}, Zoom zoom = Zoom::Actual)
    {
        app.GetMainFrame()->SetSize(1240, 1000);
        doc = path.empty() ? app.NewDrawing() : dynamic_cast<CDrawDocument*>(app.OpenDocumentFile(path));
        if (!doc)
            return;
        frame = dynamic_cast<CSplitFrame*>(doc->GetFirstView()->GetFrame());
        view = dynamic_cast<CDrawView*>(doc->GetFirstView());
        if (!view)
            return;
        PumpUntil([this] { return view->GetCanvas()->GetClientSize().x > 400; });
        Pump(300);
        if (zoom == Zoom::AsOpened)
            return;
        Menu(ID_ZOOM_ACTUAL);
        // The layout settles once the frame has its final size.
        CPoint offset(-1, -1);
        PumpUntil([&] {
            const bool same = offset == view->m_ptPageOffset;
            offset = view->m_ptPageOffset;
            Pump(100);
            return same;
        });
    }
    bool Ok() const { return doc && frame && view; }

    // A command chosen from the drawing frame's menus.
    void Menu(int id)
    {
        const int wxId = id == ID_EDIT_UNDO ? wxID_UNDO : id == ID_EDIT_REDO ? wxID_REDO : WxViewCommand(id);
        ASSERT_NE(frame->GetMenuBar()->FindItem(wxId), nullptr) << id;
        wxCommandEvent event(wxEVT_MENU, wxId);
        frame->GetEventHandler()->ProcessEvent(event);
        Pump(50);
    }
    wxPoint Screen(POINT doc) const
    {
        view->DocToClientPoint(doc, FALSE);
        return view->GetCanvas()->ClientToScreen(wxPoint(doc.x, doc.y));
    }
    void MoveTo(POINT p)
    {
        m_at = Screen(p);
        mouse.MouseMove(m_at);
        Pump(60);
    }
    void Drag(POINT from, POINT to, const char* midShot = nullptr)
    {
        // Far enough in time from the last click that this press is no double click.
        Pump(600);
        MoveTo(from);
        mouse.MouseDown();
        Pump(60);
        MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        MoveTo(to);
        if (midShot) {
            Pump(200);
            Shot(midShot);
        }
        mouse.MouseUp();
        Released();
    }
    void Click(POINT p)
    {
        MoveTo(p);
        mouse.MouseClick();
        Released();
    }
    // The release has reached the view (a line or polygon keeps no capture between presses).
    void Released()
    {
        if (g_nCurrentTool == TOOL_POLYGON || g_nCurrentTool == TOOL_LINE) {
            Pump(100); // a line or polygon keeps the mouse between its presses
            return;
        }
        // The simulator's last button event leaves the display only with its next event.
        mouse.MouseMove(m_at);
        EXPECT_TRUE(PumpUntil([this] { return !view->HasCapture(); }));
        Pump(60);
    }
    CDrawDoc& Drawing() { return doc->Doc(); }
    CDrawObj* Last() { return Drawing().GetObjects().IsEmpty() ? nullptr : Drawing().GetObjects().GetTail(); }
    size_t Count() { return Drawing().GetObjects().GetCount(); }
    // Pumps nothing, unlike ui::Screenshot: dialog scripts take it from inside their timer ticks.
    void Shot(const std::string& name)
    {
        const char* out = std::getenv("TESS_TEST_OUTPUT");
        const std::string folder = out ? out : std::filesystem::temp_directory_path().string();
        RunCommand("import -window root '" + folder + "/" + name + ".png'");
    }

    CDrawDocument* doc = nullptr;
    CSplitFrame* frame = nullptr;
    CDrawView* view = nullptr;
    wxUIActionSimulator mouse;

private:
    wxPoint m_at;
};

} // namespace
