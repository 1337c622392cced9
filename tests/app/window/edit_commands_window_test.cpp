// The edit, page and object commands in the program's own window, by simulated keys, menus and
// mouse: an object copied into a second drawing, a picture another program put on the
// clipboard, drawing on page 2 of a folded card, three objects aligned, an object turned
// through the rotation dialog (and left as it was when the dialog is cancelled), a context
// menu, dropped pictures and the spacing dialog.
#include "support/application_run.h"

#include "dialog_script.h"
#include "drawing_window.h"

#include "document/draw_image.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/edit_ids.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A rectangle drawn with the rectangle tool between two document points.
CDrawObj* DrawBox(DrawingWindow& w, POINT from, POINT to)
{
    w.Menu(ID_TOOL_RECT);
    w.Drag(from, to);
    return w.Last();
}

CPoint TopLeft(const CDrawObj* obj) { return obj->GetFrame()[CDrawObj::TL]; }

// A key with modifiers pressed on the drawing's canvas, as the user types it.
void PressKey(DrawingWindow& w, int key, int modifiers = wxMOD_NONE)
{
    w.view->GetCanvas()->SetFocus();
    Pump(50);
    w.mouse.Char(key, modifiers);
    Pump(150);
}

// The program started with one new drawing at 100 %; message boxes are counted and answered
// unless a test drives dialogs itself.
class EditWindow : public ::testing::Test {
protected:
    explicit EditWindow(bool countMessages = true)
    {
        if (countMessages)
            messages = std::make_unique<MessageBoxCount>();
        run = std::make_unique<ApplicationRun>(std::vector<std::string>{"-nosplash"});
        if (run->Started())
            w = std::make_unique<DrawingWindow>(run->App());
    }
    ~EditWindow() override
    {
        w.reset();
        run.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(run->Started());
        ASSERT_TRUE(w && w->Ok());
    }
    int MessageCount() const { return messages ? messages->count : 0; }

    UserFolders user;
    std::unique_ptr<MessageBoxCount> messages;
    std::unique_ptr<ApplicationRun> run;
    std::unique_ptr<DrawingWindow> w;
};

// The rotation dialog is driven by a script, which also answers the message boxes.
class RotationWindow : public EditWindow {
protected:
    RotationWindow() : EditWindow(false) {}
};

} // namespace

TEST_F(EditWindow, AnObjectCopiedWithTheKeysPastesIntoASecondDrawing)
{
    DrawingWindow& first = *w;
    CDrawObj* box = DrawBox(first, CPoint(150, 150), CPoint(350, 300));
    ASSERT_TRUE(first.view->IsSelected(box));
    const CPoint at = TopLeft(box);
    PressKey(first, 'C', wxMOD_CONTROL);

    DrawingWindow second(run->App());
    ASSERT_TRUE(second.Ok());
    ASSERT_NE(first.doc, second.doc);
    EXPECT_TRUE(second.Drawing().GetObjects().IsEmpty());
    PressKey(second, 'V', wxMOD_CONTROL);
    ASSERT_EQ(1, second.Drawing().GetObjects().GetCount());
    const CDrawObj* pasted = second.Last();
    EXPECT_TRUE(pasted->IsRect());
    EXPECT_EQ(at, TopLeft(pasted));
    EXPECT_EQ(box->GetFrameSize(), pasted->GetFrameSize());
    EXPECT_TRUE(second.view->IsSelected(const_cast<CDrawObj*>(pasted)));

    // The copy also went out as a picture and as the program's own objects, in one entry.
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("Quillane")));
    wxTheClipboard->Close();

    // The Delete key takes it away again.
    second.Shot("edit-0-pasted");
    PressKey(second, WXK_DELETE);
    EXPECT_TRUE(second.Drawing().GetObjects().IsEmpty());
    EXPECT_EQ(0, MessageCount());
}

TEST_F(EditWindow, APicturePutOnTheClipboardPastesAsAPictureObject)
{
    DrawingWindow& w = *this->w;
    wxImage image(120, 60);
    image.SetRGB(wxRect(0, 0, 120, 60), 0, 128, 255);
    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image))));
    wxTheClipboard->Close();
    Pump(100);
    w.Menu(ID_EDIT_PASTE);
    ASSERT_EQ(1, w.Drawing().GetObjects().GetCount());
    ASSERT_TRUE(w.Last()->IsImage());
    const auto* picture = static_cast<const CDrawImage*>(w.Last());
    EXPECT_TRUE(picture->HasPicture());
    const CSize size = picture->GetFrameSize();
    EXPECT_NEAR(2.0, static_cast<double>(size.cx) / size.cy, 0.05);
    EXPECT_EQ(0, MessageCount());
    w.Shot("edit-1-picture-pasted");
}

TEST_F(EditWindow, Page2OfAFoldedCardIsReachedAndDrawnOn)
{
    DrawingWindow& w = *this->w;
    w.view->SetPaper(1005, 1); // a card folded once, printed on both sides: three pages
    ASSERT_EQ(3, w.Drawing().GetPaper().GetPageCount());
    Pump(100);
    // The Page menu offers the card's pages and no more.
    wxMenuItem* page3 = w.frame->GetMenuBar()->FindItem(WxCommand(ID_PAGE_3));
    wxMenuItem* page4 = w.frame->GetMenuBar()->FindItem(WxCommand(ID_PAGE_4));
    ASSERT_NE(nullptr, page3);
    ASSERT_NE(nullptr, page4);
    w.frame->GetMenuBar()->UpdateMenus();
    EXPECT_TRUE(page3->IsEnabled());
    EXPECT_FALSE(page4->IsEnabled());

    PressKey(w, '2', wxMOD_CONTROL);
    EXPECT_EQ(1, w.view->m_nCurrentPage);
    Pump(200);
    CDrawObj* box = DrawBox(w, CPoint(100, 100), CPoint(300, 250));
    EXPECT_EQ(1, box->GetPage());
    w.Shot("edit-2-page-2");
    w.Menu(ID_PAGE_3);
    EXPECT_EQ(2, w.view->m_nCurrentPage);
    w.Menu(ID_PAGE_1);
    EXPECT_EQ(0, w.view->m_nCurrentPage);
}

TEST_F(EditWindow, ThreeObjectsAlignLeftOnTheFirst)
{
    DrawingWindow& w = *this->w;
    CDrawObj* a = DrawBox(w, CPoint(120, 100), CPoint(250, 180));
    CDrawObj* b = DrawBox(w, CPoint(300, 250), CPoint(450, 330));
    CDrawObj* c = DrawBox(w, CPoint(200, 400), CPoint(380, 500));
    PressKey(w, 'A', wxMOD_CONTROL);
    ASSERT_EQ(3, w.view->GetSelection().GetCount());
    // The last box drawn was selected already: it comes first and the others align on it.
    ASSERT_EQ(c, w.view->GetSelection().GetHead());
    std::swap(a, c);
    const CRect ref = a->GetBoundingRect();
    const CSize bSize = b->GetFrameSize(), cSize = c->GetFrameSize();
    const int bTop = b->GetBoundingRect().top;
    w.Menu(ID_ALIGN_LEFT);
    EXPECT_EQ(ref, a->GetBoundingRect());
    EXPECT_EQ(ref.left, b->GetBoundingRect().left);
    EXPECT_EQ(ref.left, c->GetBoundingRect().left);
    EXPECT_EQ(bTop, b->GetBoundingRect().top);
    EXPECT_EQ(bSize, b->GetFrameSize());
    EXPECT_EQ(cSize, c->GetFrameSize());
    w.Shot("edit-3-aligned");
    // The arrow keys then move all three together.
    PressKey(w, WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_EQ(ref.left + 5, c->GetBoundingRect().left);
}

TEST_F(RotationWindow, TheRotationDialogTurnsByItsAngleAndCancelLeavesIt)
{
    DrawingWindow& w = *this->w;
    CDrawObj* box = DrawBox(w, CPoint(200, 200), CPoint(400, 300));
    ASSERT_TRUE(w.view->IsSelected(box));
    const int boxId = box->GetId();

    // The slider is moved by its keys to 30 degrees, then OK. The script answers message boxes
    // itself (a counter of message boxes would answer the rotation dialog too).
    DialogScript script;
    script.Then("305", [&](wxDialog& d) {
        auto* slider = dynamic_cast<wxSlider*>(d.FindWindow(IDC_ROTATION_SLIDER));
        if (!slider)
            return false;
        Click(slider, wxPoint(4, slider->GetClientSize().y / 2));
        wxUIActionSimulator keys;
        keys.Char(WXK_HOME);
        for (int i = 0; i < 30; ++i)
            keys.Char(WXK_RIGHT);
        return true;
    });
    script.Then("305", [&](wxDialog& d) {
        auto* slider = dynamic_cast<wxSlider*>(d.FindWindow(IDC_ROTATION_SLIDER));
        if (slider->GetValue() != 30)
            return false;
        w.Shot("edit-4-rotation-dialog");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Start(15000);
    w.Menu(ID_ROTATE_DIALOG);
    ASSERT_TRUE(PumpUntil([&] { return script.Done(); }, 15000));
    ASSERT_FALSE(script.TimedOut());
    Pump(100);
    box = w.Drawing().FindObject(boxId);
    ASSERT_NE(nullptr, box);
    EXPECT_NEAR(30.0, box->GetAngle() * 57.29577951308232, 0.01);
    w.Shot("edit-5-turned");

    // Cancel after moving the slider leaves the angle and records nothing.
    const double angle = box->GetAngle();
    std::string undoBefore;
    w.view->GetUndo().GetUndoText(undoBefore);
    // The dialog opens on the whole degrees below the angle (30 degrees in radians falls just
    // short of 30).
    int shown = -1;
    DialogScript cancel;
    cancel.Then("305", [&](wxDialog& d) {
        auto* slider = dynamic_cast<wxSlider*>(d.FindWindow(IDC_ROTATION_SLIDER));
        if (!slider)
            return false;
        shown = slider->GetValue();
        Click(slider, wxPoint(4, slider->GetClientSize().y / 2));
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        return true;
    });
    cancel.Then("305", [&](wxDialog& d) {
        if (dynamic_cast<wxSlider*>(d.FindWindow(IDC_ROTATION_SLIDER))->GetValue() == shown)
            return false;
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    cancel.Start(15000);
    w.Menu(ID_ROTATE_DIALOG);
    ASSERT_TRUE(PumpUntil([&] { return cancel.Done(); }, 15000));
    ASSERT_FALSE(cancel.TimedOut());
    Pump(100);
    EXPECT_EQ(29, shown);
    EXPECT_EQ(angle, w.Drawing().FindObject(boxId)->GetAngle());
    std::string undoAfter;
    w.view->GetUndo().GetUndoText(undoAfter);
    EXPECT_EQ(undoBefore, undoAfter);
    // Closed without the question to save, which no script would answer any more.
    w.doc->Modify(false);
    w.Drawing().SetModifiedFlag(FALSE);
}

TEST_F(EditWindow, TheContextMenuOfAShapeShowsItsTitleAndItsCommandsRun)
{
    DrawingWindow& w = *this->w;
    CDrawObj* a = DrawBox(w, CPoint(150, 150), CPoint(300, 260));
    DrawBox(w, CPoint(400, 150), CPoint(550, 260));
    const int aId = a->GetId();
    wxString title;
    std::vector<int> items;
    w.frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        if (e.GetMenu() && e.IsPopup()) {
            title = e.GetMenu()->GetTitle();
            for (const wxMenuItem* item : e.GetMenu()->GetMenuItems())
                items.push_back(item->GetId());
        }
        e.Skip();
    });
    // A menu that stays open is closed again; the toolkit under the virtual display may not
    // show it at all without a window manager's grab.
    wxTimer close;
    close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
        sim.MouseMove(w.Screen(CPoint(700, 700)));
    });
    close.StartOnce(1500);
    Pump(600);
    w.MoveTo(CPoint(220, 200));
    w.mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    w.mouse.MouseMove(w.Screen(CPoint(222, 202)));
    ASSERT_TRUE(PumpUntil([&] { return !title.empty(); }, 5000));
    EXPECT_EQ(wxString::FromUTF8(Cp1252ToUtf8(LoadResString(IDS_CONTEXT_SHAPE_TITLE))), title);
    // The click chose the object under it.
    ASSERT_EQ(1, w.view->GetSelection().GetCount());
    EXPECT_EQ(aId, w.view->GetSelection().GetHead()->GetId());
    ASSERT_FALSE(items.empty());
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), wxID_CUT));
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), WxCommand(ID_ROTATE_DIALOG)));
    // Its first command, as the menu sends it, cuts the object.
    Pump(1600);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    w.frame->GetEventHandler()->ProcessEvent(cut);
    Pump(100);
    EXPECT_EQ(nullptr, w.Drawing().FindObject(aId));
    EXPECT_EQ(1, w.Drawing().GetObjects().GetCount());
}

TEST_F(EditWindow, DroppedPicturesArePlacedInCascade)
{
    DrawingWindow& w = *this->w;
    TempFolder folder;
    const std::string a = WriteSolidPng(folder, "a.png", 80, 40, RGB(0, 160, 0));
    const std::string b = WriteSolidPng(folder, "b.png", 80, 40, RGB(160, 0, 160));
    // As the canvas's drop target hands them over.
    wxArrayString names;
    names.Add(wxString::FromUTF8(a));
    names.Add(wxString::FromUTF8(b));
    ASSERT_TRUE(w.view->GetCanvas()->DropFiles(names));
    Pump(100);
    ASSERT_EQ(2, w.Drawing().GetObjects().GetCount());
    const CPoint first = TopLeft(w.Drawing().GetObjects().GetHead());
    EXPECT_EQ(first + CSize(15, 15), TopLeft(w.Drawing().GetObjects().GetTail()));
    EXPECT_TRUE(w.Drawing().GetObjects().GetTail()->IsImage());
    w.Shot("edit-7-dropped");
}

TEST_F(RotationWindow, TheSpacingDialogRefusesAValueOutOfRange)
{
    DrawingWindow& w = *this->w;
    w.Menu(ID_TOOL_TEXT);
    w.Click(CPoint(200, 200));
    w.mouse.Text("Bonjour");
    Pump(150);
    w.mouse.Char(WXK_ESCAPE);
    Pump(100);
    ASSERT_TRUE(w.Last()->IsText());
    auto* text = static_cast<CDrawText*>(w.Last());
    w.view->Select(text);
    DialogScript script;
    script.Then("215", [&](wxDialog& d) {
        TypeInto(d.FindWindow(IDC_PERCENT_VALUE), "19");
        return true;
    });
    script.Then("215", [&](wxDialog& d) {
        if (!dynamic_cast<wxRadioButton*>(d.FindWindow(IDC_PERCENT_FREE))->GetValue())
            return false;
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Then("215", [&](wxDialog& d) {
        if (script.messages.empty())
            return false;
        Click(d.FindWindow(IDC_PERCENT_150));
        return true;
    });
    script.Then("215", [&](wxDialog& d) {
        if (dynamic_cast<wxTextCtrl*>(d.FindWindow(IDC_PERCENT_VALUE))->GetValue() != "150")
            return false;
        w.Shot("edit-8-spacing-dialog");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Start(20000);
    w.Menu(ID_TEXT_LINE_SPACING);
    ASSERT_TRUE(PumpUntil([&] { return script.Done(); }, 20000));
    ASSERT_FALSE(script.TimedOut());
    Pump(100);
    EXPECT_EQ(1u, script.messages.size());
    EXPECT_EQ(150, static_cast<CDrawText*>(w.Last())->GetLineSpacing());
    w.doc->Modify(false);
    w.Drawing().SetModifiedFlag(FALSE);
}
