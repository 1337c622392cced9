/*
 * Checks how a text buffer measures, wraps and paints plain text, by reading the calls left in a
 * recording DC. LayoutInFrame measures and breaks the lines, then Draw paints from those results,
 * so each test lays out first and clears the record in between. Text painted directly shows up as
 * TextOut outside a path, while transparent, textured and mirrored text is a fill clipped to the
 * glyph shapes. The last test compares layouts after edits with those of a fresh copy.
 */
#include "text_fixture.h"

#include "platform/gdi/recording_dc.h"
#include "text/text_content.h"
#include "text/text_paint_style.h"

#include <gtest/gtest.h>

namespace {
const POINT kCorners[4] = {{100, 100}, {400, 100}, {400, 300}, {100, 300}};
const SIZE kOne{1, 1};

// Lays the text out in a 300-unit frame on dc and draws it with the frame above.
void LayoutAndDraw(CTextBuffer& b, CRecordingDC& dc, TextPaintStyle style = {}, int maxHeight = 200)
{
    int h = 0;
    b.LayoutInFrame(&dc, 300, &h, 1, 1);
    dc.Clear();
    b.Draw(&dc, kCorners, maxHeight, &style, &kOne, &kOne, FALSE);
}

// Leaves out text put into a path, which only shapes a clip; what remains was painted directly.
std::vector<CGdiRecord> Texts(const CRecordingDC& dc)
{
    std::vector<CGdiRecord> v;
    for (const CGdiRecord& r : dc.RecordsOf(GdiOp::TextOut))
        if (!r.inPath)
            v.push_back(r);
    return v;
}
} // namespace

TEST(CTextBufferDraw, PangoMeasuresWiderFontsWiderAndBreaksLongTexts)
{
    CRecordingDC dc;
    auto b = MakeText("The quick brown fox jumps over the lazy dog again and again");
    int h = 0;
    b->LayoutInFrame(&dc, 2000, &h, 1, 1);
    ASSERT_EQ(1, b->GetLineCount());
    for (int i = 0; i < b->GetLength(); ++i)
        EXPECT_LT(b->XAt(i), b->XAt(i + 1)) << i;
    // With a single line, the position behind the last character is the width of the whole text.
    const int width12 = b->XAt(b->GetLength());
    EXPECT_GT(b->HeightAt(0), 10);

    b->LayoutInFrame(&dc, 150, &h, 1, 1);
    EXPECT_GT(b->GetLineCount(), 2);
    for (int k = 1; k < b->GetLineCount(); ++k) {
        int s = 0;
        // Only the start of the line is wanted; the other results are declined with null pointers.
        b->GetLineMetrics(k, &s, nullptr, nullptr, nullptr);
        EXPECT_NE(' ', b->CharAt(s)) << "line " << k << " starts with a space";
    }

    b->LayoutInFrame(&dc, 2000, &h, 2, 1); // 200 %: fonts made with the zoom
    // Twice the zoom should give about twice the width, but fonts do not scale exactly, so one and
    // a half times is enough.
    EXPECT_GT(b->XAt(b->GetLength()), width12 * 3 / 2);
}

TEST(CTextBufferDraw, RunsOfDifferentSizesShareTheirBottomEdge)
{
    CRecordingDC dc;
    auto b = MakeText("abcdef");
    b->m_bEditing = TRUE;
    b->SetSelection(3, 6);
    // Only "def" becomes size 30, which splits the text into two runs and so into two TextOut
    // calls.
    b->ApplyFormat(nullptr, 30, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    b->SetSelection(-1, 0);
    // Editing is switched off again so that no selection or caret mixes with the two pieces.
    b->m_bEditing = FALSE;
    LayoutAndDraw(*b, dc);
    const auto texts = Texts(dc);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("abc", texts[0].text);
    EXPECT_EQ("def", texts[1].text);
    // Both pieces are anchored at their bottom, so equal y values mean a shared bottom edge
    // whatever their heights.
    EXPECT_EQ(texts[0].points[0].y, texts[1].points[0].y);
    EXPECT_EQ(TA_BOTTOM, texts[0].param & TA_BOTTOM);
    // The bottom of the line is its tallest cell below the origin (corner + 2).
    EXPECT_EQ(102 + b->HeightAt(4), texts[0].points[0].y);
    EXPECT_EQ(102 + b->XAt(3), texts[1].points[0].x);
    EXPECT_LT(texts[0].font.lfHeight, 0);
    // Negative heights give the character height, so the larger font has the smaller number.
    EXPECT_LT(texts[1].font.lfHeight, texts[0].font.lfHeight);
}

TEST(CTextBufferDraw, RotationTurnsThePiecesAboutTheOrigin)
{
    CRecordingDC dc;
    auto b = MakeText("ab\ncd");
    b->SetAngle(900); // a quarter turn counter-clockwise
    LayoutAndDraw(*b, dc);
    const auto texts = Texts(dc);
    ASSERT_EQ(2u, texts.size());
    // origin = corner + 2 (cos + sin), 2 (cos - sin) truncated: (102, 99), as the cosine of a
    // quarter turn is just above 0; a piece at (dx, y) lands at (x + y, y - dx).
    const int h0 = b->HeightAt(0);
    // The first piece has dx 0 and y h0, so it moves to the right by the line height: with h0 = 20
    // it lands at (122, 99).
    EXPECT_EQ(102 + h0, texts[0].points[0].x);
    EXPECT_EQ(99, texts[0].points[0].y);
    EXPECT_EQ(900, texts[0].font.lfEscapement);
    EXPECT_EQ("cd", texts[1].text); // the break is never drawn
}

TEST(CTextBufferDraw, ShadowIsDrawnFirstInTheShadowColour)
{
    CRecordingDC dc;
    auto b = MakeText("Hi");
    b->Runs()[0]->SetColour(RGB(0, 128, 0));
    TextPaintStyle style;
    style.m_nShadowDistance = 5;
    style.m_nShadowAngle = 90; // upwards
    style.m_crShadow = RGB(100, 100, 100);
    LayoutAndDraw(*b, dc, style);
    const auto texts = Texts(dc);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(RGB(100, 100, 100), texts[0].textColor);
    EXPECT_EQ(RGB(0, 128, 0), texts[1].textColor);
    EXPECT_EQ(texts[1].points[0].x, texts[0].points[0].x);
    // The angle counts counter-clockwise from the right, so 90 degrees moves the shadow straight
    // up and leaves x alone.
    EXPECT_EQ(texts[1].points[0].y - 5, texts[0].points[0].y);
}

TEST(CTextBufferDraw, SemiTransparentTextIsClippedFillWhileItsShadowIsOpaque)
{
    CRecordingDC dc;
    auto b = MakeText("Hi");
    TextPaintStyle style;
    style.m_nShadowDistance = 4;
    style.m_nTransparency = 128;
    LayoutAndDraw(*b, dc, style);
    const auto texts = Texts(dc);
    ASSERT_EQ(1u, texts.size()); // the shadow, drawn directly
    size_t inPath = 0;
    for (const CGdiRecord& r : dc.RecordsOf(GdiOp::TextOut))
        inPath += r.inPath;
    // The text itself goes into a path, which becomes the clip for one blended fill; overlapping
    // it with the direct TextOut above would paint it twice.
    EXPECT_EQ(1u, inPath);
    EXPECT_EQ(1u, dc.RecordsOf(GdiOp::SelectClipPath).size());
    ASSERT_EQ(1u, dc.RecordsOf(GdiOp::AlphaBlend).size());
}

TEST(CTextBufferDraw, SelectionIsWhiteOnBlueAndTheCaretIsANotXorPolygon)
{
    CRecordingDC dc;
    auto b = MakeText("Hello");
    b->m_bEditing = TRUE;
    b->SetSelection(1, 3);
    LayoutAndDraw(*b, dc);
    const auto texts = Texts(dc);
    // The selection cuts the run into "H", "el" and "lo", and only the middle piece gets an opaque
    // background.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("el", texts[1].text);
    EXPECT_EQ(RGB(255, 255, 255), texts[1].textColor);
    EXPECT_EQ(RGB(0, 0, 255), texts[1].bkColor);
    EXPECT_EQ(OPAQUE, texts[1].bkMode);
    EXPECT_EQ(TRANSPARENT, texts[0].bkMode);
    const auto caret = dc.RecordsOf(GdiOp::Polygon);
    ASSERT_EQ(1u, caret.size());
    // Drawing with this mode a second time restores the pixels, so the caret can be removed
    // without repainting the text.
    EXPECT_EQ(R2_NOTXORPEN, caret[0].rop2);
    EXPECT_EQ(2, caret[0].pen.lopnWidth.x);
    ASSERT_EQ(4u, caret[0].points.size());
    EXPECT_EQ(102 + b->m_nCaretX, caret[0].points[0].x);

    dc.SetPrinting(TRUE); // printing shows neither highlight nor caret
    dc.Clear();
    TextPaintStyle style;
    // The same layout is drawn again, so only the printing flag can account for the difference.
    b->Draw(&dc, kCorners, 200, &style, &kOne, &kOne, FALSE);
    EXPECT_EQ(0u, dc.RecordsOf(GdiOp::Polygon).size());
    for (const CGdiRecord& r : Texts(dc))
        EXPECT_EQ(TRANSPARENT, r.bkMode);
}

TEST(CTextBufferDraw, LinesReachingTheFrameHeightAreNotDrawnNorTheCaretBelow)
{
    CRecordingDC dc;
    auto b = MakeText("one\ntwo\nthree");
    b->m_bEditing = TRUE;
    int h = 0;
    b->LayoutInFrame(&dc, 300, &h, 1, 1);
    const int line = b->HeightAt(0);
    dc.Clear();
    TextPaintStyle style;
    // A line is drawn only if its bottom stays above the limit. For lines of 20 the second ends at
    // 40: a limit of 41 lets it through, while 40 leaves only the first.
    b->Draw(&dc, kCorners, 2 * line + 1, &style, &kOne, &kOne, FALSE);
    EXPECT_EQ(2u, Texts(dc).size());
    EXPECT_EQ(0u, dc.RecordsOf(GdiOp::Polygon).size()); // the caret is on the third line
    dc.Clear();
    b->Draw(&dc, kCorners, 2 * line, &style, &kOne, &kOne, FALSE);
    EXPECT_EQ(1u, Texts(dc).size());
}

TEST(CTextBufferDraw, MirroredTextIsClippedThroughTheMirroredGlyphs)
{
    CRecordingDC dc;
    auto b = MakeText("Hi");
    int h = 0;
    b->LayoutInFrame(&dc, 300, &h, 1, 1);
    // A mirrored draw also needs the device corners; here they equal the frame, so x becomes 500 -
    // x and 102 moves to 398.
    for (int i = 0; i < 4; ++i)
        b->m_deviceCorners[i] = kCorners[i];
    dc.Clear();
    TextPaintStyle style;
    b->Draw(&dc, kCorners, 200, &style, &kOne, &kOne, TRUE);
    EXPECT_EQ(0u, Texts(dc).size());
    const auto draws = dc.RecordsOf(GdiOp::PolyDraw);
    ASSERT_FALSE(draws.empty());
    // Mirrored about x = 250: every glyph point of "Hi" (drawn from x 102) lies right of it.
    for (const CPoint& p : draws[0].points)
        EXPECT_GT(p.x, 250);
    EXPECT_EQ(1u, dc.RecordsOf(GdiOp::SelectClipPath).size());
    EXPECT_EQ(1u, dc.RecordsOf(GdiOp::FillSolidRect).size());
}

namespace {
// A content library holding one texture: a 2 by 2 BMP picture.
class TextureContent : public ITextContent {
public:
    bool GetText(int, int*, int*, int*, int*, int, std::string&, bool) override { return false; }
    bool GetQuote(int, int, int, int, int, std::string&, bool) override { return false; }
    // Knows the name "bois" only; any other name fails and leaves bytes untouched.
    bool LoadTexture(const std::string& name, std::vector<BYTE>& bytes) override
    {
        if (name != "bois")
            return false;
        // BMP numbers are stored low byte first, and u32 is built from two u16 calls in that
        // order.
        auto u16 = [&](unsigned v) { bytes.push_back(v & 0xFF); bytes.push_back((v >> 8) & 0xFF); };
        auto u32 = [&](unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
        bytes.push_back('B');
        bytes.push_back('M');
        // File size and offset of the pixels: 14 + 40 bytes of headers make 54, and two rows of 8
        // bytes bring the total to 70.
        u32(70), u32(0), u32(54);
        u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(2835), u32(2835), u32(0), u32(0);
        for (int row = 0; row < 2; ++row) {
            for (int px = 0; px < 2; ++px)
                bytes.insert(bytes.end(), {0x20, 0x60, 0xA0});
            // BMP rows are padded to a multiple of four: two pixels take 6 bytes, so 2 more are
            // added.
            bytes.insert(bytes.end(), {0, 0});
        }
        return true;
    }
};
} // namespace

TEST(CTextBufferDraw, TextureShowsOnlyClippedToTheGlyphs)
{
    TextureContent content;
    // The library is set for the whole program and content is local, so the previous one has to be
    // put back before the test ends.
    ITextContent* previous = SetTextContent(&content);
    CRecordingDC dc;
    auto b = MakeText("Hi");
    b->m_bTextureFill = TRUE;
    b->m_strTextureName = "bois";
    LayoutAndDraw(*b, dc);
    // The glyphs only form the clip, and the texture is blended through it once.
    EXPECT_EQ(0u, Texts(dc).size());
    EXPECT_EQ(1u, dc.RecordsOf(GdiOp::SelectClipPath).size());
    EXPECT_EQ(1u, dc.RecordsOf(GdiOp::AlphaBlend).size());
    EXPECT_FALSE(b->HasFillBitmap()); // loaded for each draw, dropped after it

    // A texture that cannot be had shows the plain text.
    b->m_strTextureName = "absent";
    LayoutAndDraw(*b, dc);
    EXPECT_EQ(1u, Texts(dc).size());
    SetTextContent(previous);
}

TEST(CTextBufferDraw, KeptMeasuresMatchAFreshLayoutAfterEdits)
{
    CRecordingDC dc;
    // Pairs such as AV, Wa and To are often kerned, so an inserted letter can also change the
    // advance of its neighbours.
    auto b = MakeText("AVATAR Wave To You, LTA");
    b->m_bEditing = TRUE;
    b->SetSelection(7, 12);
    b->ApplyFormat("DejaVu Serif", 20, static_cast<COLORREF>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    int h = 0;
    b->LayoutInFrame(&dc, 120, &h, 1, 1);
    // Each position counts in the text as already changed: 3 splits "AVATAR", 9 falls inside the
    // larger serif run, 15 splits "To" and 0 is the very front.
    const int edits[] = {3, 9, 15, 0};
    for (int pos : edits) {
        b->InsertChar(pos, 'W');
        b->LayoutInFrame(&dc, 120, &h, 1, 1);
        // The copy is measured from its own first layout, while b may reuse what it kept; every
        // position and line break must agree.
        CTextBuffer fresh;
        fresh.CopyFrom(*b);
        fresh.LayoutInFrame(&dc, 120, &h, 1, 1);
        for (int i = 0; i <= b->GetLength(); ++i)
            ASSERT_EQ(fresh.XAt(i), b->XAt(i)) << pos << " at " << i;
        EXPECT_EQ(Lines(fresh), Lines(*b));
    }
}
