// The edit commands of the view model: clipboard, delete, selection walk, order, turns,
// stretching, nudging, dropped files, and their update rules.
#include "view_fixtures.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "resources/edit_ids.h"
#include "resources/imaging_ids.h"
#include "resources/view_ids.h"
#include "support/picture_files.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "text/text_buffer.h"
#include "view/core/context_menus.h"
#include "view/core/view_clipboard.h"
#include "view/core/view_commands.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A clipboard in memory: each put replaces everything, as the system's does.
class MemoryViewClipboard : public IViewClipboard {
public:
    // Installs itself as the clipboard for its lifetime and hands back the previous one at the
    // end, so nested instances must be destroyed in reverse order of creation.
    MemoryViewClipboard() { m_previous = SetViewClipboard(this); }
    ~MemoryViewClipboard() override { SetViewClipboard(m_previous); }
    void Put(const std::vector<BYTE>& plainText, const std::vector<BYTE>& ownBlock) override
    {
        // Text and own block replace any copied objects and picture, so HasObjects and HasBitmap
        // turn false after a Put.
        content = {};
        text = plainText;
        own = ownBlock;
    }
    std::optional<std::vector<BYTE>> GetOwnBlock() override { return own; }
    std::optional<std::vector<BYTE>> GetPlainText() override { return text; }
    bool PutObjects(const ViewClipboardContent& c) override
    {
        content = c;
        // The reverse of Put: the own block and the old text go. Text is set again only when the
        // copied objects bring some, so HasText stays false for plain shapes.
        own.reset();
        text.reset();
        if (!c.text.empty())
            text = std::vector<BYTE>(c.text.begin(), c.text.end());
        return true;
    }
    bool HasObjects() override { return !content.objects.empty(); }
    std::optional<std::vector<BYTE>> GetObjects() override
    {
        // An empty byte vector stands for no objects, which keeps this answer in step with
        // HasObjects.
        return content.objects.empty() ? std::nullopt : std::optional(content.objects);
    }
    bool HasBitmap() override { return !content.packedDib.empty(); }
    bool HasText() override { return text.has_value(); }

    // Public so that a test can inspect what a copy wrote, or plant shortened or foreign data
    // before a paste.
    ViewClipboardContent content;
    std::optional<std::vector<BYTE>> text, own;

private:
    IViewClipboard* m_previous = nullptr;
};

// The picture clipboard the picture objects paste from.
class MemoryDibClipboard : public IDibClipboard {
public:
    MemoryDibClipboard() { m_previous = SetDibClipboard(this); }
    ~MemoryDibClipboard() override { SetDibClipboard(m_previous); }
    bool Open() override { return true; }
    void Close() override {}
    // Leaves packed as it is; SetPackedDib overwrites the whole vector anyway.
    bool Empty() override { return true; }
    bool SetPackedDib(const std::vector<BYTE>& p) override
    {
        packed = p;
        return true;
    }
    bool GetPackedDib(std::vector<BYTE>& p) override
    {
        p = packed;
        // An empty vector is reported as failure, which lets a test simulate a picture that cannot
        // be fetched by clearing packed.
        return !packed.empty();
    }
    std::vector<BYTE> packed;

private:
    IDibClipboard* m_previous = nullptr;
};

// Stands in for opening a drawing: it only records the path, so a drop test can tell drawings from
// pictures without loading a document.
class DropView : public TestView {
public:
    using TestView::TestView;
    BOOL OpenIfDrawing(const std::string& path) override
    {
        // The length is tested first because size() - 4 would wrap around for a shorter path, such
        // as the empty one in the drop test. The comparison is case-sensitive.
        if (path.size() < 4 || path.substr(path.size() - 4) != ".qzd")
            return FALSE;
        opened.push_back(path);
        return TRUE;
    }
    std::vector<std::string> opened;
};

// Three separate boxes on page 0, added in the order first, second, third, which is also their
// order from back to front. The clipboard is declared ahead of the document and view, so it is in
// place before they are built and is removed after they are gone.
class EditCommands : public ::testing::Test {
protected:
    EditCommands()
    {
        MakeA4Pages(doc.GetPaper(), 2);
        view.m_nZoomMode = ZOOM_ACTUAL;
        view.OnInitialUpdate();
        first = AddBox(doc, CRect(100, 100, 200, 200), 0);
        second = AddBox(doc, CRect(300, 100, 400, 250), 0);
        third = AddBox(doc, CRect(500, 300, 600, 400), 0);
    }
    CSize TopLeft(const CDrawObj* obj) const { return CSize(obj->GetFrame()[CDrawObj::TL].x, obj->GetFrame()[CDrawObj::TL].y); }
    // Counts from the head of the list, so 0 is the rearmost object. GetNext moves pos on while i
    // still belongs to the object just compared; -1 means the object is not in the document.
    int Index(const CDrawObj* obj) const
    {
        int i = 0;
        for (POSITION pos = doc.GetObjects().GetHeadPosition(); pos; ++i)
            if (doc.GetObjects().GetNext(pos) == obj)
                return i;
        return -1;
    }
    bool Enabled(int id) { return ViewCommandState(view, id).enabled; }

    MemoryViewClipboard clipboard;
    RecordingUi ui;
    CDrawDoc doc;
    DropView view{&doc, CSize(1200, 1200)};
    CDrawRect* first;
    CDrawRect* second;
    CDrawRect* third;
};

} // namespace

TEST_F(EditCommands, CopiedObjectsPasteIntoAnotherDrawingOnItsPageAtTheirPlaces)
{
    view.Select(first);
    view.Select(third, TRUE);
    view.OnEditCopy();
    ASSERT_FALSE(clipboard.content.objects.empty());
    // The picture of the copy covers both objects at a pixel per unit, with their paint room.
    CDibBitmap picture;
    ASSERT_TRUE(picture.CreateFromPackedDib(clipboard.content.packedDib));
    // The boxes together span 100 to 600 across and 100 to 400 down, hence 500 x 300, with
    // kPaintSlop added on both sides.
    EXPECT_EQ(500 + 2 * kPaintSlop, picture.GetWidth());
    EXPECT_EQ(300 + 2 * kPaintSlop, picture.GetHeight());
    EXPECT_EQ(RGB(200, 0, 0), picture.GetPixelColor(kPaintSlop + 50, kPaintSlop + 50));

    CDrawDoc other;
    MakeA4Pages(other.GetPaper(), 2);
    TestView target(&other, CSize(1200, 1200));
    target.OnInitialUpdate();
    // The originals are on page 0. Going to page 1 before pasting shows that the copies take the
    // target's current page and not the page they came from.
    target.OnGotoPage(1);
    target.OnEditPaste();
    ASSERT_EQ(2, other.GetObjects().GetCount());
    EXPECT_EQ(2, target.GetSelection().GetCount());
    // Head and tail match first and third, so the paste keeps the back to front order of the copy.
    const CDrawObj* a = other.GetObjects().GetHead();
    const CDrawObj* b = other.GetObjects().GetTail();
    EXPECT_EQ(1, a->GetPage());
    EXPECT_EQ(1, b->GetPage());
    EXPECT_EQ(CSize(100, 100), CSize(a->GetFrame()[CDrawObj::TL].x, a->GetFrame()[CDrawObj::TL].y));
    EXPECT_EQ(CSize(500, 300), CSize(b->GetFrame()[CDrawObj::TL].x, b->GetFrame()[CDrawObj::TL].y));
    EXPECT_NE(first->GetId(), a->GetId());
    EXPECT_TRUE(other.IsModified());
    // One undo takes the last pasted object away again.
    ASSERT_TRUE(target.Undo());
    EXPECT_EQ(1, other.GetObjects().GetCount());
}

TEST_F(EditCommands, DamagedObjectsOnTheClipboardPasteNothing)
{
    view.OnEditSelectAll();
    view.OnEditCopy();
    std::vector<BYTE> whole = clipboard.content.objects;
    // Three cuts: just short of the end, in the middle and after five bytes. Whatever could be
    // read before the cut must not stay in the document.
    for (const size_t keep : {whole.size() - 3, whole.size() / 2, size_t{5}}) {
        // Each round cuts from the untouched copy in whole, not from the bytes left by the round
        // before.
        clipboard.content.objects.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        const size_t boxes = ui.boxes.size();
        view.OnEditPaste();
        EXPECT_EQ(3, doc.GetObjects().GetCount()) << keep;
        // Each failed paste shows exactly one message.
        EXPECT_EQ(boxes + 1, ui.boxes.size()) << keep;
        EXPECT_TRUE(view.GetSelection().IsEmpty());
    }
}

TEST_F(EditCommands, CutCopiesThenDeletesWithOneRecordEach)
{
    view.Select(second);
    // The id is read before the cut, since second is no longer in the document afterwards and
    // should not be used to look itself up.
    const int id = second->GetId();
    view.OnEditCut();
    EXPECT_EQ(2, doc.GetObjects().GetCount());
    EXPECT_EQ(nullptr, doc.FindObject(id));
    EXPECT_TRUE(clipboard.HasObjects());
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(3, doc.GetObjects().GetCount());
}

TEST_F(EditCommands, CutInATextBeingEditedTakesOnlyItsSelectedCharacters)
{
    auto* text = doc.Add(std::make_unique<CDrawText>(CRect(100, 500, 500, 600)), 0);
    view.Select(text);
    text->SetEditing(TRUE);
    for (char c : std::string("abcd"))
        view.OnChar(c);
    // The end position is exclusive: 1 to 3 covers b and c, leaving a and d.
    text->GetTextBuffer()->SetSelection(1, 3);
    view.OnEditCut();
    EXPECT_EQ(2, text->GetTextBuffer()->GetLength());
    ASSERT_TRUE(clipboard.text);
    EXPECT_EQ('b', (*clipboard.text)[0]);
    EXPECT_EQ('c', (*clipboard.text)[1]);
    // Three boxes and the text object: while a text is being edited, the cut does not touch the
    // object itself.
    EXPECT_EQ(4, doc.GetObjects().GetCount());
}

TEST_F(EditCommands, PastedPictureAndTextBecomeNewObjects)
{
    // Pasting a picture involves both clipboards: the view's clipboard says that a bitmap is
    // there, and the picture object fetches its pixels from this one. Both therefore get the same
    // bytes.
    MemoryDibClipboard pictures;
    CDibBitmap dib(40, 20, 24);
    dib.Fill(RGB(0, 0, 255), 255);
    clipboard.content.packedDib = dib.CopyToPackedDib();
    pictures.packed = clipboard.content.packedDib;
    view.OnEditPaste();
    ASSERT_EQ(4, doc.GetObjects().GetCount());
    ASSERT_TRUE(doc.GetObjects().GetTail()->IsImage());
    const CSize size = doc.GetObjects().GetTail()->GetFrameSize();
    EXPECT_EQ(2 * size.cy, size.cx); // the picture's proportions

    // Without a picture the bitmap gives a message and leaves nothing behind.
    pictures.packed.clear();
    // The view's clipboard still announces a bitmap while the picture clipboard has none, so the
    // paste starts and then fails.
    view.OnEditPaste();
    EXPECT_EQ(4, doc.GetObjects().GetCount());
    ASSERT_EQ(1u, ui.boxes.size());

    // The announced bitmap has to go first, or the paste would try the picture again instead of
    // the text.
    clipboard.content = {};
    const std::string words = "caf\xE9\r\nnoir";
    clipboard.text = std::vector<BYTE>(words.begin(), words.end());
    view.OnEditPaste();
    ASSERT_EQ(5, doc.GetObjects().GetCount());
    ASSERT_TRUE(doc.GetObjects().GetTail()->IsText());
    const CTextBuffer* buffer = static_cast<CDrawText*>(doc.GetObjects().GetTail())->GetTextBuffer();
    // The ten bytes become nine characters because the carriage return and line feed count as one.
    ASSERT_EQ(9, buffer->GetLength());
    EXPECT_EQ(0xE9, buffer->CharAt(3));
}

TEST_F(EditCommands, DeleteRemovesTheSelectionUnlessLocked)
{
    view.Select(first);
    view.Select(second, TRUE);
    EXPECT_TRUE(Enabled(ID_EDIT_CLEAR));
    // One locked object is enough to disable the command for the whole selection, although first
    // is still free.
    second->m_bLocked = TRUE;
    EXPECT_FALSE(Enabled(ID_EDIT_CLEAR));
    second->m_bLocked = FALSE;
    EXPECT_TRUE(RunViewCommand(view, ID_EDIT_CLEAR));
    EXPECT_EQ(1, doc.GetObjects().GetCount());
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    EXPECT_FALSE(Enabled(ID_EDIT_CLEAR));
    // A disabled command is refused by RunViewCommand too, not just shown as unavailable.
    EXPECT_FALSE(RunViewCommand(view, ID_EDIT_CLEAR));
    // Two objects were deleted with one undo record each, so it takes two steps to get both back.
    ASSERT_TRUE(view.Undo());
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(3, doc.GetObjects().GetCount());
}

TEST_F(EditCommands, SelectNextAndPreviousWalkThePageAndWrap)
{
    view.SelectNextPrevious(TRUE);
    // With nothing selected the walk sets off from an end of the list: forward from first gives
    // second, and backward from third, further down, gives second as well.
    EXPECT_EQ(second, view.GetSelection().GetHead());
    view.Select(third);
    view.SelectNextPrevious(TRUE);
    EXPECT_EQ(first, view.GetSelection().GetHead());
    EXPECT_EQ(1, view.GetSelection().GetCount());
    view.OnSelectNone();
    view.SelectNextPrevious(FALSE);
    EXPECT_EQ(second, view.GetSelection().GetHead());
    view.SelectNextPrevious(FALSE);
    EXPECT_EQ(first, view.GetSelection().GetHead());
    // Objects of another page are passed over.
    AddBox(doc, CRect(0, 0, 50, 50), 1);
    view.Select(third);
    // The box on page 1 follows third in the list; the walk skips it and wraps round to first.
    view.SelectNextPrevious(TRUE);
    EXPECT_EQ(first, view.GetSelection().GetHead());
}

TEST_F(EditCommands, SelectAllTakesThePageAndSelectNoneEmpties)
{
    AddBox(doc, CRect(0, 0, 50, 50), 1);
    view.OnEditSelectAll();
    EXPECT_EQ(3, view.GetSelection().GetCount());
    view.OnSelectNone();
    EXPECT_TRUE(view.GetSelection().IsEmpty());
    EXPECT_FALSE(Enabled(ID_SELECT_NONE));
}

TEST_F(EditCommands, OrderMovesKeepThePagePictureAtTheBack)
{
    auto* page = doc.Add(std::make_unique<CDrawImage>(CRect(0, 0, 827, 1169)), 0);
    // Add appended the picture at the tail; moving it to the head makes it the rearmost object,
    // with the three boxes at 1 to 3.
    doc.GetObjects().RemoveTail();
    doc.GetObjects().AddHead(page);
    view.m_pPagePicture = page;
    view.Select(third);
    view.OnSendToBack();
    EXPECT_EQ(0, Index(page));
    // Index 1 is as far back as an object can go, because index 0 stays with the page picture.
    EXPECT_EQ(1, Index(third));
    view.OnBringForward();
    EXPECT_EQ(2, Index(third));
    view.OnBringToFront();
    EXPECT_EQ(3, Index(third));
    view.OnBringForward(); // already in front
    EXPECT_EQ(3, Index(third));
    view.OnSendBackward();
    EXPECT_EQ(2, Index(third));
    view.Select(first);
    view.OnSendBackward();
    // The first call already finds the object at index 1, and neither call may swap it with the
    // page picture.
    view.OnSendBackward();
    EXPECT_EQ(0, Index(page));
    EXPECT_EQ(1, Index(first));
    first->m_bLocked = TRUE;
    EXPECT_FALSE(Enabled(ID_BRING_TO_FRONT));
}

TEST_F(EditCommands, QuarterTurnsTurnTheOneFreeObjectAndRecordIt)
{
    view.Select(first);
    EXPECT_TRUE(RunViewCommand(view, ID_ROTATE_90));
    EXPECT_NEAR(std::numbers::pi / 2, first->GetAngle(), 1e-9);
    EXPECT_TRUE(view.GetUndo().CanUndo());
    // Pinning blocks the turn for a single object; further down, a second selected object disables
    // it even though both are free.
    first->m_bPinned = TRUE;
    EXPECT_FALSE(RunViewCommand(view, ID_ROTATE_180));
    first->m_bPinned = FALSE;
    view.Select(second, TRUE);
    EXPECT_FALSE(Enabled(ID_ROTATE_270));
}

TEST_F(EditCommands, StretchingScalesEachAxisOnItsOwn)
{
    // The whole page when it has no margins of its own.
    view.m_bPageHasMargins = FALSE;
    view.Select(first);
    view.OnFitSelectionToPage();
    EXPECT_EQ(CRect(0, 0, 827, 1169), first->GetBoundingRect());

    // Two objects side by side keep their layout, scaled separately.
    first->ResetFrame(CRect(0, 0, 100, 100));
    second->ResetFrame(CRect(100, 0, 200, 50));
    view.Select(first);
    view.Select(second, TRUE);
    view.OnFitSelectionToPage();
    // The pair spans 200 x 100, so the factors are 827 / 200 = 4.135 and 1169 / 100 = 11.69. The
    // shared edge at 100 lands on 413.5 and becomes 414 for both boxes, so no gap opens; the
    // height 50 gives 584.5, which becomes 585.
    EXPECT_EQ(CRect(0, 0, 414, 1169), first->GetBoundingRect());
    EXPECT_EQ(CRect(414, 0, 827, 585), second->GetBoundingRect());

    // Objects on one line have no height to scale: that axis stays.
    first->ResetFrame(CRect(0, 300, 100, 300));
    second->ResetFrame(CRect(200, 300, 300, 300));
    view.OnFitSelectionToPage();
    // Only the width is scaled, by 827 / 300: 100 becomes 275.67, rounded to 276, and 200 becomes
    // 551.33, rounded to 551. Scaling the height would mean dividing by zero.
    EXPECT_EQ(CRect(0, 300, 276, 300), first->GetBoundingRect());
    EXPECT_EQ(CRect(551, 300, 827, 300), second->GetBoundingRect());

    // A turned first object is not stretched.
    view.Select(third);
    third->RotateBy(&view, 10);
    EXPECT_FALSE(Enabled(ID_FIT_SELECTION_TO_PAGE));
}

TEST_F(EditCommands, ArrowKeysNudgeTheFreeSelection)
{
    view.Select(first);
    view.Select(second, TRUE);
    second->m_bLocked = TRUE;
    EXPECT_TRUE(view.OnKeyDown(VK_RIGHT, 0));
    EXPECT_EQ(CSize(101, 100), TopLeft(first));
    // A plain arrow key moves by 1 unit, and with Ctrl or Shift by 5: down from 100 to 105 here,
    // then left from 101 to 96.
    EXPECT_TRUE(view.OnKeyDown(VK_DOWN, KEYMOD_CTRL));
    EXPECT_EQ(CSize(101, 105), TopLeft(first));
    EXPECT_TRUE(view.OnKeyDown(VK_LEFT, KEYMOD_SHIFT));
    EXPECT_TRUE(view.OnKeyDown(VK_UP, 0));
    EXPECT_EQ(CSize(96, 104), TopLeft(first));
    // The locked box stays put without stopping the rest of the selection from moving.
    EXPECT_EQ(CSize(300, 100), TopLeft(second));
    // FALSE means the view made no use of the key; an arrow key with nothing selected gives the
    // same answer.
    EXPECT_FALSE(view.OnKeyDown(VK_HOME, 0));
    view.OnSelectNone();
    EXPECT_FALSE(view.OnKeyDown(VK_RIGHT, 0));
}

TEST_F(EditCommands, DroppedPicturesCascadeAndDrawingsOpen)
{
    TempFolder folder;
    const std::string a = WriteSolidPng(folder, "a.png", 20, 20, RGB(0, 255, 0));
    const std::string b = WriteSolidPng(folder, "b.png", 20, 20, RGB(0, 255, 0));
    const std::string c = WriteSolidPng(folder, "c.png", 20, 20, RGB(0, 255, 0));
    // Only the three readable pictures add objects. The missing file, the empty path and the
    // drawing lie between a and b, yet b is offset by just 15, so entries that add no picture do
    // not advance the cascade.
    view.OnDropFiles({a, folder.File("missing.png"), "", folder.File("card.qzd"), b, c});
    ASSERT_EQ(6, doc.GetObjects().GetCount());
    ASSERT_EQ(1u, view.opened.size());
    const CPoint slop = view.GetSlopRect().TopLeft();
    // The three boxes hold indices 0 to 2, so the first dropped picture is at 3.
    POSITION pos = doc.GetObjects().FindIndex(3);
    for (int offset : {0, 15, 30}) {
        const CDrawObj* obj = doc.GetObjects().GetNext(pos);
        EXPECT_EQ(CSize(slop.x + offset, slop.y + offset), TopLeft(obj)) << offset;
    }
    EXPECT_TRUE(ui.boxes.empty()); // a file that is no picture is passed over silently
}

TEST_F(EditCommands, UpdateRulesFollowSpreadModeAndTheClipboard)
{
    view.Select(first);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    view.OnEditCopy();
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    view.OnToggleSpread();
    // In spread mode these commands are off even though first was selected and copied just before.
    for (int id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL, ID_SELECT_NEXT, ID_BRING_TO_FRONT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE)); // the program's own objects paste in any mode
    EXPECT_TRUE(Enabled(ID_VIEW_SPREAD));
    view.OnToggleSpread();
    // The view is back on page 0, which is ID_PAGE_1; the document has two pages, so ID_PAGE_3 has
    // nothing to go to.
    EXPECT_EQ(1, ViewCommandState(view, ID_PAGE_1).check);
    EXPECT_TRUE(Enabled(ID_PAGE_2));
    EXPECT_FALSE(Enabled(ID_PAGE_3));
}

TEST_F(EditCommands, ContextMenusFollowWhatWasClicked)
{
    auto* text = doc.Add(std::make_unique<CDrawText>(CRect(100, 500, 500, 600)), 0);
    const auto at = [this](int x, int y) {
        POINT p{x, y};
        view.DocToClientPoint(p, FALSE);
        // Choosing a menu also changes the selection: an unselected object under the point becomes
        // the only one selected, so the calls below build on each other.
        return ChooseContextMenu(view, p);
    };
    ContextMenuChoice choice = at(150, 150);
    EXPECT_EQ(IDR_CONTEXT_SHAPE, choice.menuId);
    EXPECT_EQ(IDS_CONTEXT_SHAPE_TITLE, choice.titleId);
    EXPECT_EQ(first, view.GetSelection().GetHead());
    choice = at(300, 550);
    EXPECT_EQ(IDR_CONTEXT_TEXT, choice.menuId);
    EXPECT_EQ(text, view.GetSelection().GetHead());
    view.Select(first, TRUE);
    choice = at(150, 150); // selected already: the selection stays
    EXPECT_EQ(IDR_CONTEXT_MULTIPLE, choice.menuId);
    EXPECT_EQ(IDS_CONTEXT_MULTIPLE_TITLE, choice.titleId);
    // No object lies at this point, so the page menu comes up, and it has no title.
    choice = at(800, 1000);
    EXPECT_EQ(IDR_CONTEXT_PAGE, choice.menuId);
    EXPECT_EQ(0u, choice.titleId);
    // Guards against menu entries that lead nowhere: each id must be found as a view command,
    // except 0 and ID_EDIT_IMAGE_OPERATIONS, which are let through without one.
    for (int menu : {IDR_CONTEXT_SHAPE, IDR_CONTEXT_TEXT, IDR_CONTEXT_LINE, IDR_CONTEXT_PICTURE, IDR_CONTEXT_VECTOR,
                     IDR_CONTEXT_MULTIPLE, IDR_CONTEXT_PAGE})
        for (int id : ContextMenuCommands(menu))
            EXPECT_TRUE(id == 0 || FindViewCommand(id) || id == ID_EDIT_IMAGE_OPERATIONS) << menu << " " << id;
}
