#include "text_fixture.h"

#include "fixed_measurer.h"

#include <gtest/gtest.h>

using Spans = std::vector<std::pair<int, int>>;

namespace {
// Lays text out with a break width of breakWidth (frame width breakWidth + 4 at 100 %).
std::unique_ptr<CTextBuffer> LaidOut(const std::string& text, int breakWidth, int align = TEXT_ALIGN_LEFT)
{
    auto b = MakeText(text);
    b->SetAlignment(align);
    FixedMeasurer m;
    int h = 0;
    b->LayoutInFrame(m, breakWidth + 4, &h, 1, 1);
    return b;
}
} // namespace

TEST(CTextBufferLayout, BreaksAtSpacesAndBeforeTheCharacterThatDoesNotFit)
{
    struct Case {
        const char* text;
        Spans lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", {{0, 4}, {4, 8}, {8, 11}}},
        {"abcdefgh", {{0, 5}, {5, 8}}},
        {"ab-cdefg", {{0, 3}, {3, 8}}},      // after a hyphen
        {"ab\ncd", {{0, 2}, {2, 5}}},        // the break starts the next line
        {"ab\n", {{0, 2}, {2, 3}}},          // a last line holding only the break
        {"a\n\nb", {{0, 1}, {1, 2}, {2, 4}}}, // two breaks: a line that holds only a break
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, Lines(*LaidOut(c.text, 55))) << c.text;
}

TEST(CTextBufferLayout, MeasuresEachCharacterAsAPrefixOfItsRun)
{
    auto b = MakeText("abcd");
    b->m_bEditing = TRUE;
    b->SetSelection(2, 4);
    b->ApplyFormat(nullptr, 30, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    FixedMeasurer m;
    int h = 0;
    b->LayoutInFrame(m, 1000, &h, 1, 1);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(10 * i, b->XAt(i)) << i;
    EXPECT_EQ(12, b->HeightAt(0));
    EXPECT_EQ(30, b->HeightAt(3));
    EXPECT_EQ(30, b->HeightAt(4)); // the end repeats the last height
    EXPECT_EQ(30 + 4, h);           // one line of the tallest cell, plus 4
    EXPECT_EQ(h, b->m_nLaidOutHeight);
}

TEST(CTextBufferLayout, ScaleAndWidthDivisorShapeTheBreakWidth)
{
    auto b = MakeText("aaaa bbbb");
    FixedMeasurer m;
    m.scale = 2;
    int h = 0;
    b->LayoutInFrame(m, 104, &h, 2, 1); // break width 200 at 200 %, characters 20 wide
    EXPECT_EQ((Spans{{0, 9}}), Lines(*b));
    EXPECT_EQ(208, b->m_nLayoutWidth);
    b->m_nWidthDivisor = 2; // frame width 52 -> break width 96
    b->LayoutInFrame(m, 104, &h, 2, 1);
    EXPECT_EQ((Spans{{0, 5}, {5, 9}}), Lines(*b));
    b->m_nWidthDivisor = 0; // a stored 0 counts as 1
    b->LayoutInFrame(m, 104, &h, 2, 1);
    EXPECT_EQ((Spans{{0, 9}}), Lines(*b));
}

TEST(CTextBufferLayout, LineSpacingAppliesAfterTheFirstLineAndParagraphSpacingAfterBreaks)
{
    auto b = MakeText("aaaa bbbb\ncccc");
    b->m_nLineSpacing = 150;
    b->m_nParaSpacing = 200;
    FixedMeasurer m;
    int h = 0;
    b->LayoutInFrame(m, 59, &h, 1, 1);
    ASSERT_EQ((Spans{{0, 5}, {5, 9}, {9, 14}}), Lines(*b));
    int adv[3];
    for (int k = 0; k < 3; ++k)
        b->GetLineMetrics(k, nullptr, nullptr, nullptr, &adv[k]);
    EXPECT_EQ(12, adv[0]);
    EXPECT_EQ(18, adv[1]);
    EXPECT_EQ(36, adv[2]);
    EXPECT_EQ(3 * 12 + 4, h); // the total is the sum of the heights, not of the advances
}

TEST(CTextBufferLayout, JustifiedLinesWidenTheirSpacesAndTheEndOfTextMovesAlong)
{
    // Break width 90, layout width 94: "aa bb cc " then "dd ee".
    auto b = LaidOut("aa bb cc dd ee", 90, TEXT_ALIGN_JUSTIFY);
    ASSERT_EQ((Spans{{0, 9}, {9, 14}}), Lines(*b));
    // extra = 94 - 90 = 4 over the two inner spaces: step 2, the trailing space takes one too.
    EXPECT_EQ(0, b->XAt(0));
    EXPECT_EQ(20, b->XAt(2));
    EXPECT_EQ(32, b->XAt(3));
    EXPECT_EQ(64, b->XAt(6));
    EXPECT_EQ(84, b->XAt(8));
    // The next line keeps its shape, the end of the text included.
    EXPECT_EQ(50, b->XAt(14) - b->XAt(9));
    b->SetSelection(-1, 14);
    b->UpdateCaret();
    EXPECT_EQ(50, b->m_nCaretX);
}

TEST(CTextBufferLayout, CaretGeometryFollowsAlignment)
{
    struct Case {
        int align, caret, line, x;
    };
    // "aaa " / "bbb " / "ccc" in a layout width of 59.
    const Case cases[] = {
        {TEXT_ALIGN_LEFT, 0, 0, 0},   {TEXT_ALIGN_LEFT, 4, 0, 40},  {TEXT_ALIGN_LEFT, 5, 1, 10},
        {TEXT_ALIGN_CENTRE, 9, 2, 24}, {TEXT_ALIGN_RIGHT, 11, 2, 59},
    };
    for (const Case& c : cases) {
        auto b = MakeText("aaa bbb ccc");
        b->SetSelection(-1, c.caret);
        b->SetAlignment(c.align);
        FixedMeasurer m;
        int h = 0;
        b->LayoutInFrame(m, 59, &h, 1, 1);
        EXPECT_EQ(c.line, b->m_nCaretLine) << c.caret;
        EXPECT_EQ(c.x, b->m_nCaretX) << c.caret;
        EXPECT_EQ(12 * c.line, b->m_nCaretY);
        EXPECT_EQ(12, b->m_nCaretHeight);
    }
    auto empty = MakeText("");
    FixedMeasurer m;
    int h = 0;
    empty->LayoutInFrame(m, 59, &h, 1, 1);
    EXPECT_EQ(20, empty->m_nCaretHeight);
    EXPECT_EQ(4, h);
}

TEST(CTextBufferLayout, CaretAfterATrailingBreakIsOnTheLastLine)
{
    auto b = LaidOut("ab\n", 55);
    b->UpdateCaret();
    EXPECT_EQ(1, b->m_nCaretLine);
    EXPECT_EQ(12, b->m_nCaretY);
}

TEST(CTextBufferLayout, PointHitsUseMidpointsAndLineEnds)
{
    auto b = LaidOut("aaa bbb ccc", 55, TEXT_ALIGN_CENTRE); // layout width 59
    struct Case {
        int x, y, index;
    };
    const Case cases[] = {
        {2, 2, 0},      // left of the centred line: its start
        {300, 2, 4},    // right of the line end: the end
        {2 + 9 + 14, 14, 5}, // line 1 (offset 9), dx 14: past the first midpoint (5), not the second (15)
        {30, 500, 11},  // below the last line: the length
    };
    for (const Case& c : cases) {
        POINT p{c.x, c.y};
        EXPECT_EQ(c.index, b->CharIndexFromPoint(&p)) << c.x << "," << c.y;
    }
}

namespace {
// Counts the extents asked; keeps what it measured when nothing changed.
class CachingMeasurer : public FixedMeasurer {
public:
    CSize Extent(const std::string& text) override
    {
        ++extents;
        return FixedMeasurer::Extent(text);
    }
    bool CacheKey(std::uint64_t& key) const override
    {
        key = static_cast<std::uint64_t>(scale);
        return true;
    }
    int extents = 0;
};
} // namespace

TEST(CTextBufferLayout, RelayoutMeasuresOnlyWhatChangedAndGivesTheSamePositions)
{
    auto b = MakeText("aaaa bbbb");
    b->m_bEditing = TRUE;
    b->SetSelection(5, 9);
    b->ApplyFormat(nullptr, 30, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    b->SetSelection(-1, 9);
    CachingMeasurer m;
    int h = 0;
    b->LayoutInFrame(m, 1000, &h, 1, 1);
    EXPECT_EQ(9, m.extents);
    m.extents = 0;
    b->LayoutInFrame(m, 1000, &h, 1, 1);
    EXPECT_EQ(0, m.extents);

    // Edits in the second run, at its end and inside it, then in the first run.
    struct Edit {
        int pos;
        bool insert;
    };
    const Edit edits[] = {{9, true}, {7, true}, {6, false}, {2, true}, {0, false}, {b->GetLength() - 1, false}};
    for (const Edit& e : edits) {
        if (e.insert)
            b->InsertChar(e.pos, 'x');
        else
            b->DeleteChar(e.pos);
        b->LayoutInFrame(m, 1000, &h, 1, 1);
        auto fresh = std::make_unique<CTextBuffer>();
        fresh->CopyFrom(*b);
        FixedMeasurer plain;
        fresh->LayoutInFrame(plain, 1000, &h, 1, 1);
        for (int i = 0; i <= b->GetLength(); ++i) {
            EXPECT_EQ(fresh->XAt(i), b->XAt(i)) << e.pos << " at " << i;
            EXPECT_EQ(fresh->HeightAt(i), b->HeightAt(i)) << e.pos << " at " << i;
        }
    }
    // A change of zoom measures everything again.
    m.extents = 0;
    b->LayoutInFrame(m, 1000, &h, 2, 1);
    EXPECT_EQ(b->GetLength(), m.extents);
}
