/*
 * Checks how the GDI layer measures, places and draws text, partly through a recording DC that
 * needs no surface and partly on canvases whose pixels are read back. A test builds a LOGFONT,
 * selects the font made from it, then either compares extents with each other or reduces the
 * drawing to the bounding box of its ink. Expectations are mostly relations with a few pixels of
 * slack, so they don't pin the exact widths of one font. The later tests turn to layouts kept
 * between calls and to pairs of surfaces that must match pixel for pixel.
 */
#include "canvas.h"

#include "platform/gdi/pango_cache.h"
#include "platform/gdi/recording_dc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// As in GDI, a negative height asks for a character height and a positive one for a cell height.
// The escapement is in tenths of a degree, so 900 is a quarter turn; it is stored as the
// orientation too, so that the glyphs turn with their baseline.
LOGFONT Font(int height, const char* face = "Arial", int escapement = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfEscapement = lf.lfOrientation = escapement;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Bounding box of the pixels that are not white.
CRect Ink(const Canvas& c, int w, int h)
{
    // Starts inside out, so the first inked pixel sets all four sides. A canvas without ink
    // returns it unchanged, with right and bottom at -1, and IsRectEmpty() is then true; callers
    // rely on that to tell that nothing was drawn.
    CRect r(w, h, -1, -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.At(x, y) != RGB(255, 255, 255)) {
                r.left = std::min<LONG>(r.left, x); r.top = std::min<LONG>(r.top, y);
                // Right and bottom are exclusive: a single inked pixel at (5, 7) gives the box 5,
                // 7, 6, 8, one wide and one high.
                r.right = std::max<LONG>(r.right, x + 1); r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

}  // namespace

TEST(TextExtent, GrowsWithTheStringAndScalesWithTheMapping)
{
    CRecordingDC dc;
    CFont font;
    const LOGFONT lf = Font(-20);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    const CSize a = dc.GetTextExtent("Hello");
    const CSize b = dc.GetTextExtent("Hello, world");
    EXPECT_GT(a.cx, 20);
    EXPECT_GT(b.cx, a.cx);
    // The height is that of the font's line, not of the letters in the string, so the comma and
    // the descenders change nothing.
    EXPECT_EQ(a.cy, b.cy);
    EXPECT_GE(a.cy, 20);
    EXPECT_EQ(dc.GetTextExtent("").cx, 0);

    // Twice the device pixels per logical unit: the same logical extent, twice the pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 200);
    const CSize c = dc.GetTextExtent("Hello");
    EXPECT_NEAR(c.cx, a.cx, 1);
    // Converting the size back to device units shows the scale was really applied: a logical width
    // of 45 must come out near 90 pixels. The tolerance is 2 because one logical unit of rounding
    // is two pixels here.
    SIZE device = c;
    dc.LPtoDP(&device);
    EXPECT_NEAR(device.cx, 2 * a.cx, 2);
}

TEST(TextMetrics, CellAndCharacterHeights)
{
    CRecordingDC dc;
    CFont cell, character;
    // A positive height is the whole cell, ascent plus descent, so tmHeight itself must come out
    // near 40.
    LOGFONT lf = Font(40);
    cell.CreateFontIndirect(&lf);
    dc.SelectObject(&cell);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, 40, 1);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);

    lf = Font(-40);
    lf.lfWeight = FW_BOLD;
    character.CreateFontIndirect(&lf);
    dc.SelectObject(&character);
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_GT(tm.tmHeight, 40);
    // A negative height leaves the internal leading out: a cell of 46 with 6 of leading is a
    // 40-unit character height. The cell alone is therefore taller than 40.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 40, 1);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_GT(tm.tmAveCharWidth, 5);
}

TEST(TextFaces, MissingFaceFallsBack)
{
    CRecordingDC dc;
    CFont font;
    const LOGFONT lf = Font(-16, "No Such Face Anywhere");
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    // A face that can't be found must still resolve to some named face that has glyphs, not to an
    // empty name or zero widths.
    EXPECT_FALSE(dc.GetTextFace().empty());
    EXPECT_GT(dc.GetTextExtent("abc").cx, 10);
}

TEST(TextOut, AlignmentPlacesTheCell)
{
    for (UINT align : {TA_TOP | TA_LEFT, TA_BASELINE | TA_LEFT, TA_BOTTOM | TA_RIGHT, TA_TOP | TA_CENTER}) {
        Canvas c(200, 100);
        CFont font;
        const LOGFONT lf = Font(-30);
        font.CreateFontIndirect(&lf);
        c.dc.SelectObject(&font);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(align);
        // The H gives ink near the top of the cell and the g gives ink below the baseline, so the
        // three vertical alignments can be told apart.
        c.dc.TextOut(100, 50, "Hxg");
        const CRect ink = Ink(c, 200, 100);
        ASSERT_FALSE(ink.IsRectEmpty()) << align;
        // The alignment values share bits: TA_BOTTOM is 8 and TA_BASELINE 24, so masking with
        // TA_BASELINE isolates the vertical choice. Testing the TA_BOTTOM bit alone would also
        // match baseline text, and TA_TOP is 0, with no bit to test.
        if ((align & TA_BASELINE) == TA_TOP) { EXPECT_GE(ink.top, 50) << align; }
        if ((align & TA_BASELINE) == TA_BOTTOM) { EXPECT_LE(ink.bottom, 51) << align; }
        if ((align & TA_BASELINE) == TA_BASELINE) {
            EXPECT_LT(ink.top, 50);
            EXPECT_GT(ink.bottom, 52);  // the descender of g
        }
        // The same holds across: TA_RIGHT is 2 and TA_CENTER 6, so TA_CENTER serves as the mask
        // for the horizontal choice.
        if ((align & TA_CENTER) == TA_LEFT) { EXPECT_GE(ink.left, 100) << align; }
        if ((align & TA_CENTER) == TA_RIGHT) { EXPECT_LE(ink.right, 101) << align; }
        if ((align & TA_CENTER) == TA_CENTER) { EXPECT_LT(std::abs((ink.left + ink.right) / 2 - 100), 4) << align; }
    }
}

TEST(TextOut, OpaqueBackgroundAndColour)
{
    Canvas c(100, 40);
    CFont font;
    const LOGFONT lf = Font(-20);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    c.dc.SetBkColor(RGB(0, 0, 255));
    c.dc.SetTextColor(RGB(255, 0, 0));
    // No background mode has been set yet, so this call depends on the DC starting out OPAQUE.
    c.dc.TextOut(5, 5, "i");
    EXPECT_EQ(c.At(6, 6), RGB(0, 0, 255));  // the cell's corner is background
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(50, 5, "i");
    // The same offset into the cell as the check above, one pixel in from its corner, now left
    // white.
    EXPECT_EQ(c.At(51, 6), RGB(255, 255, 255));
}

// Escapement 900 draws upwards from the reference point.
TEST(TextOut, EscapementTurnsTheText)
{
    Canvas c(100, 200);
    CFont font;
    const LOGFONT lf = Font(-20, "Arial", 900);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetTextAlign(TA_BASELINE | TA_LEFT);
    c.dc.TextOut(50, 180, "HHHHHH");
    const CRect ink = Ink(c, 100, 200);
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    EXPECT_LE(ink.bottom, 181);
    // Six letters from y = 180 must climb more than 60 pixels, which rules out text that was
    // turned but ran the other way or was cut short.
    EXPECT_LT(ink.top, 120);
    EXPECT_LE(ink.right, 51);  // glyphs stand on the baseline, which is now the vertical at x = 50
}

// A line is one line whatever it holds: breaks and separators (from either text form) stay on
// it, drawn and measured, rather than starting another.
TEST(TextOut, BreaksInALineStayOnIt)
{
    CFont font;
    const LOGFONT lf = Font(-20);
    font.CreateFontIndirect(&lf);
    Canvas plain(300, 100);
    plain.dc.SelectObject(&font);
    // The height of a line without breaks is the reference: a string split in two would measure
    // about twice this.
    const int lineHeight = plain.dc.GetTextExtent("ab").cy;
    plain.dc.SetBkMode(TRANSPARENT);
    plain.dc.TextOut(10, 10, "ab");
    const WORD separators[][5] = {{'a', 0x2028, 'b'}, {'a', 0x2029, 'b'}, {'a', 0x85, 'b'}};
    for (const char* text : {"a\nb", "a\r\nb", "a\vb", "a\x1e" "b"}) {
        EXPECT_EQ(plain.dc.GetTextExtent(text).cy, lineHeight) << text;
        Canvas c(300, 100);
        c.dc.SelectObject(&font);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.TextOut(10, 10, text);
        // Two pixels of slack only; a second line would lower the ink by roughly a whole
        // lineHeight.
        EXPECT_LE(Ink(c, 300, 100).bottom, Ink(plain, 300, 100).bottom + 2) << text;
    }
    // The count of 3 takes in the a, the separator and the b; the rest of each five-element row is
    // zero and must not be measured.
    for (const auto& text : separators) EXPECT_EQ(plain.dc.GetTextExtentW(text, 3).cy, lineHeight) << text[1];
}

TEST(TextOut, UpdateCurrentPositionMovesAlong)
{
    CRecordingDC dc;
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(10, 10);
    // With TA_UPDATECP the coordinates passed are ignored: the text starts at the current position
    // (10, 10), which then moves right by the text's width. The record must hold the starting
    // point, not the (0, 0) given here.
    dc.TextOut(0, 0, "abc");
    EXPECT_EQ(dc.GetCurrentPosition().x, 10 + dc.GetTextExtent("abc").cx);
    const auto r = dc.RecordsOf(GdiOp::TextOut);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "abc");
    EXPECT_EQ(r[0].points[0], CPoint(10, 10));
}

TEST(TextPath, TextBecomesOutlines)
{
    Canvas c(120, 60);
    CFont font;
    const LOGFONT lf = Font(-40);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    c.dc.BeginPath();
    c.dc.TextOut(5, 5, "O");
    c.dc.EndPath();
    // A count of 0 only asks for the number of points, which then sizes both arrays for the second
    // call.
    const int n = c.dc.GetPath(nullptr, nullptr, 0);
    ASSERT_GT(n, 8);
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    c.dc.GetPath(pts.data(), types.data(), n);
    EXPECT_EQ(types[0], PT_MOVETO);
    int closed = 0;
    // PT_CLOSEFIGURE is a flag combined with the type of a figure's last point, so it is tested as
    // a bit, not by equality.
    for (BYTE t : types) closed += (t & PT_CLOSEFIGURE) != 0;
    EXPECT_EQ(closed, 2);  // outer and inner contours of the O
    EXPECT_EQ(Ink(c, 120, 60).IsRectEmpty(), true);  // nothing drawn yet
    c.dc.SelectStockObject(BLACK_BRUSH);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.FillPath();
    EXPECT_FALSE(Ink(c, 120, 60).IsRectEmpty());
}

TEST(DrawText, WordBreakAndCalcRect)
{
    CRecordingDC dc;
    CFont font;
    const LOGFONT lf = Font(-16);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    const int line = dc.GetTextExtent("x").cy;
    RECT r{0, 0, 1000, 0};
    // DT_CALCRECT draws nothing; it fits the rectangle to the text and returns the height.
    EXPECT_EQ(dc.DrawText("one two three", &r, DT_CALCRECT | DT_SINGLELINE), line);
    EXPECT_EQ(r.right, dc.GetTextExtent("one two three").cx);

    const int wordWidth = dc.GetTextExtent("three").cx;
    RECT narrow{0, 0, wordWidth + 2, 0};
    const int h = dc.DrawText("one two three four", &narrow, DT_CALCRECT | DT_WORDBREAK);
    // At least three lines, not exactly four: if "one two" is no wider than the rectangle, the
    // text breaks as "one two", "three", "four".
    EXPECT_GE(h, 3 * line);
    EXPECT_EQ(narrow.bottom, h);
    EXPECT_LE(narrow.right, wordWidth + 2);

    RECT lines{0, 0, 1000, 0};
    // The pair \r\n counts as one break, so three letters make three lines, not four.
    EXPECT_EQ(dc.DrawText("a\nb\r\nc", &lines, DT_CALCRECT), 3 * line);
    // A word wider than the rectangle is cut between characters.
    RECT tiny{0, 0, dc.GetTextExtent("ab").cx, 0};
    // With room for about two letters, the word is cut as "ab", "cd", "ef", or into more lines
    // where letters are wider.
    EXPECT_GE(dc.DrawText("abcdef", &tiny, DT_CALCRECT | DT_WORDBREAK), 3 * line);
    // Prefix characters take no room unless DT_NOPREFIX.
    RECT p1{0, 0, 1000, 0}, p2{0, 0, 1000, 0};
    dc.DrawText("&File", &p1, DT_CALCRECT | DT_SINGLELINE);
    dc.DrawText("File", &p2, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p1.right, p2.right);
}

TEST(DrawText, AlignsInTheRectangle)
{
    Canvas c(200, 60);
    CFont font;
    const LOGFONT lf = Font(-20);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    c.dc.SetBkMode(TRANSPARENT);
    RECT r{0, 0, 200, 60};
    c.dc.DrawText("II", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const CRect ink = Ink(c, 200, 60);
    EXPECT_LT(std::abs((ink.left + ink.right) / 2 - 100), 4);
    // It is the cell that gets centred, including the descender space that "II" leaves empty,
    // hence more slack than across.
    EXPECT_LT(std::abs((ink.top + ink.bottom) / 2 - 30), 6);

    Canvas d(200, 60);
    d.dc.SelectObject(&font);
    d.dc.SetBkMode(TRANSPARENT);
    d.dc.DrawText("II", &r, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    const CRect right = Ink(d, 200, 60);
    EXPECT_GT(right.left, 150);
    EXPECT_GT(right.top, 30);

    // Clipped to the rectangle.
    Canvas e(200, 60);
    e.dc.SelectObject(&font);
    RECT small{0, 0, 12, 60};
    e.dc.SetBkMode(TRANSPARENT);
    e.dc.DrawText("WWWWWW", &small, DT_LEFT | DT_SINGLELINE);
    EXPECT_LE(Ink(e, 200, 60).right, 12);
}

// Layouts are kept between calls: the same string in another font, size, decoration or letter
// spacing, or at another scale, must still be measured and drawn in that font.
TEST(TextLayouts, RepeatedStringsFollowTheSelectedFont)
{
    struct Variant {
        const char* name;
        int height;
        const char* face;
        int weight;
        bool italic, underline;
        int charExtra, viewportScale;
    };
    // Each variant after the first changes one thing from the plain one. A layout looked up
    // without regard to that property would come back as the plain one's.
    const Variant variants[] = {
        {"plain", -20, "DejaVu Sans", FW_NORMAL, false, false, 0, 1},
        {"larger", -40, "DejaVu Sans", FW_NORMAL, false, false, 0, 1},
        {"bold", -20, "DejaVu Sans", FW_BOLD, false, false, 0, 1},
        {"serif", -20, "DejaVu Serif", FW_NORMAL, false, false, 0, 1},
        {"italic", -20, "DejaVu Sans", FW_NORMAL, true, false, 0, 1},
        {"spaced", -20, "DejaVu Sans", FW_NORMAL, false, false, 4, 1},
        {"zoomed", -20, "DejaVu Sans", FW_NORMAL, false, false, 0, 2},
        {"underlined", -20, "DejaVu Sans", FW_NORMAL, false, true, 0, 1},
    };
    struct Seen {
        CSize extent;
        CRect ink;
    };
    // Canvas and font are new on each call, so only what the text code itself keeps can carry over
    // from one measurement to the next. The extent is in logical units, the ink in device pixels.
    auto measure = [](const Variant& v) {
        Canvas c(400, 120);
        LOGFONT lf = Font(v.height, v.face);
        lf.lfWeight = v.weight;
        lf.lfItalic = v.italic;
        lf.lfUnderline = v.underline;
        CFont font;
        font.CreateFontIndirect(&lf);
        c.dc.SelectObject(&font);
        c.dc.SetMapMode(MM_ANISOTROPIC);
        c.dc.SetWindowExt(1, 1);
        c.dc.SetViewportExt(v.viewportScale, v.viewportScale);
        c.dc.SetTextCharacterExtra(v.charExtra);
        c.dc.SetBkMode(TRANSPARENT);
        Seen seen{c.dc.GetTextExtent("Hello"), CRect()};
        c.dc.TextOut(5, 5, "Hello");
        seen.ink = Ink(c, 400, 120);
        return seen;
    };
    std::vector<Seen> first;
    for (const Variant& v : variants) first.push_back(measure(v));
    // Again, last first: what is found kept must be what was made.
    for (int i = static_cast<int>(std::size(variants)) - 1; i >= 0; --i) {
        const Seen again = measure(variants[i]);
        EXPECT_EQ(again.extent, first[i].extent) << variants[i].name;
        EXPECT_EQ(again.ink, first[i].ink) << variants[i].name;
    }
    const Seen& plain = first[0];
    // Ink is compared rather than extents, since zooming keeps the logical extent nearly the same
    // and an underline need not change it.
    for (std::size_t i = 1; i < std::size(variants); ++i)
        EXPECT_NE(first[i].ink, plain.ink) << variants[i].name;
    EXPECT_GT(first[1].extent.cx, plain.extent.cx);             // larger
    EXPECT_GT(first[2].extent.cx, plain.extent.cx);             // bold
    // Five letters at 4 units add 20, or 16 if the last one were left out; both clear the margin
    // of 10.
    EXPECT_GT(first[5].extent.cx, plain.extent.cx + 10);        // four units after each character
    EXPECT_NEAR(first[6].extent.cx, plain.extent.cx, 1);        // zoomed: the same logical extent
    EXPECT_GT(first[6].ink.Width(), plain.ink.Width() * 3 / 2);  // in twice the pixels
}

// Every string measured and drawn is kept laid out for the next paint; thousands of different
// ones (a long text typed, a database browsed) stay within the kept layouts' bound in bytes.
TEST(TextLayouts, KeptLayoutsStayWithinTheirBoundInBytes)
{
    Canvas c(200, 40);
    std::string line(300, 'x');
    for (int i = 0; i < 12000; ++i) {
        // Overwrites the first six characters with 100000 to 111999, giving 12000 distinct strings
        // of the same 300-character length.
        line.replace(0, 6, std::to_string(100000 + i));
        c.dc.TextOut(0, 0, line);
    }
    // Without this, a cache that kept nothing would pass the bound below.
    EXPECT_GT(gdi_detail::CachedLayoutCount(), 0u);
    EXPECT_LE(gdi_detail::CachedLayoutBytes(), gdi_detail::LayoutCacheCapacity());
}

// A 24-bit section brings in and writes back only what the text's ink and background cover:
// italic, underlined, struck, turned, opaque and character-placed text all give the pixels of a
// 32-bit section of the same orientation, on a background that is not plain.
TEST(TextOut, TwentyFourBitsGiveThePixelsOfThirtyTwo)
{
    struct Variant {
        const char* name;
        int escapement;
        bool italic, underline, strike, opaque, placed;
    };
    const Variant variants[] = {
        {"plain", 0, false, false, false, false, false},  {"italic", 0, true, false, false, false, false},
        {"underlined", 0, false, true, false, false, false}, {"struck", 0, false, false, true, false, false},
        {"turned", 450, true, true, false, false, false},  {"opaque", 0, false, false, false, true, false},
        {"placed by character", 0, true, true, false, false, true},
    };
    constexpr int kW = 160, kH = 90;
    for (const Variant& v : variants) {
        Canvas deep(kW, kH, 32, true), shallow(kW, kH, 24);
        for (Canvas* c : {&deep, &shallow}) {
            // Stripes on every third row, their blue running from 90 to 177, so that background
            // brought in from or written back to the wrong row shows up as a difference.
            for (int y = 0; y < kH; y += 3) c->dc.FillSolidRect(0, y, kW, 1, RGB(200, 220, 90 + y));
            LOGFONT lf = Font(-22, "Arial", v.escapement);
            lf.lfItalic = v.italic;
            lf.lfUnderline = v.underline;
            lf.lfStrikeOut = v.strike;
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = c->dc.SelectObject(&font);
            c->dc.SetBkMode(v.opaque ? OPAQUE : TRANSPARENT);
            c->dc.SetBkColor(RGB(10, 60, 200));
            c->dc.SetTextColor(RGB(150, 20, 40));
            // One advance for each of the seven characters of "Jolif g", the space included; a
            // longer string needs more entries.
            const int dx[] = {14, 14, 14, 14, 14, 14, 14};
            c->dc.ExtTextOut(20, 50, 0, nullptr, "Jolif g", v.placed ? dx : nullptr);
            // The font lives only for this pass of the loop, so the previous one is selected back
            // before it is destroyed.
            c->dc.SelectObject(old);
        }
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += deep.At(x, y) != shallow.At(x, y);
        EXPECT_EQ(differing, 0) << v.name;
    }
}

// Text across each edge of the surface draws the part of it that lies on the surface, level or
// turned: the same pixels as the same text drawn well inside a larger surface.
TEST(TextOut, TextAcrossTheEdgesDrawsItsVisiblePart)
{
    constexpr int kW = 160, kH = 90, kMargin = 120;
    // In order: across the left, right, top and bottom edges, then over the top left and bottom
    // right corners.
    const POINT places[] = {{-45, 30}, {120, 30}, {40, -18}, {40, 80}, {-50, -20}, {130, 85}};
    for (int escapement : {0, 450, 2700})
        for (bool opaque : {false, true})
            for (const POINT& at : places) {
                Canvas edge(kW, kH, 32, true), inside(kW + 2 * kMargin, kH + 2 * kMargin, 32, true);
                for (Canvas* c : {&edge, &inside}) {
                    LOGFONT lf = Font(-26, "Arial", escapement);
                    lf.lfItalic = TRUE;
                    CFont font;
                    font.CreateFontIndirect(&lf);
                    CFont* old = c->dc.SelectObject(&font);
                    c->dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
                    c->dc.SetBkColor(RGB(10, 60, 200));
                    c->dc.SetTextColor(RGB(150, 20, 40));
                    // The larger surface has 120 pixels of margin on every side, so text at x =
                    // -50 on the small one starts at 70 there, clear of the edge.
                    const int shift = c == &inside ? kMargin : 0;
                    c->dc.TextOut(at.x + shift, at.y + shift, "\xC9t\xE9 Jgy");
                    c->dc.SelectObject(old);
                }
                int differing = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) differing += edge.At(x, y) != inside.At(x + kMargin, y + kMargin);
                EXPECT_EQ(differing, 0) << "at (" << at.x << ", " << at.y << "), escapement " << escapement
                                        << (opaque ? ", opaque" : "");
            }
}
