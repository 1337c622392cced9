// Alignment, lock, the rotation dialog, the text-object commands and the grid at a low zoom.
#include "view_fixtures.h"

#include "document/colour_dialog.h"
#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "platform/gdi/recording_dc.h"
#include "resources/edit_ids.h"
#include "support/recording_ui.h"
#include "text/field_codes.h"
#include "text/text_buffer.h"
#include "view/core/edit_dialogs.h"
#include "view/core/view_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Dialogs that answer as the test says and keep what they were shown.
class ScriptedDialogs : public IEditDialogs {
public:
    // Installs itself for its lifetime and hands back the dialogs that were there before, so one
    // test's answers don't reach the next.
    ScriptedDialogs() { m_previous = SetEditDialogs(this); }
    ~ScriptedDialogs() override { SetEditDialogs(m_previous); }
    bool ChooseRotation(int& angle) override
    {
        // The starting angle is kept before the answer is looked at, so a cancelled dialog can be
        // checked too.
        shownAngle = angle;
        // An empty optional plays the Cancel button: false, with the angle left as it came.
        if (!rotation)
            return false;
        angle = *rotation;
        return true;
    }
    bool ChoosePercent(int mode, int& value) override
    {
        shownMode = mode;
        shownPercent = value;
        if (!percent)
            return false;
        value = *percent;
        return true;
    }
    std::optional<int> rotation, percent;
    // -1 until the dialog concerned has been asked for.
    int shownAngle = -1, shownMode = -1, shownPercent = -1;

private:
    IEditDialogs* m_previous = nullptr;
};

// Gives each test a document with one A4 page and a view on it. The members are built in the order
// declared, so the recorder and the scripted dialogs are in place before the view and outlast it.
class ArrangeCommands : public ::testing::Test {
protected:
    ArrangeCommands()
    {
        ui.strings[12103] = "%s"; // the undo item's text is the step's name
        MakeA4Pages(doc.GetPaper(), 1);
        view.m_nZoomMode = ZOOM_ACTUAL;
        view.OnInitialUpdate();
    }
    CDrawText* AddText()
    {
        // The document takes ownership; the pointer returned stays usable while the object is in
        // the document.
        auto* text = doc.Add(std::make_unique<CDrawText>(CRect(100, 500, 500, 600)), 0);
        const std::string words = "Bonjour";
        text->GetTextBuffer()->TypePlainText(reinterpret_cast<const BYTE*>(words.data()), words.size(), false);
        text->GetTextBuffer()->SetSelection(0, 7);
        text->SetEditing(FALSE);
        // The creation is a history step of its own, which tests that count steps must include.
        view.GetUndo().Record(UNDO_CREATE, text);
        view.Select(text);
        return text;
    }
    bool Enabled(int id) { return ViewCommandState(view, id).enabled; }
    // Counts by undoing, so the document is back at its start afterwards. The cap of 50 ends the
    // loop should Undo keep succeeding.
    int UndoSteps()
    {
        int n = 0;
        while (n < 50 && view.Undo())
            ++n;
        return n;
    }

    RecordingUi ui; // the undo names as their string ids
    ScriptedDialogs dialogs;
    CDrawDoc doc;
    TestView view{&doc, CSize(1200, 1200)};
};

} // namespace

TEST_F(ArrangeCommands, SixAlignmentsOnTheFirstSelectedObject)
{
    struct Case {
        int mode;
        CRect expected; // of the 100 x 50 object against the 301 x 201 reference at (200, 100)
    };
    // Modes 0 to 2 move across and 3 to 5 move down. The centre is 200 + (301 - 100) / 2 = 300 and
    // the right edge 501 - 100 = 401; vertically, 100 + (201 - 50) / 2 = 175 and 301 - 50 = 251,
    // halves cut off.
    const Case cases[] = {
        {0, CRect(200, 700, 300, 750)}, {1, CRect(300, 700, 400, 750)}, {2, CRect(401, 700, 501, 750)},
        {3, CRect(600, 100, 700, 150)}, {4, CRect(600, 175, 700, 225)}, {5, CRect(600, 251, 700, 301)},
    };
    for (const Case& c : cases) {
        // A new document for each mode, so that every case starts from the same positions.
        CDrawDoc d;
        MakeA4Pages(d.GetPaper(), 1);
        TestView v(&d, CSize(1200, 1200));
        v.OnInitialUpdate();
        CDrawRect* reference = AddBox(d, CRect(200, 100, 501, 301), 0);
        CDrawRect* moved = AddBox(d, CRect(600, 700, 700, 750), 0);
        // Selection order matters: the first object selected is the reference and stays where it
        // is. TRUE adds to the selection instead of replacing it.
        v.Select(reference);
        v.Select(moved, TRUE);
        EXPECT_TRUE(ViewCommandState(v, ID_ALIGN_LEFT).enabled);
        v.AlignSelection(c.mode);
        EXPECT_EQ(c.expected, moved->GetBoundingRect()) << "mode " << c.mode;
        EXPECT_EQ(CRect(200, 100, 501, 301), reference->GetBoundingRect());
        EXPECT_TRUE(v.Undo()) << "mode " << c.mode; // one record for the moved object
    }
}

TEST_F(ArrangeCommands, ALockedReferenceAlignsNothing)
{
    CDrawRect* reference = AddBox(doc, CRect(200, 100, 300, 200), 0);
    CDrawRect* other = AddBox(doc, CRect(600, 700, 700, 750), 0);
    view.Select(reference);
    view.Select(other, TRUE);
    reference->m_bLocked = TRUE;
    EXPECT_FALSE(Enabled(ID_ALIGN_RIGHT));
    // Called directly, past the disabled command, to show that the method checks the lock itself.
    view.AlignSelection(0);
    EXPECT_EQ(CRect(600, 700, 700, 750), other->GetBoundingRect());
    reference->m_bLocked = FALSE;
    view.Select(reference);
    EXPECT_FALSE(Enabled(ID_ALIGN_RIGHT)); // one object is no alignment
}

TEST_F(ArrangeCommands, LockUnlocksWhenAnyIsLockedAndNamesWhatItWillDo)
{
    CDrawRect* a = AddBox(doc, CRect(200, 100, 300, 200), 0);
    CDrawText* text = AddText();
    text->SetEditing(TRUE);
    view.Select(a, TRUE);
    EXPECT_EQ(static_cast<unsigned>(IDS_LOCK_COMMAND_LOCK), ViewCommandState(view, ID_TOGGLE_LOCK).textId);
    view.OnToggleLock();
    EXPECT_TRUE(a->m_bLocked);
    EXPECT_TRUE(text->m_bLocked);
    // Locking also ends the editing of a text.
    EXPECT_FALSE(text->IsEditingContent());
    // One locked and one unlocked object: any lock in the selection makes the command an unlock
    // for all of it.
    a->m_bLocked = FALSE;
    EXPECT_EQ(static_cast<unsigned>(IDS_LOCK_COMMAND_UNLOCK), ViewCommandState(view, ID_TOGGLE_LOCK).textId);
    view.OnToggleLock();
    EXPECT_FALSE(a->m_bLocked);
    EXPECT_FALSE(text->m_bLocked);
    // 1 for the creation, 2 for locking and 2 for unlocking.
    EXPECT_EQ(5, UndoSteps()); // two records each time, and the text's creation
}

TEST_F(ArrangeCommands, RotationDialogStartsOnTheAngleAndTurnsByTheDifference)
{
    // Angles are held in radians, and 57.29... is 180 / pi. The fraction is cut towards zero, then
    // the result is brought into one turn: -30.5 becomes -30 and then 330, and 370 becomes 10.
    EXPECT_EQ(29, RotationDialogAngle(29.9999999 / 57.29577951308232));
    EXPECT_EQ(330, RotationDialogAngle(-30.5 / 57.29577951308232)); // -30, onto the slider's range
    EXPECT_EQ(10, RotationDialogAngle(370.0 / 57.29577951308232));

    CDrawRect* box = AddBox(doc, CRect(200, 100, 300, 200), 0);
    view.Select(box);
    dialogs.rotation = 45;
    view.OnRotateDialog();
    EXPECT_EQ(0, dialogs.shownAngle);
    EXPECT_NEAR(45.0, box->GetAngle() * 57.29577951308232, 1e-9);

    // Confirmed unchanged: a turn by nothing, still recorded.
    dialogs.rotation = 45;
    // The object turns by the chosen angle less the current one, here 45 - 45 = 0.
    view.OnRotateDialog();
    EXPECT_EQ(45, dialogs.shownAngle);
    EXPECT_TRUE(view.Undo());

    // Cancelled: the angle stays and nothing is recorded.
    const double angle = box->GetAngle();
    std::string before, after;
    // The undo text names the latest step, so comparing it before and after shows whether a step
    // with another name was added.
    view.GetUndo().GetUndoText(before);
    dialogs.rotation.reset();
    view.OnRotateDialog();
    EXPECT_EQ(angle, box->GetAngle());
    view.GetUndo().GetUndoText(after);
    EXPECT_EQ(before, after);

    // Not with a page picture, a locked object or two objects.
    box->m_bLocked = TRUE;
    EXPECT_FALSE(Enabled(ID_ROTATE_DIALOG));
}

TEST_F(ArrangeCommands, TextStyleAlignmentAndTheirMarks)
{
    CDrawText* text = AddText();
    EXPECT_EQ(0, ViewCommandState(view, ID_TEXT_BOLD).check);
    // The text isn't being edited, so bold goes on the whole of it.
    EXPECT_TRUE(RunViewCommand(view, ID_TEXT_BOLD));
    EXPECT_EQ(1, text->GetStyleFlag(0));
    EXPECT_EQ(1, ViewCommandState(view, ID_TEXT_BOLD).check);
    EXPECT_TRUE(RunViewCommand(view, ID_TEXT_BOLD));
    EXPECT_EQ(0, text->GetStyleFlag(0));
    EXPECT_TRUE(RunViewCommand(view, ID_TEXT_ALIGN_RIGHT));
    EXPECT_EQ(2, text->GetAlignment());
    EXPECT_EQ(1, ViewCommandState(view, ID_TEXT_ALIGN_RIGHT).check);
    EXPECT_EQ(0, ViewCommandState(view, ID_TEXT_ALIGN_LEFT).check);
    EXPECT_TRUE(view.Undo());
    // The history puts its own copy of the text back.
    text = static_cast<CDrawText*>(doc.GetObjects().GetTail());
    EXPECT_EQ(0, text->GetAlignment());

    // Without a text the commands are disabled, yet refresh the property palette when sent.
    view.OnSelectNone();
    EXPECT_FALSE(Enabled(ID_TEXT_ALIGN_CENTRE));
    // Clears any request left by earlier steps, so the one read below comes from OnTextAlignment.
    doc.TestAndClearBarRefresh(FLASHBAR_PROPERTIES);
    view.OnTextAlignment(1);
    EXPECT_TRUE(doc.TestAndClearBarRefresh(FLASHBAR_PROPERTIES));
}

TEST_F(ArrangeCommands, SpacingThroughThePercentDialogAndCancelChangesNothing)
{
    CDrawText* text = AddText();
    std::string before, after;
    view.GetUndo().GetUndoText(before);
    dialogs.percent.reset();
    // Mode 0 is the line spacing and mode 1 the paragraph spacing. The dialog opens on the current
    // value, 100.
    view.OnTextSpacing(0);
    EXPECT_EQ(0, dialogs.shownMode);
    EXPECT_EQ(100, dialogs.shownPercent);
    EXPECT_EQ(100, text->GetLineSpacing());
    view.GetUndo().GetUndoText(after);
    EXPECT_EQ(before, after);
    dialogs.percent = 150;
    view.OnTextSpacing(1);
    EXPECT_EQ(1, dialogs.shownMode);
    EXPECT_EQ(150, text->GetParagraphSpacing());
    view.GetUndo().GetUndoText(after);
    EXPECT_NE(before, after);
}

TEST_F(ArrangeCommands, MergeFieldAndParagraphBreakOnlyWhileEditing)
{
    CDrawText* text = AddText();
    EXPECT_FALSE(Enabled(ID_TEXT_MERGE_FIELD));
    EXPECT_FALSE(Enabled(ID_TEXT_PARAGRAPH_BREAK));
    text->SetEditing(TRUE);
    EXPECT_TRUE(Enabled(ID_TEXT_MERGE_FIELD));
    // Drops the selection AddText made and puts the caret at the end. Otherwise the break would
    // replace "Bonjour" instead of following it at index 7.
    text->GetTextBuffer()->SetSelection(-1, 7);
    EXPECT_TRUE(RunViewCommand(view, ID_TEXT_PARAGRAPH_BREAK));
    EXPECT_EQ(8, text->GetTextBuffer()->GetLength());
    EXPECT_EQ(PARAGRAPH_BREAK, text->GetTextBuffer()->CharAt(7));
    // No field dialog in this build: cancelled, nothing typed.
    EXPECT_TRUE(RunViewCommand(view, ID_TEXT_MERGE_FIELD));
    EXPECT_EQ(8, text->GetTextBuffer()->GetLength());
}

TEST_F(ArrangeCommands, EditContentStartsTextEditingUnlessLocked)
{
    CDrawText* text = AddText();
    EXPECT_TRUE(Enabled(ID_EDIT_CONTENT));
    view.OnEditContent();
    EXPECT_TRUE(text->IsEditingContent());
    EXPECT_FALSE(Enabled(ID_EDIT_CONTENT));
    text->SetEditing(FALSE);
    text->m_bLocked = TRUE;
    EXPECT_FALSE(Enabled(ID_EDIT_CONTENT));
    // The method refuses a locked text by itself, not just through the disabled command.
    view.OnEditContent();
    EXPECT_FALSE(text->IsEditingContent());
}

TEST_F(ArrangeCommands, GridLinesCloserThanTwoPixelsAreLeftOut)
{
    const CRect page(0, 0, 400, 560);
    const auto lines = [&](int scaledWidth) {
        // 1169 / 827 keeps the page's proportions, and a scaled width of 827 stands for 100 %.
        view.m_sizeScaled = CSize(scaledWidth, scaledWidth * 1169 / 827);
        CRecordingDC dc;
        view.DrawGrid(&dc, page);
        int minor = 0, major = 0;
        // Minor lines are told from major ones by their dotted pen.
        for (const CGdiRecord& r : dc.RecordsOf(GdiOp::LineTo))
            ++(r.pen.lopnStyle == PS_DOT ? minor : major);
        return std::pair(minor, major);
    };
    // At 100 % a step of 157 units with three minor lines between.
    const auto full = lines(827);
    EXPECT_GT(full.first, 0);
    // A step of 8 units keeps its major lines only; one of 1 unit draws no grid at all.
    const auto small = lines(40);
    // 157 * 40 / 827 is about 7.6, and a quarter of it, the gap between minor lines, falls below
    // two pixels.
    EXPECT_EQ(0, small.first);
    EXPECT_GT(small.second, 4);
    // 157 * 5 / 827 is about 0.95, so even the major lines would be too close.
    EXPECT_EQ(std::pair(0, 0), lines(5));
}
