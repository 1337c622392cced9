// The mouse tools on a view model without a window: presses, moves and releases in window
// pixels, and the objects, selection and records they leave.
#include "view_fixtures.h"

#include "document/draw_image.h"
#include "document/draw_poly.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "text/text_buffer.h"
#include "view/core/mouse_tool.h"
#include "view/core/tool_commands.h"
#include "view/core/tool_dialogs.h"
#include "view/core/typed_char.h"
#include "support/picture_files.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "view/core/view_settings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Settings source for the scenes: default settings with the magnets switched off.
CViewSettings NoMagnets()
{
    CViewSettings s;
    s.magnetique = FALSE;
    return s;
}

// A drawing of two A4 pages with one box, shown at 100 % in an active view; no magnetism, so
// that drags land where the pointer goes.
struct Scene {
    Scene()
    {
        // Installed before the view's first update and activation, so that both already run with
        // the magnets off.
        SetViewSettingsSource(NoMagnets, nullptr);
        MakeA4Pages(doc.GetPaper(), 2);
        box = AddBox(doc, CRect(100, 100, 300, 200), 0);
        view.m_nZoomMode = ZOOM_ACTUAL;
        view.OnInitialUpdate();
        view.OnActivateView(TRUE);
        // The current tool is a global and may be left over from another test, so each scene
        // starts on the select tool.
        g_nCurrentTool = TOOL_SELECT;
    }
    ~Scene()
    {
        // Deactivating comes first, while the view and the document still exist; the members are
        // destroyed only after this body.
        view.OnActivateView(FALSE);
        SetViewSettingsSource(nullptr, nullptr);
    }

    // Turns a document position into window pixels. The mouse helpers below expect pixels, while
    // frames and points of objects are compared in document units.
    CPoint Px(int x, int y) const
    {
        POINT p{x, y};
        view.DocToClientPoint(p, FALSE);
        return CPoint(p);
    }
    void Down(CPoint p, UINT flags = 0) { view.OnLButtonDown(flags | MK_LBUTTON, p); }
    void Move(CPoint p, UINT flags = 0) { view.OnToolMouseMove(flags | MK_LBUTTON, p); }
    // Unlike Down and Move this does not add MK_LBUTTON: at a release the button is no longer
    // held.
    void Up(CPoint p, UINT flags = 0) { view.OnLButtonUp(flags, p); }
    // Goes through the halfway point, so the tool sees two moves and has to work from the start of
    // the drag or from its last position, not from a single jump.
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        Down(from, flags);
        Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), flags);
        Move(to, flags);
        Up(to, flags);
    }
    // Leaves out the baseline records, so the expected lists name only what the user's actions
    // recorded.
    std::vector<int> Codes()
    {
        std::vector<int> codes;
        for (const auto& op : view.GetUndo().GetOps())
            if (op->code != UNDO_BASELINE)
                codes.push_back(op->code);
        return codes;
    }
    // New objects go to the tail of the list, so this is the one made most recently.
    CDrawObj* Last() { return doc.GetObjects().GetTail(); }

    // Must stay declared before the view, which holds its address: members are destroyed in
    // reverse order, so the view goes first.
    CDrawDoc doc;
    TestView view{&doc, CSize(1200, 1300)};
    // Owned by the document. An undo or redo can replace objects, so tests that use them look the
    // object up again by its id.
    CDrawRect* box;
};

// Each test gets a fresh scene, because the fixture object is built anew for every TEST_F.
class MouseTools : public ::testing::Test, public Scene {};

} // namespace

TEST(ToolRegistry, EveryKindHasOneToolInTheOrderTheyAreMade)
{
    // The leading :: selects the registry function; the bare name would also find the fixture
    // class of the same name in the unnamed namespace.
    const auto& tools = ::MouseTools();
    ASSERT_EQ(89u, tools.size());
    std::set<int> kinds;
    for (const auto& t : tools)
        EXPECT_TRUE(kinds.insert(t->m_nKind).second) << t->m_nKind;
    EXPECT_EQ(1, tools[0]->m_nKind);
    EXPECT_EQ(2, tools[1]->m_nKind);
    EXPECT_EQ(3, tools[2]->m_nKind);
    // Position and kind are different numbers: place 7 holds kind 16 and place 77 holds kind 8.
    // Code that has a kind must go through FindTool and not index the list.
    EXPECT_EQ(16, tools[7]->m_nKind);
    EXPECT_EQ(8, tools[77]->m_nKind);
    EXPECT_EQ(87, tools[87]->m_nKind);
    EXPECT_EQ(91, tools[88]->m_nKind);
    for (int none : {0, 88, 89, 92})
        EXPECT_EQ(nullptr, CMouseTool::FindTool(none)) << none;
    // The casts check the class behind a kind; a tool of another class would give null.
    EXPECT_NE(nullptr, dynamic_cast<CPictureTool*>(CMouseTool::FindTool(11)));
    EXPECT_NE(nullptr, dynamic_cast<CTextTool*>(CMouseTool::FindTool(46)));
    EXPECT_EQ("COIL", ToolPaletteKeyword(67));
    EXPECT_EQ("ROUNDRECT", ToolPaletteKeyword(4));
    EXPECT_EQ("MYPICTUREHERE", ToolPaletteKeyword(91));
    EXPECT_EQ("", ToolPaletteKeyword(5));
    EXPECT_EQ("", ToolPaletteKeyword(88));
}

TEST(ToolCommands, TheCommandTableChoosesEveryKindWithACommand)
{
    // A set, so the loop below checks that each kind from 1 to 91 occurs in the table. That range
    // takes in 88 and 89, for which the registry has no tool: a command may name a kind that
    // FindTool answers with null.
    std::set<int> kinds;
    for (const ToolCommand& row : ToolCommands())
        kinds.insert(row.kind);
    // Every kind has one command, the library tools (12 to 15) included: they are chosen from
    // the Tools menu as the others are.
    for (int kind = 1; kind <= 91; ++kind)
        EXPECT_EQ(1u, kinds.count(kind)) << kind;
    for (int kind = 12; kind <= 15; ++kind) {
        // The four commands are consecutive: kind 13, for example, belongs to 33560 + 13 - 12 =
        // 33561.
        EXPECT_EQ(kind, FindToolCommand(33560 + kind - 12)->kind);
        EXPECT_TRUE(FindToolCommand(33560 + kind - 12)->refreshesPalette);
    }
    EXPECT_EQ(27, FindToolCommand(32929)->kind);
    EXPECT_EQ(42, FindToolCommand(32951)->kind);
    EXPECT_EQ(85, FindToolCommand(33332)->kind);
    EXPECT_FALSE(FindToolCommand(32914)->refreshesPalette);
    EXPECT_TRUE(FindToolCommand(33139)->refreshesPalette);
    EXPECT_EQ(nullptr, FindToolCommand(32858));
}

TEST_F(MouseTools, ARectangleClickOrThinDragGetsTheDefaultSizeAndOnlyACreationRecord)
{
    struct Case {
        // In window pixels. The second case is 40 high but only 4 wide: one thin side is enough to
        // get the default size.
        CSize drag;
        // The size expected in document units; -1 means it is worked out from the release point.
        CSize size;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {CSize(0, 0), CSize(100, 50), {UNDO_CREATE}},
        {CSize(4, 40), CSize(100, 50), {UNDO_CREATE}},
        {CSize(150, 80), CSize(-1, -1), {UNDO_CREATE, UNDO_SIZE}},
    };
    for (const Case& c : cases) {
        // A scene per case gives an empty record list and an object list holding only the box. Its
        // constructor selects the select tool, so the rectangle tool has to be chosen after it.
        Scene fresh;
        g_nCurrentTool = TOOL_RECT;
        const CPoint from = fresh.Px(400, 500);
        // A plain click: no move message comes between press and release.
        if (c.drag == CSize(0, 0)) {
            fresh.Down(from);
            fresh.Up(from);
        } else {
            fresh.Drag(from, from + c.drag);
        }
        CDrawObj* made = fresh.Last();
        ASSERT_NE(fresh.box, made);
        EXPECT_TRUE(made->IsRect());
        // The press point is the top left corner also when the size is the default one.
        EXPECT_EQ(CPoint(400, 500), made->GetFrame()[CDrawObj::TL]);
        CSize expected = c.size;
        if (expected.cx < 0) {
            // The release pixel is converted back to document units, so the expected size goes
            // through the same rounding as the tool and holds at any scale.
            CPoint end = from + c.drag;
            POINT doc = end;
            fresh.view.ClientToDocPoint(doc, FALSE);
            expected = CSize(doc.x - 400, doc.y - 500);
        }
        EXPECT_EQ(expected, made->GetFrameSize());
        EXPECT_EQ(c.codes, fresh.Codes());
        // A creation tool serves for one object: the select tool comes back, the new object is
        // selected and the mouse is released.
        EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);
        EXPECT_TRUE(fresh.view.IsSelected(made));
        EXPECT_FALSE(fresh.view.HasCapture());
    }
}

TEST_F(MouseTools, MovingThenUndoingTwiceDeletesAndRedoBringsItBack)
{
    g_nCurrentTool = TOOL_ELLIPSE;
    Drag(Px(400, 500), Px(600, 600));
    CDrawObj* ellipse = Last();
    // The object is deleted and made again below, so only its id stays usable; the pointer must
    // not be used after the undos.
    const int id = ellipse->GetId();
    const CSize size = ellipse->GetFrameSize();
    // The pointer travels by (50, 30), which takes the corner from (400, 500) to (450, 530).
    Drag(Px(500, 550), Px(550, 580)); // the select tool moves it
    ASSERT_EQ(CPoint(450, 530), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    EXPECT_EQ((std::vector<int>{UNDO_CREATE, UNDO_SIZE, UNDO_MOVE}), Codes());

    EXPECT_TRUE(view.Undo());
    EXPECT_EQ(CPoint(400, 500), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    // Taking back the size record leaves the drawn size in place; it is the third undo that
    // removes the object.
    EXPECT_TRUE(view.Undo());
    EXPECT_EQ(size, doc.FindObject(id)->GetFrameSize());
    EXPECT_TRUE(view.Undo());
    EXPECT_EQ(nullptr, doc.FindObject(id));
    // Three redos answer the three undos: creation, size and move, after which the object is
    // selected again.
    EXPECT_TRUE(view.Redo());
    EXPECT_TRUE(view.Redo());
    EXPECT_TRUE(view.Redo());
    ASSERT_NE(nullptr, doc.FindObject(id));
    EXPECT_EQ(CPoint(450, 530), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    EXPECT_EQ(size, doc.FindObject(id)->GetFrameSize());
    EXPECT_TRUE(view.IsSelected(doc.FindObject(id)));
    EXPECT_TRUE(view.GetUndo().IsEnabled());
}

TEST_F(MouseTools, ACornerHandleResizesInProportionOrFreelyWithCtrlAndIsRecordedAsASize)
{
    view.Select(box);
    // The pointer asks for 60 more on 200 across, which is 30 %, and 60 more on 100 down, which is
    // 60 %. The width decides, so the height becomes 130 and the corner lands at 230 instead of
    // 260.
    Drag(Px(300, 200), Px(360, 260));
    EXPECT_EQ(CPoint(100, 100), box->GetFrame()[CDrawObj::TL]);
    EXPECT_EQ(CPoint(360, 230), box->GetFrame()[CDrawObj::BR]); // 200 x 100 grown by 30 %
    // Starts at y = 230, where the first drag really left the handle. With Ctrl the corner follows
    // the pointer on both axes.
    Drag(Px(360, 230), Px(400, 300), MK_CONTROL);
    EXPECT_EQ(CPoint(400, 300), box->GetFrame()[CDrawObj::BR]);
    EXPECT_EQ(std::vector<int>{UNDO_SIZE}, Codes()); // one object, one kind: merged
    EXPECT_FALSE(box->IsDragOutline());
}

TEST_F(MouseTools, TheNetSelectsWhatItTouchesAndShiftAddsToTheSelection)
{
    CDrawRect* second = AddBox(doc, CRect(500, 500, 600, 600), 0);
    // Selected beforehand, to show that a press on empty paper clears the selection at once,
    // before any net is drawn.
    view.Select(second);
    Down(Px(50, 50));
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    Move(Px(150, 150));
    ASSERT_NE(nullptr, view.GetNetRect());
    // The net is kept in window pixels, not in document units.
    EXPECT_EQ(CRect(Px(50, 50), Px(150, 150)), *view.GetNetRect());
    Up(Px(150, 150));
    EXPECT_EQ(nullptr, view.GetNetRect());
    EXPECT_TRUE(view.IsSelected(box));
    EXPECT_FALSE(view.IsSelected(second));

    // The net ends at 550 while the second box runs to 600: touching is enough, an object need not
    // lie wholly inside. The same holds for the first box above.
    Down(Px(450, 450), MK_SHIFT);
    Move(Px(550, 550), MK_SHIFT);
    Up(Px(550, 550), MK_SHIFT);
    EXPECT_TRUE(view.IsSelected(box));
    EXPECT_TRUE(view.IsSelected(second));
}

TEST_F(MouseTools, APolygonEndsOnItsFirstPointAndALineOnItsSecondPress)
{
    g_nCurrentTool = TOOL_POLYGON;
    const CPoint pts[] = {Px(400, 400), Px(600, 420), Px(620, 600), Px(420, 640)};
    // Each click adds one point, and the tool stays current until the polygon is ended.
    for (const CPoint& p : pts) {
        Down(p);
        Move(p);
        Up(p);
        EXPECT_EQ(TOOL_POLYGON, g_nCurrentTool);
    }
    // The press on the first point closes the shape and adds no point, so the count stays at 4.
    // The whole polygon makes one creation record, not one per point.
    Down(pts[0]);
    Up(pts[0]);
    auto* poly = dynamic_cast<CDrawPoly*>(Last());
    ASSERT_NE(nullptr, poly);
    EXPECT_EQ(4, poly->GetPointCount());
    EXPECT_EQ(std::vector<int>{UNDO_CREATE}, Codes());
    EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);

    g_nCurrentTool = TOOL_LINE;
    // The line is drawn with two clicks: the button is up while the pointer travels, and the
    // second press ends it.
    Down(Px(100, 700));
    Up(Px(100, 700));
    Move(Px(300, 800));
    Down(Px(300, 800));
    Up(Px(300, 800));
    auto* line = dynamic_cast<CDrawPoly*>(Last());
    // Rules out that the last object is still the polygon, which has the same class.
    ASSERT_NE(poly, line);
    EXPECT_EQ(2, line->GetPointCount());
    EXPECT_EQ(CPoint(300, 800), line->GetPoints()[1]);
    EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);
}

TEST_F(MouseTools, ADoubleClickEndsAPolygonAndCancelKeepsATwoPointOneUnrecorded)
{
    g_nCurrentTool = TOOL_POLYGON;
    // Here the pointer moves before each press, so the free end of the polygon follows it to the
    // next point.
    for (const CPoint& p : {Px(400, 400), Px(600, 420), Px(620, 600)}) {
        Move(p);
        Down(p);
        Up(p);
    }
    // A double click: press, release, then the double click in place of the second press.
    Move(Px(420, 640));
    Down(Px(420, 640));
    Up(Px(420, 640));
    view.OnLButtonDblClk(MK_LBUTTON, Px(420, 640));
    Up(Px(420, 640));
    auto* poly = static_cast<CDrawPoly*>(Last());
    // Three points plus the clicked one: the second half of the double click must not add the same
    // point again.
    EXPECT_EQ(4, poly->GetPointCount());
    EXPECT_EQ(CPoint(420, 640), poly->GetPoints()[3]);
    EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);

    g_nCurrentTool = TOOL_POLYGON;
    Down(Px(100, 800));
    Up(Px(100, 800));
    // One press already makes an object with two points. Cancelling lets it stay in the drawing,
    // but the only creation record is still that of the first polygon.
    view.OnCancelCommand();
    auto* stub = static_cast<CDrawPoly*>(Last());
    EXPECT_NE(poly, stub);
    EXPECT_EQ(2, stub->GetPointCount());
    EXPECT_EQ(std::vector<int>{UNDO_CREATE}, Codes());
}

TEST_F(MouseTools, APolygonInProgressIsLetGoWhenUndoneOrWhenItsViewGoes)
{
    g_nCurrentTool = TOOL_POLYGON;
    Down(Px(400, 400));
    Up(Px(400, 400));
    // The tool lives in the registry and outlasts any view or document, while m_pPoly points into
    // a document. It must be cleared whenever the polygon is finished or goes away, or it would
    // dangle.
    auto* tool = static_cast<CPolyTool*>(CMouseTool::FindTool(TOOL_POLYGON));
    ASSERT_NE(nullptr, tool->m_pPoly);
    // Deleting the object from outside clears the tool's pointer too.
    view.DeleteObject(tool->m_pPoly);
    EXPECT_EQ(nullptr, tool->m_pPoly);

    g_nCurrentTool = TOOL_POLYGON;
    for (const CPoint& p : {Px(400, 400), Px(500, 400), Px(500, 500)}) {
        Move(p);
        Down(p);
        Up(p);
    }
    // Losing activation ends the polygon as a finished one and records its creation. The one
    // deleted above left no record.
    view.OnActivateView(FALSE);
    EXPECT_EQ(nullptr, tool->m_pPoly);
    EXPECT_EQ(std::vector<int>{UNDO_CREATE}, Codes());

    {
        CDrawDoc other;
        MakeA4Pages(other.GetPaper(), 1);
        // Held by pointer so that the view can be destroyed before its document, in the middle of
        // a polygon.
        auto second = std::make_unique<TestView>(&other);
        second->OnInitialUpdate();
        second->OnActivateView(TRUE);
        g_nCurrentTool = TOOL_POLYGON;
        second->OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
        ASSERT_NE(nullptr, tool->m_pPoly);
        second.reset();
        EXPECT_EQ(nullptr, tool->m_pPoly);
    }
    // The last press left the polygon tool current, and the global would outlast this test.
    g_nCurrentTool = TOOL_SELECT;
}

TEST_F(MouseTools, ATextClickGetsItsDefaultSizeAndTakesTypedCharacters)
{
    g_nCurrentTool = TOOL_TEXT;
    Down(Px(300, 600));
    Up(Px(300, 600));
    auto* text = dynamic_cast<CDrawText*>(Last());
    ASSERT_NE(nullptr, text);
    // The size a click gives; the text is open for typing at once, without a second click.
    EXPECT_EQ(CSize(200, 80), text->GetFrameSize());
    EXPECT_TRUE(text->IsEditingContent());
    EXPECT_EQ(text, view.m_pTextObj);
    // Characters arrive as Windows-1252 codes, here with 0xEA and 0x80 above the ASCII range. The
    // check on 0x80 below shows that such a code is not stored as a negative number.
    for (int c : {int('B'), int('o'), 0xEA, 0x80})
        EXPECT_TRUE(view.OnChar(c));
    EXPECT_EQ(4, text->GetTextBuffer()->GetLength());
    EXPECT_EQ(0x80, text->GetTextBuffer()->CharAt(3));
    // Four typed characters make one text record, not four.
    EXPECT_EQ((std::vector<int>{UNDO_CREATE, UNDO_TEXT}), Codes());
    view.OnCancelCommand();
    EXPECT_FALSE(text->IsEditingContent());
    // After the cancel no text takes characters, and the view reports that it did not use the key.
    EXPECT_FALSE(view.OnChar('x'));
}

TEST_F(MouseTools, AClickOnTheSingleSelectedTextStartsItsEditing)
{
    // Added straight to the document and not selected, so the first click selects it and only the
    // second opens it.
    auto* text = doc.Add(std::make_unique<CDrawText>(CRect(500, 700, 700, 800)), 0);
    Down(Px(600, 750));
    Up(Px(600, 750));
    ASSERT_TRUE(view.IsSelected(text));
    EXPECT_FALSE(text->IsEditingContent());
    Down(Px(600, 750));
    Up(Px(600, 750));
    EXPECT_TRUE(text->IsEditingContent());
}

TEST_F(MouseTools, AnEmptyFrameStaysWithoutARecordAndACancelledChooserDropsItsObject)
{
    g_nCurrentTool = TOOL_EMPTY_FRAME;
    Drag(Px(200, 600), Px(400, 700));
    EXPECT_TRUE(Last()->IsImage());
    EXPECT_TRUE(Codes().empty());
    // Taken after the empty frame, which stays in the drawing.
    const int count = doc.GetObjects().GetCount();
    // No chooser is installed in this test, so none of these tools gets a choice. Each must leave
    // the drawing with as many objects as before and without a record.
    for (int kind : {TOOL_QUOTATION, TOOL_TEXT_DATABASE, TOOL_MERGE_FIELD, TOOL_TEXT_ART, TOOL_PICTURE_FILE, TOOL_TWAIN,
                     TOOL_CLIPART_LIBRARY, TOOL_PICTURE_LIBRARY}) {
        g_nCurrentTool = kind;
        Drag(Px(200, 800), Px(400, 900));
        EXPECT_EQ(count, doc.GetObjects().GetCount()) << kind;
    }
    EXPECT_TRUE(Codes().empty());
    g_nCurrentTool = 88; // no tool: nothing happens
    Drag(Px(200, 800), Px(400, 900));
    EXPECT_EQ(count, doc.GetObjects().GetCount());
}

TEST_F(MouseTools, LosingTheMouseEndsTheDragWhereItWas)
{
    view.Select(box);
    Down(Px(200, 150));
    Move(Px(260, 190));
    ASSERT_TRUE(view.HasCapture());
    // Called directly, as no window is there to report it. No release follows: the box keeps the
    // 60 by 40 it has moved so far, and the move is recorded as if the button had gone up.
    view.OnCaptureLost();
    EXPECT_FALSE(view.HasCapture());
    EXPECT_EQ(SELECT_NONE, g_nSelectMode);
    EXPECT_EQ(CPoint(160, 140), box->GetFrame()[CDrawObj::TL]);
    EXPECT_EQ(std::vector<int>{UNDO_MOVE}, Codes());
}

TEST_F(MouseTools, DraggingTheAdjustHandleOfARoundedRectangleIsRecordedAndUndone)
{
    g_nCurrentTool = TOOL_ROUNDRECT;
    Drag(Px(400, 400), Px(700, 600));
    auto* rounded = static_cast<CDrawRect*>(Last());
    const int id = rounded->GetId();
    // Checked before use: the adjust handle is number 10, after the rotation handle 9.
    ASSERT_EQ(10, rounded->GetHandleCount());
    const CPoint handle = rounded->GetHandle(10);
    Drag(Px(handle.x, handle.y), Px(handle.x + 40, handle.y));
    rounded = static_cast<CDrawRect*>(doc.FindObject(id));
    const CPoint moved = rounded->GetHandle(10);
    EXPECT_NE(handle, moved);
    EXPECT_EQ((std::vector<int>{UNDO_CREATE, UNDO_SIZE}), Codes()); // the drag merged into the creation's size
    // One undo is enough to bring the handle back to its place before the drag, and one redo to
    // repeat it.
    view.Undo();
    EXPECT_EQ(handle, static_cast<CDrawRect*>(doc.FindObject(id))->GetHandle(10));
    view.Redo();
    EXPECT_EQ(moved, static_cast<CDrawRect*>(doc.FindObject(id))->GetHandle(10));
}

namespace {

// The picture-file dialog answers with a path (empty: cancelled).
class PictureFileChooser : public IToolDialogs {
public:
    // Installs itself for its lifetime and puts the previous dialogs back at the end, so a test
    // cannot leave a pointer to a dead chooser behind.
    PictureFileChooser() { m_previous = SetToolDialogs(this); }
    ~PictureFileChooser() override { SetToolDialogs(m_previous); }
    bool ChoosePictureFile(std::string& chosen) override
    {
        // Counted before the answer is decided, so a cancelled dialog counts too. Tests read it to
        // see whether a click opened the dialog at all.
        ++asked;
        chosen = path;
        return !path.empty();
    }
    std::string path;
    int asked = 0;

private:
    IToolDialogs* m_previous;
};

} // namespace

TEST_F(MouseTools, APictureFromAFileIsFittedToThePageAndADragThenRecorded)
{
    TempFolder folder;
    RecordingUi ui;
    PictureFileChooser chooser;
    // 300 by 200 pixels, a ratio of 3 to 2, which the check on the fitted frame relies on.
    chooser.path = WriteSolidPng(folder, "photo.png", 300, 200, RGB(10, 200, 10));
    g_nCurrentTool = TOOL_PICTURE_FILE;
    Down(Px(100, 600));
    Up(Px(100, 600));
    auto* picture = dynamic_cast<CDrawImage*>(Last());
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_EQ(std::vector<int>{UNDO_CREATE}, Codes());
    const CSize fitted = picture->GetFrameSize();
    EXPECT_EQ(fitted.cx * 2, fitted.cy * 3); // the picture's proportions

    // A drag larger than the fitted picture: the side nearer to the picture's own follows the
    // drag (here the height, 230 units off against 300), the other keeps the proportions.
    g_nCurrentTool = TOOL_PICTURE_FILE;
    // With a fitted size of 300 x 200 the drag asks for 600 x 430. The height 430 is kept and the
    // width becomes 300 * 430 / 200 = 645.
    Drag(Px(100, 100), Px(100 + fitted.cx * 2, 100 + fitted.cy * 2 + 30));
    auto* dragged = static_cast<CDrawImage*>(Last());
    ASSERT_NE(picture, dragged);
    const CSize size = dragged->GetFrameSize();
    EXPECT_EQ(fitted.cy * 2 + 30, size.cy);
    EXPECT_EQ(MulDiv(fitted.cx, size.cy, fitted.cy), size.cx);

    // A file that does not load drops the new frame and says so.
    const int count = doc.GetObjects().GetCount();
    // A path to a file that was never written: the dialog succeeds and the loading fails. The
    // object count must stay the same, with one message shown.
    chooser.path = folder.File("absent.png");
    g_nCurrentTool = TOOL_PICTURE_FILE;
    Drag(Px(500, 500), Px(600, 600));
    EXPECT_EQ(count, doc.GetObjects().GetCount());
    ASSERT_EQ(1u, ui.boxes.size());
}

TEST_F(MouseTools, ALinkedFrameTakesTheChosenFileAndKeepsItsStateWhenTheFileFails)
{
    TempFolder folder;
    RecordingUi ui;
    PictureFileChooser chooser;
    auto* frame = doc.Add(std::make_unique<CDrawImage>(CRect(400, 400, 600, 500)), 0);
    ASSERT_TRUE(frame->LoadFromFile(WriteSolidPng(folder, "old.png", 40, 20, RGB(200, 0, 0))));
    // Set after loading, so the frame holds a picture and yet counts as linked. A click on it then
    // asks for a file.
    frame->m_bLinked = TRUE;
    const CSize size = frame->GetFrameSize();
    view.Select(frame);

    chooser.path = folder.File("absent.png");
    Down(Px(500, 450));
    Up(Px(500, 450));
    EXPECT_EQ(1, chooser.asked);
    // A failed load changes nothing: the frame stays linked and no record is made, so there is
    // nothing to undo.
    EXPECT_TRUE(frame->m_bLinked);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(1u, ui.boxes.size());

    chooser.path = WriteSolidPng(folder, "new.png", 80, 20, RGB(0, 0, 200));
    Down(Px(500, 450));
    Up(Px(500, 450));
    // The chosen picture replaces the link. The frame keeps its size although the new picture is 4
    // to 1 and the old one was 2 to 1.
    EXPECT_FALSE(frame->m_bLinked);
    EXPECT_EQ(size, frame->GetFrameSize());
    EXPECT_EQ(std::vector<int>{UNDO_PICTURE}, Codes());

    // Now a plain raster picture: a click on it starts its area selection, Escape ends it.
    Down(Px(500, 450));
    Up(Px(500, 450));
    // Still 2: the frame is no longer linked, so this click does not open the dialog.
    EXPECT_EQ(2, chooser.asked);
    EXPECT_TRUE(frame->IsEditingContent());
    view.OnCancelCommand();
    EXPECT_FALSE(frame->IsEditingContent());
}

TEST(TypedChars, TypedCharactersBecomeWindows1252CodesOrAreDropped)
{
    const struct {
        char32_t typed;
        // The Windows-1252 code, or -1 for a character that is dropped. Backspace and return pass
        // as 8 and 13, while tab and 0x7f are dropped, as are letters outside the code page such
        // as U+0151.
        int code;
    } cases[] = {
        {U'a', 'a'},   {U'ê', 0xEA},  {U'€', 0x80},    {U'Œ', 0x8C},  {U'’', 0x92}, {U'\b', 8},
        {U'\r', 13},   {U'\t', -1},   {U'\x7f', -1},   {U'ő', -1},    {U'中', -1},  {U'\U0001F600', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, TypedCharCode(c.typed)) << std::hex << unsigned(c.typed);
}

TEST_F(MouseTools, TheRotationHandleTurnsTheObjectAndIsRecordedAsARotation)
{
    view.Select(box);
    // Handle 9 turns the object. The box has its centre at (200, 150), so the end point (200, 400)
    // lies straight below it.
    const CPoint handle = box->GetHandle(9);
    // From beside the right edge to below the centre: a quarter turn.
    Drag(Px(handle.x, handle.y), Px(200, 400));
    EXPECT_TRUE(box->GetAngle() != 0.0);
    EXPECT_EQ(std::vector<int>{UNDO_ROTATE}, Codes());
    EXPECT_FALSE(box->IsAngleChanged()); // the reference is the new angle
    // Undo may replace the object, so it is found again by id. The angle is compared with exactly
    // 0: the undo has to give back the old angle, not one close to it.
    const int id = box->GetId();
    view.Undo();
    EXPECT_EQ(0.0, doc.FindObject(id)->GetAngle());
}

TEST_F(MouseTools, ADeactivatedViewEndsItsDrag)
{
    view.Select(box);
    Down(Px(200, 150));
    Move(Px(240, 150));
    // No button release is sent: deactivation itself must let go of the mouse and record the move
    // made so far.
    view.OnActivateView(FALSE);
    EXPECT_FALSE(view.HasCapture());
    EXPECT_EQ(std::vector<int>{UNDO_MOVE}, Codes());
    // Active again, the state in which the scene's destructor expects to deactivate it.
    view.OnActivateView(TRUE);
}
