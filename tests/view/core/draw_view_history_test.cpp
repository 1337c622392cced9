// The view's history on the document: undo and redo through every view, the history dialog's
// steps, and the paper choice with its records.
#include "view_fixtures.h"

#include "document/paper/paper_chooser_host.h"
#include "document/undo_history.h"
#include "document/undo_op.h"

#include <gtest/gtest.h>

namespace {

// Two views share one two-page document with a box of the same frame on page 0 and on page 1. The
// document owns both boxes, and an undo can put a clone in place of one, so the tests hold on to
// ids and look the object up again.
class ViewHistory : public ::testing::Test {
protected:
    ViewHistory()
    {
        MakeA4Pages(doc.GetPaper(), 2);
        front = AddBox(doc, CRect(100, 100, 300, 200), 0);
        back = AddBox(doc, CRect(100, 100, 300, 200), 1);
        view.m_nZoomMode = ZOOM_ACTUAL;
        view.OnInitialUpdate();
        other.OnInitialUpdate();
    }
    // Declared before the views that point to it, so it is destroyed after them.
    CDrawDoc doc;
    TestView view{&doc};
    TestView other{&doc};
    CDrawRect* front;
    CDrawRect* back;
};

// Picks the entry of the list given, or cancels.
class PickEntry : public IUndoHistoryDialog {
public:
    explicit PickEntry(int entry) : m_entry(entry) {}
    bool Run(CUndoHistoryList& list) override
    {
        // Cancelling with -1 still passes the entry to the list; only the false result tells the
        // view to leave the document alone.
        list.Select(m_entry);
        return m_entry >= 0;
    }

private:
    int m_entry;
};

// The user's paper choice, and the printer orientation it sets.
class ChooserStub : public IPaperChooserHost {
public:
    bool RunPaperChooser(PaperChoice& choice) override
    {
        ++runs;
        if (!confirm)
            return false;
        choice.selectedId = id;
        choice.orientation = landscape ? 1 : 0;
        return true;
    }
    BOOL IsLandscape() override { return landscape; }
    void SetLandscape(BOOL l) override { landscape = l; }
    bool confirm = true;
    int id = 0;
    BOOL landscape = FALSE;
    int runs = 0;
};

} // namespace

TEST_F(ViewHistory, UndoTellsEveryViewToLetGoOfTheReplacedObject)
{
    other.Select(front);
    // Taken before the undo: afterwards `front` is only compared as an address and no longer
    // followed.
    const int id = front->GetId();
    const CSize delta(40, 0);
    front->MoveBy(&delta, nullptr, FALSE);
    view.GetUndo().Record(UNDO_MOVE, front);
    ASSERT_TRUE(view.Undo());
    CDrawObj* now = doc.FindObject(id);
    ASSERT_NE(nullptr, now);
    EXPECT_NE(static_cast<CDrawObj*>(front), now); // the clone of the baseline
    EXPECT_EQ(CPoint(100, 100), now->GetFrame()[CDrawObj::TL]);
    EXPECT_TRUE(other.GetSelection().IsEmpty());
    // The view that ran the undo selects the replacement, while the other view merely drops its
    // selection.
    EXPECT_TRUE(view.IsSelected(now));
    ASSERT_TRUE(view.Redo());
    EXPECT_EQ(CPoint(140, 100), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    EXPECT_FALSE(view.Redo()); // nothing left
}

TEST_F(ViewHistory, TheHistoryDialogsStepsStopWhenNoRecordIsLeft)
{
    // Three rounds of two records give entries 0 to 5, with the box at x = 110, 120 and 130 after
    // the moves.
    for (int i = 0; i < 3; ++i) {
        const CSize delta(10, 0);
        front->MoveBy(&delta, nullptr, FALSE);
        view.GetUndo().Record(UNDO_MOVE, front);
        view.GetUndo().Record(UNDO_PROPERTIES, front); // breaks the merge of the moves
        // Looked up by id so that the next move acts on the object the document holds now.
        front = static_cast<CDrawRect*>(doc.FindObject(front->GetId()));
    }
    const int id = front->GetId();
    // Entry 0 is the first move, so stepping back to it keeps that move: 100 + 10 = 110.
    PickEntry first(0);
    view.OnEditHistory(first);
    EXPECT_EQ(CPoint(110, 100), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    PickEntry cancel(-1);
    view.OnEditHistory(cancel);
    EXPECT_EQ(CPoint(110, 100), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    // Entry 5 is the last of the six records; stepping forward to it reaches x = 130 and leaves
    // nothing to redo.
    PickEntry last(5);
    view.OnEditHistory(last);
    EXPECT_EQ(CPoint(130, 100), doc.FindObject(id)->GetFrame()[CDrawObj::TL]);
    EXPECT_FALSE(view.GetUndo().CanRedo());
    EXPECT_TRUE(view.GetUndo().IsEnabled());
}

TEST_F(ViewHistory, AnUndonePageChangeRecordsNothing)
{
    view.SetCurrentPage(1);
    // Counted after the page change has made its own record. Undo and redo switch the page too,
    // but must not add to the list.
    const size_t records = view.GetUndo().GetOps().size();
    view.OnEditUndo();
    EXPECT_EQ(0, view.m_nCurrentPage);
    EXPECT_EQ(records, view.GetUndo().GetOps().size());
    view.OnEditRedo();
    EXPECT_EQ(1, view.m_nCurrentPage);
}

TEST_F(ViewHistory, APaperWithFewerPagesDeletesTheLostPagesObjectsEachWithItsRecord)
{
    ChooserStub chooser;
    // The host is global to the tests and `chooser` is a local, so the previous host is kept and
    // put back at the end.
    IPaperChooserHost* previous = SetPaperChooserHost(&chooser);
    // Standing on the page that is about to vanish makes the view fall back to page 0, which adds
    // a page record of its own.
    view.SetCurrentPage(1);
    const int backId = back->GetId(); // the object itself is deleted with its page
    chooser.landscape = TRUE;
    chooser.id = 0; // the built-in default: one page
    // Cleared so that only the paper choice can account for the modified flag checked below.
    doc.SetModifiedFlag(FALSE);
    view.OnChoosePaper();
    EXPECT_EQ(1, chooser.runs);
    EXPECT_EQ(1, doc.GetPaper().GetPageCount());
    EXPECT_EQ(nullptr, doc.FindObject(backId));
    EXPECT_NE(nullptr, doc.FindObject(front->GetId()));
    EXPECT_EQ(0, view.m_nCurrentPage);
    EXPECT_TRUE(doc.m_bLandscape);
    EXPECT_TRUE(doc.IsModified());
    std::vector<int> codes;
    for (const auto& op : view.GetUndo().GetOps())
        if (op->code != UNDO_BASELINE)
            codes.push_back(op->code);
    // In order: the test's own change to page 1, the orientation, the deletion of `back`, the fall
    // back to page 0, and the paper. Baselines are skipped, as they mark no step of the user.
    EXPECT_EQ((std::vector<int>{UNDO_PAGE, UNDO_ORIENTATION, UNDO_DELETE, UNDO_PAGE, UNDO_PAPER}), codes);
    const CUndoOp& paper = *view.GetUndo().GetOps().back();
    EXPECT_EQ(2002, paper.oldValue);
    EXPECT_EQ(0, paper.newValue);

    // Undo runs in reverse, so the two-page paper is back before the deleted box returns to page
    // 1.
    view.Undo(); // the paper
    view.Undo(); // the page
    view.Undo(); // the deletion
    CDrawObj* restored = doc.FindObject(backId);
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ(1, restored->GetPage());
    view.Undo(); // the orientation
    EXPECT_FALSE(doc.m_bLandscape);
    // Only SetLandscape could have cleared this since the test set it, so the undo also reaches
    // the printer orientation of the host.
    EXPECT_FALSE(chooser.landscape);

    chooser.confirm = false;
    const size_t records = view.GetUndo().GetOps().size();
    view.OnChoosePaper();
    EXPECT_EQ(records, view.GetUndo().GetOps().size());
    SetPaperChooserHost(nullptr);
    view.OnChoosePaper(); // no chooser: nothing happens
    EXPECT_EQ(records, view.GetUndo().GetOps().size());
    SetPaperChooserHost(previous);
}
