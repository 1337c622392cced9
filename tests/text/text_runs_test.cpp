/*
 * Checks how formatting cuts the text into runs and joins equal neighbours again, mostly by
 * comparing (first, length) spans. While m_bEditing is set, a format applies to the selection or
 * the caret; otherwise it applies to the whole text. Most tests therefore turn editing on, set a
 * selection, apply a format and read the spans. Empty runs get close attention, because they hold
 * a format chosen at the caret until something is typed.
 */
#include "text_fixture.h"

#include <gtest/gtest.h>

using Spans = std::vector<std::pair<int, int>>;

TEST(CTextBufferRuns, ColourOnPartOfOneRunSplitsItAndTheOldColourMergesBack)
{
    auto b = MakeText("Hello");
    b->m_bEditing = TRUE;
    b->SetSelection(1, 3);
    // Red on [1,3) leaves "H", "el" and "lo". The selection stays, so the second SetColour reaches
    // the same characters and makes all three runs equal, hence one run again.
    b->SetColour(RGB(255, 0, 0));
    EXPECT_EQ((Spans{{0, 1}, {1, 2}, {3, 2}}), RunSpans(*b));
    EXPECT_EQ(RGB(255, 0, 0), b->Runs()[1]->m_crColour);
    EXPECT_EQ(RGB(0, 0, 0), b->Runs()[2]->m_crColour);
    b->SetColour(RGB(0, 0, 0));
    EXPECT_EQ((Spans{{0, 5}}), RunSpans(*b));
}

TEST(CTextBufferRuns, OutsideEditingTheWholeTextIsFormatted)
{
    auto b = MakeText("Hello");
    b->SetSelection(1, 3);
    // The selection does not limit the format here, yet it must come through unchanged.
    b->ApplyFormat("Times", 20, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    EXPECT_EQ((Spans{{0, 5}}), RunSpans(*b));
    EXPECT_EQ("Times", b->Runs()[0]->m_strFace);
    EXPECT_EQ(20, b->Runs()[0]->m_nSize);
    EXPECT_EQ(1, b->GetAnchor());
    EXPECT_EQ(3, b->GetCaret());
}

TEST(CTextBufferRuns, FormatAtTheCaretMakesAnEmptyRunThatTakesWhatIsTypedNext)
{
    auto b = MakeText("abcd");
    b->m_bEditing = TRUE;
    b->SetSelection(-1, 2);
    // With no selection, the run is split at 2 and an empty bold run is put between the halves.
    // GetStyleFlag at the caret reads that empty run.
    b->ToggleStyleFlag(0);
    EXPECT_EQ((Spans{{0, 2}, {2, 0}, {2, 2}}), RunSpans(*b));
    EXPECT_EQ(STYLE_BOLD, b->GetStyleFlag(0));
    b->TypeChar('X');
    // 'Y' continues the bold run that 'X' began, so its length is 2 and the last run moves to 4.
    b->TypeChar('Y');
    EXPECT_EQ((Spans{{0, 2}, {2, 2}, {4, 2}}), RunSpans(*b));
    EXPECT_EQ(STYLE_BOLD, b->Runs()[1]->m_dwFlags);
    // Deleting the bold characters again leaves no empty run once the text is not empty.
    b->OnKey(VK_BACK);
    b->OnKey(VK_BACK);
    EXPECT_EQ("abcd", TextOf(*b));
    // The emptied run is removed, but the halves on either side stay separate although their
    // formats are equal: deleting doesn't merge as formatting does.
    EXPECT_EQ((Spans{{0, 2}, {2, 2}}), RunSpans(*b));
}

TEST(CTextBufferRuns, BackspaceBeforeAnEmptyCaretRunShortensTheRunThatHeldTheCharacter)
{
    auto b = MakeText("abcd");
    b->m_bEditing = TRUE;
    b->SetSelection(-1, 2);
    b->SetColour(RGB(0, 0, 255)); // empty blue run at 2
    b->OnKey(VK_BACK);           // deletes 'b'
    EXPECT_EQ("acd", TextOf(*b));
    // 'b' was the last character of the first run, so {0,2} becomes {0,1}. Taking it from the run
    // at the caret instead would shorten "cd".
    EXPECT_EQ((Spans{{0, 1}, {1, 2}}), RunSpans(*b));
    EXPECT_EQ(RGB(0, 0, 0), b->Runs()[1]->m_crColour); // "cd" keeps its colour
}

TEST(CTextBufferRuns, ToggleChangesOnlyThatFlagInEachRun)
{
    auto b = MakeText("abcdef");
    b->m_bEditing = TRUE;
    b->SetSelection(0, 2);
    b->ToggleStyleFlag(1); // italic on "ab"
    b->SetSelection(2, 4);
    b->ToggleStyleFlag(2); // underline on "cd"
    b->SetSelection(0, 6);
    // The selection spans three runs with different flags. Each gains bold and keeps its own other
    // flags, so they remain unequal and don't merge.
    b->ToggleStyleFlag(0); // bold everywhere
    ASSERT_EQ((Spans{{0, 2}, {2, 2}, {4, 2}}), RunSpans(*b));
    EXPECT_EQ(STYLE_BOLD | STYLE_ITALIC, b->Runs()[0]->m_dwFlags);
    EXPECT_EQ(STYLE_BOLD | STYLE_UNDERLINE, b->Runs()[1]->m_dwFlags);
    EXPECT_EQ(STYLE_BOLD, b->Runs()[2]->m_dwFlags);
    b->ToggleStyleFlag(0);
    EXPECT_EQ(STYLE_ITALIC, b->Runs()[0]->m_dwFlags);
    EXPECT_EQ(STYLE_UNDERLINE, b->Runs()[1]->m_dwFlags);
    EXPECT_EQ(0u, b->Runs()[2]->m_dwFlags);
}

TEST(CTextBufferRuns, ColourOnAnEmptyTextOrAtStartOfAnAnchorChangesNoRun)
{
    auto empty = MakeText("");
    empty->SetColour(RGB(9, 9, 9)); // outside editing
    EXPECT_EQ(0u, empty->Runs()[0]->m_crColour);

    auto b = MakeText("abc");
    b->m_bEditing = TRUE;
    // Anchor and caret are equal: nothing is selected, but an anchor exists. At 0 this makes no
    // empty run, while at 1 below it does.
    b->SetSelection(0, 0);
    b->SetColour(RGB(9, 9, 9));
    EXPECT_EQ((Spans{{0, 3}}), RunSpans(*b));
    b->SetSelection(1, 1);
    b->SetColour(RGB(9, 9, 9));
    EXPECT_EQ((Spans{{0, 1}, {1, 0}, {1, 2}}), RunSpans(*b));
}

TEST(CTextBufferRuns, RunAtFindsRunsByPosition)
{
    auto b = MakeText("Hello");
    b->m_bEditing = TRUE;
    b->SetSelection(1, 3);
    b->SetColour(RGB(255, 0, 0));
    EXPECT_EQ(b->Runs()[0].get(), b->RunAt(0, FALSE));
    EXPECT_EQ(b->Runs()[1].get(), b->RunAt(1, FALSE));
    EXPECT_EQ(b->Runs()[1].get(), b->RunAt(2, FALSE));
    // 5 is the text length, past the last character, and still finds the last run.
    EXPECT_EQ(b->Runs()[2].get(), b->RunAt(5, FALSE));
    b->SetSelection(-1, 2);
    // With no selection the colour is that of the run around the caret, here [1,3).
    EXPECT_EQ(RGB(255, 0, 0), b->GetColour());
    std::string face;
    int size = 0;
    b->GetFontAtCaret(face, size);
    EXPECT_EQ("Arial", face);
    EXPECT_EQ(12, size);
}

TEST(CTextBufferRuns, MergeComparesFacesWithoutCase)
{
    auto b = MakeText("abcd");
    b->m_bEditing = TRUE;
    b->SetSelection(0, 2);
    b->ApplyFormat("Verdana", 0, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    b->SetSelection(2, 4);
    // "Verdana" and "VERDANA" count as one face, so the second format makes the two halves equal
    // and they join.
    b->ApplyFormat("VERDANA", 0, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    EXPECT_EQ((Spans{{0, 4}}), RunSpans(*b));
}
