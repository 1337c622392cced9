/*
 * Checks the undo history together with the steps that apply it to a document. CUndoRedo keeps a
 * list of records and a cursor; ApplyUndo and ApplyRedo move the cursor and call an IUndoTarget to
 * replace, add or delete objects or to set page, orientation and paper. Undoing an edit needs an
 * earlier copy of the same object, which is why most tests record a baseline first. Objects are
 * matched by id, because undo and redo put clones in their place.
 */
#include "test_object.h"

#include "document/undo_apply.h"
#include "document/undo_history.h"
#include "document/undo_redo.h"
#include "resources/objects_ids.h"
#include "platform/settings/settings_store.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A document and view for history tests: owns its objects and logs what the steps did.
class FakeTarget : public IUndoTarget {
public:
    // The pointer returned belongs to objects and dies once the history replaces or deletes the
    // object, so tests that go on after that keep the id.
    TestObj* Add(const RECT& r, int page = 0)
    {
        auto obj = std::make_unique<TestObj>(r);
        obj->SetPage(page);
        objects.push_back(std::move(obj));
        return static_cast<TestObj*>(objects.back().get());
    }
    // Assigning the clone destroys the object it replaces and keeps its place in the list.
    void ReplaceObjectFromHistory(std::unique_ptr<CDrawObj> clone, int id) override
    {
        for (auto& obj : objects)
            if (obj->GetId() == id)
                obj = std::move(clone);
    }
    void AddObjectFromHistory(std::unique_ptr<CDrawObj> clone, int page) override
    {
        clone->SetPage(page);
        objects.push_back(std::move(clone));
    }
    // Null tells that no object has the id, as after undoing a creation.
    CDrawObj* FindObject(int id) override
    {
        for (auto& obj : objects)
            if (obj->GetId() == id)
                return obj.get();
        return nullptr;
    }
    void DeleteObject(CDrawObj* target) override
    {
        std::erase_if(objects, [&](const auto& obj) { return obj.get() == target; });
    }
    void SetCurrentPage(int p) override { page = p; }
    void SetOrientation(int landscape) override { orientation = landscape; }
    void SetPaper(int id, int duplex) override
    {
        paperId = id;
        paperDuplex = duplex;
    }

    std::vector<std::unique_ptr<CDrawObj>> objects;
    int page = 0, orientation = 0, paperId = 0, paperDuplex = 0;
};

void Move(CDrawObj* obj, int dx)
{
    const SIZE d{dx, 0};
    obj->MoveBy(&d, nullptr, FALSE);
}

// The object must exist, as the result of FindObject is used unchecked.
int LeftOf(FakeTarget& t, int id) { return t.FindObject(id)->GetFrame()[CDrawObj::TL].x; }

// Stands in for the user: notes how many entries it was given, selects one and closes with OK or
// Cancel. shown stays unchanged if the dialog is never run, which a test below relies on.
class ScriptedDialog : public IUndoHistoryDialog {
public:
    bool Run(CUndoHistoryList& list) override
    {
        shown = list.GetEntries().size();
        list.Select(choice);
        return ok;
    }
    int choice = -1;
    bool ok = true;
    size_t shown = 0;
};

} // namespace

TEST(CUndoRedo, RepeatedDragsOfOneObjectMergeIntoOneRecord)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    const int id = a->GetId();
    CUndoRedo history;
    history.Record(UNDO_BASELINE, a);
    EXPECT_FALSE(history.CanUndo());
    for (int i = 0; i < 3; ++i) {
        Move(a, 10);
        history.Record(UNDO_MOVE, a);
    }
    // The baseline and one move are left, since each further move of the same object updates the
    // last record. Undo therefore goes from 30 straight back to 0, and redo returns to 30.
    ASSERT_EQ(2u, history.GetOps().size());
    EXPECT_EQ(UNDO_MOVE, history.GetCurrent()->code);
    EXPECT_EQ(id, history.GetCurrent()->GetObjectId());
    ASSERT_TRUE(ApplyUndo(history, doc));
    EXPECT_EQ(0, LeftOf(doc, id));
    EXPECT_FALSE(history.CanUndo());
    ASSERT_TRUE(history.CanRedo());
    ASSERT_TRUE(ApplyRedo(history, doc));
    EXPECT_EQ(30, LeftOf(doc, id));
    EXPECT_TRUE(history.IsEnabled());
}

TEST(CUndoRedo, MovesOfTwoObjectsAreTwoRecords)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    TestObj* b = doc.Add(CRect(200, 0, 300, 50));
    const int ia = a->GetId(), ib = b->GetId();
    CUndoRedo history;
    history.Record(UNDO_BASELINE, a);
    history.Record(UNDO_BASELINE, b);
    Move(a, 5);
    history.Record(UNDO_MOVE, a);
    Move(b, 7);
    history.Record(UNDO_MOVE, b);
    // Two baselines and two moves: a move of another object is not merged. Each undo then has to
    // look past the other object's records to find the earlier copy.
    EXPECT_EQ(4u, history.GetOps().size());
    ApplyUndo(history, doc);
    ApplyUndo(history, doc);
    EXPECT_EQ(0, LeftOf(doc, ia));
    EXPECT_EQ(200, LeftOf(doc, ib));
    EXPECT_FALSE(history.CanUndo());
}

TEST(CUndoRedo, NewEditAfterUndoDropsTheRedoSide)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history;
    history.Record(UNDO_BASELINE, a);
    history.Record(UNDO_MOVE, a);
    history.Record(UNDO_SIZE, a);
    history.Record(UNDO_PROPERTIES, a);
    ApplyUndo(history, doc);
    // Two undos leave the cursor on the move, so the next record cuts off the size and properties
    // records and becomes the third.
    ApplyUndo(history, doc);
    EXPECT_TRUE(history.CanRedo());
    // The undos have put clones into the document, so the object is fetched again instead of using
    // a.
    history.Record(UNDO_ROTATE, doc.objects[0].get());
    EXPECT_FALSE(history.CanRedo());
    ASSERT_EQ(3u, history.GetOps().size());
    EXPECT_EQ(UNDO_ROTATE, history.GetOps()[2]->code);
}

TEST(CUndoRedo, UndoOfACreationRemovesItAndRedoKeepsTheId)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50), 1);
    const int id = a->GetId();
    CUndoRedo history;
    history.Record(UNDO_CREATE, a);
    // The creation is the first record, so undoing it leaves the cursor before the list, from
    // where redo is still possible.
    ApplyUndo(history, doc);
    EXPECT_EQ(nullptr, doc.FindObject(id));
    EXPECT_TRUE(history.CanRedo());
    ApplyRedo(history, doc);
    ASSERT_NE(nullptr, doc.FindObject(id));
    EXPECT_EQ(1, doc.FindObject(id)->GetPage());
    // A later record of the object still applies to it.
    Move(doc.FindObject(id), 40);
    history.Record(UNDO_MOVE, doc.FindObject(id));
    // The creation record also serves as the earlier copy: the object goes from 40 back to 0
    // without a baseline.
    ApplyUndo(history, doc);
    EXPECT_EQ(0, LeftOf(doc, id));
}

TEST(CUndoRedo, DeletedObjectComesBackOnItsOwnPage)
{
    FakeTarget doc;
    doc.page = 0; // the view shows another page
    TestObj* a = doc.Add(CRect(0, 0, 100, 50), 3);
    const int id = a->GetId();
    CUndoRedo history;
    history.Record(UNDO_BASELINE, a);
    // The record is made while the object still exists, because it is the source of the copy that
    // undo brings back.
    history.Record(UNDO_DELETE, a);
    doc.DeleteObject(a);
    ApplyUndo(history, doc);
    ASSERT_NE(nullptr, doc.FindObject(id));
    EXPECT_EQ(3, doc.FindObject(id)->GetPage());
    ApplyRedo(history, doc);
    EXPECT_EQ(nullptr, doc.FindObject(id));
}

TEST(CUndoRedo, ValueRecordsGoBackAndForth)
{
    FakeTarget doc;
    CUndoRedo history;
    history.RecordValues(UNDO_PAGE, 0, 2);
    history.RecordValues(UNDO_ORIENTATION, 0, 1);
    // The old paper and duplex come first, then the new ones: undo sets 11 and 0, redo 42 and 1.
    history.RecordPaperChange(UNDO_PAPER, 11, 0, 42, 1);
    ApplyUndo(history, doc);
    EXPECT_EQ(11, doc.paperId);
    EXPECT_EQ(0, doc.paperDuplex);
    ApplyRedo(history, doc);
    EXPECT_EQ(42, doc.paperId);
    EXPECT_EQ(1, doc.paperDuplex);
    ApplyUndo(history, doc);
    ApplyUndo(history, doc);
    EXPECT_EQ(0, doc.orientation);
    ApplyUndo(history, doc);
    EXPECT_EQ(0, doc.page);
    // All three records are undone. The cursor is now before the first one, so a further undo
    // returns false.
    EXPECT_EQ(nullptr, history.GetCurrent());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo()); // a cursor before the first record can redo
    EXPECT_FALSE(ApplyUndo(history, doc));
    ApplyRedo(history, doc);
    EXPECT_EQ(2, doc.page);
}

TEST(CUndoRedo, NothingIsRecordedWhileDisabled)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history;
    history.SetEnabled(FALSE);
    history.Record(UNDO_MOVE, a);
    EXPECT_TRUE(history.GetOps().empty());
}

TEST(CUndoRedo, UndoWithoutAnEarlierCopyChangesOnlyTheCursor)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history;
    Move(a, 10);
    history.Record(UNDO_MOVE, a);
    ApplyUndo(history, doc);
    // With no baseline there is nothing to restore: the undo counts as a step, but the object
    // stays at 10.
    EXPECT_EQ(10, LeftOf(doc, a->GetId()));
    EXPECT_EQ(nullptr, history.GetCurrent());
}

TEST(CUndoRedo, MenuTextsNameTheSteps)
{
    RecordingUi ui;
    ui.strings[IDS_UNDO_FORMAT] = "Annuler %s";
    ui.strings[IDS_REDO_FORMAT] = "Rétablir %s";
    ui.strings[IDS_UNDO_NAME_BASE + UNDO_MOVE] = "déplacement";
    ui.strings[IDS_UNDO_NAME_BASE + UNDO_SIZE] = "taille";
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history;
    history.Record(UNDO_MOVE, a);
    history.Record(UNDO_SIZE, a);
    // The cursor now rests on the move. The undo text names the record at the cursor, the redo
    // text the one after it, and each name's string id is the base plus the record code.
    ApplyUndo(history, doc);
    std::string text;
    history.GetUndoText(text);
    EXPECT_EQ("Annuler déplacement", text);
    history.GetRedoText(text);
    EXPECT_EQ("Rétablir taille", text);
}

TEST(CUndoRedo, DepthBoundsTheEditsAndKeepsUndoCorrect)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    TestObj* b = doc.Add(CRect(200, 0, 300, 50));
    const int ia = a->GetId(), ib = b->GetId();
    // Only edits count towards the depth of 2; baselines come on top.
    CUndoRedo history(2);
    history.Record(UNDO_BASELINE, a);
    history.Record(UNDO_BASELINE, b);
    Move(a, 10); // 10: this edit falls out of the history
    history.Record(UNDO_MOVE, a);
    Move(b, 5);
    history.Record(UNDO_MOVE, b);
    Move(a, 10); // 20
    // Recorded as a size change, so this step has a code of its own in the list.
    history.Record(UNDO_SIZE, a);
    history.RecordValues(UNDO_PAGE, 0, 1);
    int edits = 0;
    for (const auto& op : history.GetOps())
        edits += op->code != UNDO_BASELINE;
    EXPECT_EQ(2, edits);
    ApplyUndo(history, doc); // page
    ApplyUndo(history, doc); // size of a: back to the state after the dropped move
    // The two oldest edits have dropped out, but their results live on in the baselines: a returns
    // to 10, not 0, and b stays at 205.
    EXPECT_EQ(10, LeftOf(doc, ia));
    EXPECT_EQ(205, LeftOf(doc, ib));
    EXPECT_FALSE(history.CanUndo());
    // Baselines stay one per object.
    EXPECT_EQ(4u, history.GetOps().size());
}

TEST(CUndoRedo, DepthDropsTheRecordsOfADeletedObject)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    TestObj* b = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history(1);
    history.Record(UNDO_BASELINE, a);
    history.Record(UNDO_DELETE, a);
    doc.DeleteObject(a);
    history.Record(UNDO_MOVE, b);
    // With a depth of 1 the move pushes out the deletion. The baseline of a goes with it, since no
    // record is left that could bring a back.
    ASSERT_EQ(1u, history.GetOps().size());
    EXPECT_EQ(UNDO_MOVE, history.GetOps()[0]->code);
}

TEST(CUndoHistory, ListLeavesOutBaselinesAndCountsSteps)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    TestObj* b = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history;
    history.Record(UNDO_BASELINE, a);
    history.Record(UNDO_BASELINE, b);
    history.Record(UNDO_MOVE, a);
    history.Record(UNDO_MOVE, b);
    ScriptedDialog dialog;
    dialog.choice = 0;
    // The result is the number of steps from the cursor to the chosen entry, negative for undo.
    // The dialog moves nothing itself, so the next calls start from the same cursor.
    EXPECT_EQ(-1, history.RunHistoryDialog(dialog));
    EXPECT_EQ(2u, dialog.shown);
    dialog.ok = false;
    // Cancel gives 0 even though entry 0 is still selected.
    EXPECT_EQ(0, history.RunHistoryDialog(dialog));
    dialog.ok = true;
    dialog.choice = 1; // the cursor's own entry
    EXPECT_EQ(0, history.RunHistoryDialog(dialog));

    ApplyUndo(history, doc);
    dialog.choice = 1;
    // After one undo the cursor is on the first entry, so choosing the second means one redo.
    EXPECT_EQ(1, history.RunHistoryDialog(dialog));
    ApplyUndo(history, doc); // cursor on a baseline: closes at once
    dialog.shown = 0;
    EXPECT_EQ(0, history.RunHistoryDialog(dialog));
    EXPECT_EQ(0u, dialog.shown);
}

TEST(CUndoHistory, BaselineBetweenTheEntriesIsStepped)
{
    FakeTarget doc;
    TestObj* a = doc.Add(CRect(0, 0, 100, 50));
    TestObj* p = doc.Add(CRect(0, 0, 100, 50));
    CUndoRedo history;
    history.Record(UNDO_MOVE, a);
    history.Record(UNDO_BASELINE, p);
    history.Record(UNDO_SIZE, a);
    ScriptedDialog dialog;
    dialog.choice = 0;
    // The list shows two entries, but the hidden baseline between them is a step of its own, so
    // the way from the size record to the move is 2, not 1.
    EXPECT_EQ(-2, history.RunHistoryDialog(dialog));
}

TEST(CUndoRedo, DepthComesFromTheSettings)
{
    const std::string folder = testing::TempDir() + "undo_depth_settings";
    // Files from an earlier run would replace the default depth expected first.
    std::filesystem::remove_all(folder);
    auto previous = SetSettings(std::make_unique<CSettingsStore>(folder + "/user.ini", folder + "/machine.ini"));
    // The depth is read when a history is constructed, so each check creates a new one after
    // changing the setting.
    EXPECT_EQ(CUndoRedo::kDefaultDepth, CUndoRedo().GetDepth());
    Settings().WriteProfileInt("Options", "UndoDepth", 3);
    EXPECT_EQ(3, CUndoRedo().GetDepth());
    Settings().WriteProfileInt("Options", "UndoDepth", 0);
    EXPECT_EQ(1, CUndoRedo().GetDepth()); // at least one step stays undoable
    // The settings are global, so the former store goes back before the temporary files are
    // deleted.
    SetSettings(std::move(previous));
    std::filesystem::remove_all(folder);
}
