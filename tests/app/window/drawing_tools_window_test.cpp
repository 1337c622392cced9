// Drawing with the mouse in the program's own window: tools chosen from the Tools menu, shapes,
// handles and a polygon drawn with the simulated mouse, a text typed with the simulated
// keyboard, then undone, redone, saved and read back; the document compared at each step.
#include "support/application_run.h"

#include "drawing_window.h"

#include "app/child_frames.h"
#include "app/draw_document.h"
#include "document/draw_image.h"
#include "document/draw_poly.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/kit/kit_formats.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/paper/paper_chooser_host.h"
#include "document/undo_op.h"
#include "shapes/forme.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "resources/objects_ids.h"
#include "resources/tool_ids.h"
#include "resources/view_ids.h"
#include "text/text_buffer.h"
#include "view/core/mouse_tool.h"
#include "view/draw_canvas.h"
#include "ui/file_dialog/preview_file_dialog.h"
#include "view/draw_view.h"

#include <wx/evtloop.h>
#include <wx/generic/filectrlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace {

// The virtual keyboard has no key for "ê": one is given to it, as a French keyboard has.
void AddKeyFor(const char* keysym)
{
    RunCommand(std::string("xmodmap -e 'keycode 250 = ") + keysym + "'");
}

} // namespace

// Menus built from the string table take "&" as their mnemonic mark: a "_" would be shown as it
// stands in the menu bar.
void ExpectNoUnderscore(const wxMenu& menu)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        EXPECT_EQ(wxNOT_FOUND, item->GetItemLabel().Find('_')) << item->GetItemLabel();
        if (item->GetSubMenu())
            ExpectNoUnderscore(*item->GetSubMenu());
    }
}

// Within one menu, a letter shared by two items only moves between them: neither is chosen.
void ExpectDistinctMnemonics(const wxMenu& menu, const wxString& menuLabel)
{
    std::map<wxChar, wxString> letters;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabel().BeforeFirst('\t');
        if (const int amp = label.Find('&'); amp != wxNOT_FOUND && amp + 1 < static_cast<int>(label.length())) {
            const auto [at, added] = letters.emplace(wxTolower(label[amp + 1]), label);
            EXPECT_TRUE(added) << menuLabel << ": " << label << " and " << at->second;
        }
        if (item->GetSubMenu())
            ExpectDistinctMnemonics(*item->GetSubMenu(), label);
    }
}

TEST(DrawingTools, MenuLabelsShowNoMnemonicMarks)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    const wxMenuBar* bar = w.frame->GetMenuBar();
    std::map<wxChar, wxString> mnemonics;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const wxString label = bar->GetMenuLabel(i);
        EXPECT_EQ(wxNOT_FOUND, label.Find('_')) << label;
        ExpectNoUnderscore(*bar->GetMenu(i));
        ExpectDistinctMnemonics(*bar->GetMenu(i), label);
        // Alt with a letter shared by two menus opens one or the other in turn.
        const int amp = label.Find('&');
        ASSERT_NE(wxNOT_FOUND, amp) << label;
        const auto [at, added] = mnemonics.emplace(wxTolower(label[amp + 1]), label);
        EXPECT_TRUE(added) << label << " and " << at->second;
    }
}

TEST(DrawingTools, ShapesHandlesPolygonAndTextAreDrawnUndoneRedoneAndSaved)
{
    UserFolders user;
    MessageBoxCount messages;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    AddKeyFor("ecircumflex");
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    CDrawDoc& doc = w.Drawing();
    std::vector<std::vector<BYTE>> states;
    const auto keep = [&] { states.push_back(Bytes(doc)); };

    w.Menu(ID_TOOL_RECT);
    EXPECT_EQ(TOOL_RECT, g_nCurrentTool);
    w.Drag(CPoint(100, 100), CPoint(300, 220));
    ASSERT_EQ(1, doc.GetObjects().GetCount());
    CDrawObj* rect = w.Last();
    EXPECT_TRUE(rect->IsRect());
    EXPECT_GT(rect->GetFrameSize().cx, 150);
    EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);

    w.Menu(ID_TOOL_ELLIPSE);
    w.Drag(CPoint(400, 100), CPoint(600, 250));
    w.Menu(32914); // the five-pointed star
    w.Drag(CPoint(100, 400), CPoint(300, 600));
    ASSERT_EQ(3, doc.GetObjects().GetCount());
    ASSERT_TRUE(w.Last()->IsRect());
    EXPECT_EQ(7, static_cast<CDrawRect*>(w.Last())->GetShape()->GetShapeType());
    w.Shot("tools-1-shapes");

    // The rectangle moved by its middle, then grown by its bottom-right handle.
    const int rectId = rect->GetId();
    w.Click(CPoint(200, 160));
    ASSERT_TRUE(w.view->IsSelected(doc.FindObject(rectId)));
    const CPoint before = doc.FindObject(rectId)->GetFrame()[CDrawObj::TL];
    w.Drag(CPoint(200, 160), CPoint(260, 210));
    const CPoint after = doc.FindObject(rectId)->GetFrame()[CDrawObj::TL];
    EXPECT_GT(after.x, before.x + 30);
    EXPECT_GT(after.y, before.y + 20);
    keep(); // 0: moved
    const CPoint corner = doc.FindObject(rectId)->GetFrame()[CDrawObj::BR];
    const CSize grown = doc.FindObject(rectId)->GetFrameSize();
    w.Drag(corner, corner + CSize(80, 80), "tools-0-handle-drag");
    EXPECT_GT(doc.FindObject(rectId)->GetFrameSize().cx, grown.cx + 30);
    keep(); // 1: resized

    // A rounded rectangle and its adjust handle.
    w.Menu(ID_TOOL_ROUNDRECT);
    w.Drag(CPoint(400, 400), CPoint(650, 600));
    auto* rounded = static_cast<CDrawRect*>(w.Last());
    const int roundedId = rounded->GetId();
    keep(); // 2: rounded rectangle made
    const CPoint adjust = rounded->GetHandle(10);
    w.Drag(adjust, adjust - CSize(10, 10));
    EXPECT_NE(adjust, static_cast<CDrawRect*>(doc.FindObject(roundedId))->GetHandle(10));
    keep(); // 3: adjusted

    // A polygon of four points, the last one double-clicked.
    w.Menu(ID_TOOL_POLYGON);
    for (const CPoint& p : {CPoint(100, 700), CPoint(300, 680), CPoint(320, 880)})
        w.Click(p);
    w.MoveTo(CPoint(120, 900));
    w.mouse.MouseDblClick();
    Pump(150);
    auto* poly = dynamic_cast<CDrawPoly*>(w.Last());
    ASSERT_NE(nullptr, poly);
    EXPECT_EQ(4, poly->GetPointCount());
    EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);
    keep(); // 4: polygon

    // A text frame by a click, then typed into.
    w.Menu(ID_TOOL_TEXT);
    w.Click(CPoint(450, 750));
    auto* text = dynamic_cast<CDrawText*>(w.Last());
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->IsEditingContent());
    keep(); // 5: empty text
    w.mouse.Text("Bonne f");
    w.mouse.Char(0xEA); // ê
    w.mouse.Text("te");
    Pump(200);
    text = static_cast<CDrawText*>(w.Last());
    const std::string typed(reinterpret_cast<const char*>("Bonne f\xEAte"));
    std::string got;
    for (int i = 0; i < text->GetTextBuffer()->GetLength(); ++i)
        got += static_cast<char>(text->GetTextBuffer()->CharAt(i));
    EXPECT_EQ(typed, got);
    keep(); // 6: typed
    w.Shot("tools-2-all");
    w.mouse.Char(WXK_ESCAPE);
    Pump(100);

    // Five steps back, each the document it was; then two forward.
    const int back[] = {5, 4, 3, 2, 1};
    for (int expected : back) {
        w.Menu(ID_EDIT_UNDO);
        EXPECT_TRUE(Bytes(doc) == states[expected]) << "undo to state " << expected;
    }
    w.Menu(ID_EDIT_REDO);
    EXPECT_TRUE(Bytes(doc) == states[2]);
    w.Menu(ID_EDIT_REDO);
    EXPECT_TRUE(Bytes(doc) == states[3]);
    w.Shot("tools-3-undone");

    const std::string path = user.dir.File("dessin.tsl");
    ASSERT_TRUE(w.doc->OnSaveDocument(wxString::FromUTF8(path)));
    CDrawDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_TRUE(Bytes(reread) == states[3]);

    // A net over the upper half takes the rectangle and the ellipse, not the star.
    w.Drag(CPoint(50, 50), CPoint(760, 330), "tools-5-net");
    EXPECT_EQ(2, w.view->GetSelection().GetCount());
    EXPECT_TRUE(w.view->IsSelected(doc.FindObject(rectId)));
    EXPECT_EQ(nullptr, w.view->GetNetRect());
    EXPECT_EQ(0, messages.count);
}

// The objects of a drawing read from a file are where its edit history starts: moving one
// and undoing the move puts it back.
TEST(DrawingTools, AnObjectOfAnOpenedDrawingMovedComesBackOnUndo)
{
    UserFolders user;
    const std::string path = user.dir.File("lu.tsl");
    MessageBoxCount messages;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    {
        DrawingWindow first(run.App());
        ASSERT_TRUE(first.Ok());
        first.Menu(ID_TOOL_RECT);
        first.Drag(CPoint(100, 100), CPoint(300, 220));
        ASSERT_TRUE(first.doc->OnSaveDocument(wxString::FromUTF8(path)));
        ASSERT_TRUE(first.doc->DeleteAllViews());
        Pump(200);
    }
    DrawingWindow w(run.App(), path);
    ASSERT_TRUE(w.Ok()) << "messages " << messages.count;
    CDrawDoc& doc = w.Drawing();
    ASSERT_EQ(1, doc.GetObjects().GetCount());
    const std::vector<BYTE> read = Bytes(doc);

    w.Drag(CPoint(200, 160), CPoint(400, 360));
    ASSERT_FALSE(Bytes(doc) == read) << "the rectangle did not move";
    w.Menu(ID_EDIT_UNDO);
    EXPECT_TRUE(Bytes(doc) == read);
    EXPECT_EQ(0, messages.count);
}

TEST(DrawingTools, TheHistoryDialogGoesBackToTheEntryChosen)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    CDrawDoc& doc = w.Drawing();
    w.Menu(ID_TOOL_RECT);
    w.Drag(CPoint(100, 100), CPoint(300, 220));
    const std::vector<BYTE> first = Bytes(doc);
    w.Menu(ID_TOOL_ELLIPSE);
    w.Drag(CPoint(400, 300), CPoint(600, 450));
    w.Drag(CPoint(500, 375), CPoint(550, 420));
    ASSERT_EQ(5u, w.view->GetUndo().GetOps().size());

    // Once the dialog shows, its first entry is clicked, then OK; a dialog still open after
    // some seconds is cancelled so that a failure cannot hang the run.
    bool shown = false;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto* list = dynamic_cast<wxListBox*>(wxWindow::FindWindowById(IDC_UNDO_HISTORY_LIST));
        if (!list || !list->IsShownOnScreen())
            return;
        auto* dialog = wxDynamicCast(wxGetTopLevelParent(list), wxDialog);
        if (++ticks > 25 && dialog) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (shown)
            return;
        shown = true;
        EXPECT_EQ(5u, list->GetCount());
        EXPECT_EQ(4, list->GetSelection());
        EXPECT_EQ("Création", list->GetString(0).utf8_string());
        w.mouse.MouseMove(list->ClientToScreen(wxPoint(20, 8)));
        w.mouse.MouseClick();
        wxWindow* ok = dialog ? dialog->FindWindow(wxID_OK) : nullptr;
        ASSERT_NE(nullptr, ok);
        w.mouse.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2)));
        w.mouse.MouseClick();
        w.mouse.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2 + 1, ok->GetSize().y / 2)));
    });
    timer.Start(200);
    w.Menu(ID_EDIT_HISTORY);
    timer.Stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Bytes(doc) == first);
    EXPECT_EQ(w.view->GetUndo().GetOps().front().get(), w.view->GetUndo().GetCurrent());
    EXPECT_TRUE(w.view->GetUndo().CanRedo());
    w.doc->Modify(false); // closing asks nothing
}

namespace {

// Answers the picture-file dialog with a file, as the user picks it there.
class PictureFileAnswer : public wxModalDialogHook {
public:
    explicit PictureFileAnswer(std::string path) : m_path(std::move(path)) { Register(); }
    ~PictureFileAnswer() override { Unregister(); }
    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<CPreviewFileDialog*>(dialog);
        if (!files)
            return wxID_CANCEL;
        ++asked;
        files->GetFileCtrl()->SetPath(wxString::FromUTF8(m_path));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::string m_path;
};

} // namespace

TEST(DrawingTools, PictureFramesFromTheToolsMenuEmptyOrFromAFile)
{
    UserFolders user;
    CDibBitmap dib(300, 200, 24);
    dib.Fill(RGB(30, 160, 60), 255);
    const std::string photo = user.dir.File("photo.png");
    ASSERT_TRUE(dib.SaveToFile(photo, KIT_FORMAT_PNG, 0, 0));
    PictureFileAnswer answer(photo);
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());

    w.Menu(33365); // an empty frame
    w.Drag(CPoint(100, 100), CPoint(300, 250));
    auto* empty = dynamic_cast<CDrawImage*>(w.Last());
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(empty->HasPicture());
    EXPECT_TRUE(w.view->GetUndo().GetOps().empty());

    w.Menu(ID_TOOL_PICTURE);
    w.Click(CPoint(400, 400));
    EXPECT_EQ(1, answer.asked);
    auto* picture = dynamic_cast<CDrawImage*>(w.Last());
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(empty, picture);
    EXPECT_TRUE(picture->HasPicture());
    const CSize size = picture->GetFrameSize();
    EXPECT_EQ(size.cx * 2, size.cy * 3);
    ASSERT_EQ(1u, w.view->GetUndo().GetOps().size());
    w.Shot("tools-4-pictures");
    w.doc->Modify(false);
}

namespace {

// The paper chooser's answer: the built-in format turned to landscape.
class LandscapeDefaultChooser : public IPaperChooserHost {
public:
    bool RunPaperChooser(PaperChoice& choice) override
    {
        ++runs;
        choice.selectedId = 0;
        choice.orientation = 1;
        return true;
    }
    BOOL IsLandscape() override { return landscape; }
    void SetLandscape(BOOL l) override { landscape = l; }
    BOOL landscape = FALSE;
    int runs = 0;
};

} // namespace

TEST(DrawingTools, ThePaperCommandRecordsTheOrientationAndUndoTurnsItBack)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App());
    ASSERT_TRUE(w.Ok());
    LandscapeDefaultChooser chooser;
    IPaperChooserHost* previous = SetPaperChooserHost(&chooser);
    const CSize portrait = w.view->m_sizePage;

    w.Menu(ID_CHOOSE_PAPER);
    EXPECT_EQ(1, chooser.runs);
    EXPECT_TRUE(w.Drawing().m_bLandscape);
    Pump(200);
    EXPECT_EQ(CSize(portrait.cy, portrait.cx), w.view->m_sizePage);
    ASSERT_FALSE(w.view->GetUndo().GetOps().empty());
    EXPECT_EQ(UNDO_ORIENTATION, w.view->GetUndo().GetOps().front()->code);

    w.Menu(ID_EDIT_UNDO);
    EXPECT_FALSE(w.Drawing().m_bLandscape);
    EXPECT_EQ(portrait, w.view->m_sizePage);
    w.Menu(ID_EDIT_REDO);
    EXPECT_TRUE(w.Drawing().m_bLandscape);
    SetPaperChooserHost(previous);
    w.doc->Modify(false);
}
