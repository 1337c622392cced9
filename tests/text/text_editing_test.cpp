/*
 * Drives CTextBuffer through typed characters, virtual keys and points, then compares the text,
 * caret, anchor and runs it ends with. The tests build their buffers with MakeText, which leaves
 * the caret at the end, and place a caret or selection with SetSelection, where an anchor of -1
 * means no selection. Moves between lines and point hits work on positions left by LayoutInFrame,
 * so those tests lay out first with a FixedMeasurer, whose characters are 10 wide. The last tests
 * check what CopyFrom carries over.
 */
#include "text_fixture.h"

#include "fixed_measurer.h"

#include <gtest/gtest.h>

TEST(CTextBufferEditing, TypingIntoEmptyTextUsesItsRunAndDeletingAllKeepsIt)
{
    auto b = MakeText("");
    // The colour marks this run, so the checks below can tell it from a newly made default run.
    b->Runs()[0]->SetColour(RGB(1, 2, 3));
    for (char c : std::string("abc"))
        b->TypeChar(c);
    EXPECT_EQ("abc", TextOf(*b));
    EXPECT_EQ(3, b->GetCaret());
    ASSERT_EQ(1u, b->Runs().size());
    EXPECT_EQ(std::make_pair(0, 3), RunSpans(*b)[0]);
    // The run shrinks from length 3 to 0 but stays, so the next character typed would still find
    // its colour.
    for (int i = 0; i < 3; ++i)
        b->TypeChar(VK_BACK);
    EXPECT_EQ(0, b->GetLength());
    ASSERT_EQ(1u, b->Runs().size());
    EXPECT_EQ(std::make_pair(0, 0), RunSpans(*b)[0]);
    EXPECT_EQ(RGB(1, 2, 3), b->Runs()[0]->m_crColour);
    EXPECT_EQ(0, b->CharAt(0)); // the trailing 0 follows the text
}

TEST(CTextBufferEditing, TypingReplacesTheSelection)
{
    auto b = MakeText("Hello");
    // Anchor 1 and caret 4 cover "ell"; the typed character takes its place and the caret lands
    // after it, at 2.
    b->SetSelection(1, 4);
    b->TypeChar('i');
    EXPECT_EQ("Hio", TextOf(*b));
    EXPECT_EQ(2, b->GetCaret());
    EXPECT_FALSE(b->HasSelection());
    EXPECT_TRUE(b->m_bModified);
}

TEST(CTextBufferEditing, KeysMoveCaretAndSelectWithShift)
{
    auto b = MakeText("Hello");
    // The caret goes from 5 to 4 with no anchor. The first Shift move then anchors at 4, where it
    // starts, and the second leaves that anchor alone.
    b->OnKey(VK_LEFT);
    b->OnKey(VK_LEFT, KEYMOD_SHIFT);
    b->OnKey(VK_LEFT, KEYMOD_SHIFT);
    EXPECT_EQ(4, b->GetAnchor());
    EXPECT_EQ(2, b->GetCaret());
    b->OnKey(VK_DELETE);
    EXPECT_EQ("Heo", TextOf(*b));
    b->OnKey(VK_HOME, KEYMOD_CTRL);
    EXPECT_EQ(0, b->GetCaret());
    b->OnKey(VK_LEFT);
    EXPECT_EQ(0, b->GetCaret());
    b->OnKey(VK_END, KEYMOD_CTRL | KEYMOD_SHIFT);
    EXPECT_EQ(0, b->GetAnchor());
    EXPECT_EQ(3, b->GetCaret());
    // Without Shift the selection is dropped, and the caret, already at the end, has nowhere to
    // go.
    b->OnKey(VK_RIGHT);
    EXPECT_EQ(-1, b->GetAnchor());
    EXPECT_EQ(3, b->GetCaret());
    b->OnKey(VK_SELECT_ALL);
    EXPECT_EQ(0, b->GetAnchor());
    EXPECT_EQ(3, b->GetCaret());
    b->OnKey(VK_BACK);
    EXPECT_EQ(0, b->GetLength());
}

TEST(CTextBufferEditing, HomeEndAndUpDownFollowTheLaidOutLines)
{
    // Lines [0,4) "aaa " [4,8) "bbb " [8,11) "ccc".
    auto b = MakeText("aaa bbb ccc");
    FixedMeasurer m;
    b->SetSelection(-1, 6);
    int h = 0;
    // A frame of 59 leaves 55 for breaking: "aaa " takes 40, and "bbb " would bring it to 80.
    b->LayoutInFrame(m, 59, &h, 1, 1);
    EXPECT_EQ(1, b->m_nCaretLine);
    b->OnKey(VK_HOME);
    EXPECT_EQ(4, b->GetCaret());
    b->SetSelection(-1, 6);
    b->UpdateCaret();
    // End stops at 8, after the trailing space, which is also the index where the next line
    // starts.
    b->OnKey(VK_END);
    EXPECT_EQ(8, b->GetCaret());

    b->SetSelection(-1, 6);
    b->UpdateCaret();
    // Index 6 is 20 into its line, so Up lands on 0 + 2 and Down, below, on 8 + 2.
    b->OnKey(VK_UP);
    EXPECT_EQ(2, b->GetCaret());
    b->SetSelection(-1, 6);
    b->UpdateCaret();
    b->OnKey(VK_DOWN, KEYMOD_SHIFT);
    EXPECT_EQ(10, b->GetCaret());
    EXPECT_EQ(6, b->GetAnchor());

    // Up on the first line and Down on the last change nothing but the Shift rule.
    b->SetSelection(-1, 1);
    b->UpdateCaret();
    b->OnKey(VK_UP, KEYMOD_SHIFT);
    EXPECT_EQ(1, b->GetCaret());
    EXPECT_EQ(1, b->GetAnchor());
    b->SetSelection(3, 9);
    b->UpdateCaret();
    b->OnKey(VK_DOWN);
    EXPECT_EQ(9, b->GetCaret());
    EXPECT_EQ(-1, b->GetAnchor());
}

TEST(CTextBufferEditing, UpAndDownKeepTheColumnOnScreenInCentredText)
{
    // "aaaaaa " (offset 2) then "bb" (offset 27), centred in a layout width of 74.
    auto b = MakeText("aaaaaa bb");
    b->SetAlignment(TEXT_ALIGN_CENTRE);
    FixedMeasurer m;
    b->SetSelection(-1, 8); // between the two b's
    int h = 0;
    // The break width is 74 - 4 = 70, which "aaaaaa " fills exactly. The caret between the b's is
    // at 27 + 10 = 37.
    b->LayoutInFrame(m, 74, &h, 1, 1);
    ASSERT_EQ(2, b->GetLineCount());
    b->OnKey(VK_UP);
    // Caret x 37 on screen: on the first line indices 3 and 4 lie 5 away, the first wins.
    EXPECT_EQ(3, b->GetCaret());
}

TEST(CTextBufferEditing, FieldCodesAreReportedByFamily)
{
    auto b = MakeText("A");
    BOOL r = TRUE, s = TRUE;
    // Both flags start TRUE to show that the call writes them even when it finds nothing.
    EXPECT_FALSE(b->HasFieldCodes(&r, &s));
    EXPECT_FALSE(r);
    b->TypeChar(0x1002);
    EXPECT_TRUE(b->HasFieldCodes(&r, &s));
    EXPECT_TRUE(r);
    EXPECT_FALSE(s);
    b->TypeChar(0x2003);
    b->HasFieldCodes(&r, &s);
    EXPECT_TRUE(s);
}

TEST(CTextBufferEditing, PointHitsMoveTheCaretOnlyWhileEditing)
{
    auto b = MakeText("abcdef");
    FixedMeasurer m;
    int h = 0;
    b->LayoutInFrame(m, 200, &h, 1, 1);
    b->SetSelection(-1, 0);
    b->SetCaretFromPoint(POINT{27, 5});
    EXPECT_EQ(0, b->GetCaret());
    b->m_bEditing = TRUE;
    b->SetCaretFromPoint(POINT{27, 5}); // px 25 is not left of the midpoint of c (25): index 3
    EXPECT_EQ(3, b->GetCaret());
    // Placing the caret also sets the anchor there, so a following drag has a fixed end to extend
    // from.
    EXPECT_EQ(3, b->GetAnchor());
    b->ExtendSelectionToPoint(POINT{60, 5});
    EXPECT_EQ(6, b->GetCaret());
    EXPECT_EQ(3, b->GetAnchor());
}

TEST(CTextBufferEditing, AngleSetsEveryRunsEscapementAndCachesTheCosine)
{
    auto b = MakeText("ab");
    // Angles are in tenths of a degree: 900 is a right angle, with cosine 0 and sine 1 up to
    // rounding.
    b->SetAngle(900);
    EXPECT_EQ(900, b->Runs()[0]->m_nEscapement);
    EXPECT_NEAR(0.0, b->m_dCos, 1e-12);
    EXPECT_NEAR(1.0, b->m_dSin, 1e-12);
}

TEST(CTextBufferEditing, CopyFromTakesTextRunsAndSettingsButNotTheAngle)
{
    auto src = MakeText("Hello");
    src->SetSelection(1, 3);
    // With editing on, the colour reaches just [1,3), which gives three runs, the red one at index
    // 1.
    src->m_bEditing = TRUE;
    src->SetColour(RGB(255, 0, 0));
    src->SetAngle(450);
    src->m_nLineSpacing = 150;
    src->m_strTextureName = "marbre";
    src->m_nReservedA = 7;
    src->GetTextArt()->m_nKind = 5;
    src->GetTextArt()->AddEffect(58);

    CTextBuffer copy;
    // The copy already owns a run; equal spans below prove that CopyFrom replaces it and doesn't
    // append to it.
    copy.AddDefaultRun();
    copy.CopyFrom(*src);
    EXPECT_EQ("Hello", TextOf(copy));
    EXPECT_EQ(RunSpans(*src), RunSpans(copy));
    EXPECT_EQ(RGB(255, 0, 0), copy.Runs()[1]->m_crColour);
    EXPECT_EQ(150, copy.m_nLineSpacing);
    EXPECT_EQ("marbre", copy.m_strTextureName);
    EXPECT_EQ(7, copy.m_nReservedA);
    EXPECT_EQ(5, copy.GetTextArt()->m_nKind);
    EXPECT_EQ(1, copy.GetTextArt()->m_nEffects);
    EXPECT_EQ(0, copy.GetAngle());
    EXPECT_EQ(0, copy.Runs()[1]->m_nEscapement); // the runs follow the copy's own angle
}

TEST(CTextBufferEditing, CopyOfAZoomedTextMeasuresAtItsOwnZoom)
{
    auto src = MakeText("abc");
    FixedMeasurer m;
    int h = 0;
    src->LayoutInFrame(m, 500, &h, 2, 1);
    CTextBuffer copy;
    copy.CopyFrom(*src);
    // One line of 12 plus 4, with nothing left of the source's 2:1 layout.
    copy.LayoutInFrame(m, 500, &h, 1, 1);
    EXPECT_EQ(12 + 4, h);
}
