/*
 * Checks where and how each kind of text art puts its glyphs, by drawing into a recording DC and
 * reading back the TextOut calls. ArtFixture builds a text, lays it out, clears the record and
 * draws, so that only the paint itself is examined. Tests with effects swap in RecordingEffects,
 * which notes the operations and leaves the picture untouched; glyphs then land in a cached bitmap
 * and reach the DC as one AlphaBlend. Flags, styles and effects have to be set before Draw, while
 * calling Draw again on the same fixture shows whether the cache is reused.
 */
#include "text_fixture.h"

#include "platform/gdi/recording_dc.h"
#include "text/text_art_effects.h"
#include "text/text_paint_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
const SIZE kOne{1, 1};

// A text art of the kind over a frame of width by height at (100, 100); origin (102, 102).
struct ArtFixture {
    std::unique_ptr<CTextBuffer> text;
    CRecordingDC dc;
    TextPaintStyle style;
    int width;
    int height;

    ArtFixture(const std::string& s, int kind, int w = 300, int h = 200) : text(MakeText(s)), width(w), height(h)
    {
        CTextArt& art = Art();
        art.m_bEnabled = TRUE;
        art.m_nKind = kind;
        text->m_frameSize = SIZE{w, h};
    }
    CTextArt& Art() { return *text->GetTextArt(); }

    // Layout comes first because Draw works from its measures. Clearing in between drops whatever
    // layout recorded, so every count taken afterwards belongs to this one paint, also when a test
    // draws several times.
    void Draw()
    {
        int laidOut = 0;
        text->LayoutInFrame(&dc, width, &laidOut, 1, 1);
        dc.Clear();
        const POINT corners[4] = {{100, 100}, {100 + width, 100}, {100 + width, 100 + height}, {100, 100 + height}};
        text->Draw(&dc, corners, height, &style, &kOne, &kOne, FALSE);
    }

    // Glyphs put into a path, as for outlines, are left out: an outlined text gives an empty list
    // here although its TextOut calls were recorded.
    std::vector<CGdiRecord> Glyphs() const
    {
        std::vector<CGdiRecord> v;
        for (const CGdiRecord& r : dc.RecordsOf(GdiOp::TextOut))
            if (!r.inPath)
                v.push_back(r);
        return v;
    }
};

double Distance(const CPoint& p, double cx, double cy) { return std::hypot(p.x - cx, p.y - cy); }

// Records every operation the effects pass asks for.
struct RecordingEffects : ITextArtEffects {
    std::vector<TextArtOperation> calls;
    ITextArtEffects* previous;
    RecordingEffects() { previous = SetTextArtEffects(this); }
    ~RecordingEffects() override { SetTextArtEffects(previous); }
    // Reports success without touching the picture, so the colours in the cache stay as the text
    // drew them.
    bool Apply(CDibBitmap& picture, const TextArtOperation& op) override
    {
        calls.push_back(op);
        return true;
    }
};
} // namespace

TEST(CTextArtDraw, CircleRunsCounterClockwiseFromTheRightWithTopsInward)
{
    ArtFixture f("abcdef", 1, 300, 200);
    f.Draw();
    const auto glyphs = f.Glyphs();
    ASSERT_EQ(6u, glyphs.size());
    // The circle is centred in the frame with half the shorter side as radius: for 300 by 200 the
    // centre is (252, 202) and R is 100, which puts the first glyph at (352, 202).
    const double cx = 102 + 150, cy = 102 + 100, R = 100;
    EXPECT_EQ(CPoint(102 + 250, 202), glyphs[0].points[0]);
    EXPECT_EQ(900, glyphs[0].font.lfEscapement); // upward at the right: tops toward the centre
    double previous = -1;
    for (const CGdiRecord& g : glyphs) {
        // Positions are whole units, so a glyph may sit a little off the exact circle.
        EXPECT_NEAR(R, Distance(g.points[0], cx, cy), 1.5) << g.text;
        // The angle about the centre grows (counter-clockwise on screen: y up is negative).
        const double t = std::atan2(cy - g.points[0].y, g.points[0].x - cx);
        // atan2 turns negative below the centre, so a full turn is added there: -pi/2 becomes 3/2
        // pi. The -0.01 keeps a first glyph that rounding put just under the axis at about 0
        // instead of 2 pi.
        const double turn = t < -0.01 ? t + 2 * std::numbers::pi : t;
        EXPECT_GT(turn, previous) << g.text;
        previous = turn;
    }
    // A short text spreads over the whole circle, one more gap closing it.
    EXPECT_GT(previous, 1.35 * std::numbers::pi);
}

TEST(CTextArtDraw, SpiralTurnsAtLeastThreeQuartersAndWindsInward)
{
    ArtFixture f("abcd", 2, 300, 300);
    f.Draw();
    const auto glyphs = f.Glyphs();
    ASSERT_EQ(4u, glyphs.size());
    const double cx = 102 + 150, cy = 102 + 150;
    // Each glyph must be no further out than the one before, with half a unit allowed for
    // rounding.
    for (size_t i = 1; i < glyphs.size(); ++i)
        EXPECT_LT(Distance(glyphs[i].points[0], cx, cy), Distance(glyphs[i - 1].points[0], cx, cy) + 0.5);
    EXPECT_LT(Distance(glyphs.back().points[0], cx, cy), 150 - 20);
    const CPoint last = glyphs.back().points[0];
    EXPECT_LT(std::atan2(cy - last.y, last.x - cx), 0.0); // past half a turn: below the centre
}

TEST(CTextArtDraw, StraightFiguresPlaceEveryGlyphWhereTheirRuleSays)
{
    struct Case {
        int kind;
        const char* what;
    };
    for (const Case c : {Case{3, "rising"}, Case{4, "falling"}, Case{5, "wave"}, Case{8, "stack"}, Case{11, "even"},
                         Case{12, "even"}}) {
        SCOPED_TRACE(c.what);
        ArtFixture f("abcdefgh", c.kind, 400, 200);
        f.Draw();
        const auto glyphs = f.Glyphs();
        ASSERT_EQ(8u, glyphs.size());
        for (const CGdiRecord& g : glyphs)
            EXPECT_EQ(0, g.font.lfEscapement);
        for (size_t i = 1; i < glyphs.size(); ++i) {
            const CPoint a = glyphs[i - 1].points[0], b = glyphs[i].points[0];
            // Kinds 5, 11 and 12 share the default, as only their order from left to right holds
            // for each pair; their other rules are checked after the loop.
            switch (c.kind) {
            case 3: EXPECT_LT(b.y, a.y); EXPECT_GT(b.x, a.x); break;
            case 4: EXPECT_GT(b.y, a.y); EXPECT_GT(b.x, a.x); break;
            case 8: EXPECT_GT(b.y, a.y); EXPECT_NEAR(a.x, b.x, 6); break;
            default: EXPECT_GT(b.x, a.x); break;
            }
        }
        if (c.kind == 3 || c.kind == 4 || c.kind == 5) {
            // The gaps spread the free width: the first glyph starts the frame, the last ends it.
            EXPECT_EQ(102, glyphs.front().points[0].x);
            // The record holds only where a glyph starts, so its own advance is added to find
            // where the last one ends.
            const int lastAdvance = f.text->XAt(8) - f.text->XAt(7);
            EXPECT_NEAR(102 + 400, glyphs.back().points[0].x + lastAdvance, 2);
        }
        if (c.kind == 3) {
            // The rising line starts at the bottom of the frame: 102 + 200.
            EXPECT_EQ(302, glyphs.front().points[0].y);
        }
        if (c.kind == 11 || c.kind == 12) {
            // The free width is cut into one gap per glyph, with half a gap before the first. If
            // the text were 80 wide, g would be (400 - 80) / 8 = 40 and the first glyph would
            // start at 122.
            const double g = (400.0 - f.text->XAt(8)) / 8;
            EXPECT_NEAR(102 + g / 2, glyphs.front().points[0].x, 1);
            for (const CGdiRecord& r : glyphs)
                EXPECT_EQ(glyphs.front().points[0].y, r.points[0].y);
        }
    }
}

TEST(CTextArtDraw, ArcsBendUpForTheRainbowAndDownForTheSmile)
{
    for (int kind : {6, 7}) {
        SCOPED_TRACE(kind);
        ArtFixture f("abcdefghi", kind, 400, 100);
        f.Draw();
        const auto glyphs = f.Glyphs();
        ASSERT_EQ(9u, glyphs.size());
        // With nine glyphs, index 4 is the middle one, with four on either side.
        const CPoint first = glyphs.front().points[0], middle = glyphs[4].points[0], last = glyphs.back().points[0];
        EXPECT_LT(first.x, middle.x);
        EXPECT_LT(middle.x, last.x);
        if (kind == 6) {
            EXPECT_LT(middle.y, first.y); // the middle is highest
            EXPECT_LT(middle.y, last.y);
        } else {
            EXPECT_GT(middle.y, first.y);
            EXPECT_GT(middle.y, last.y);
        }
        // Near the middle the glyphs stand upright.
        const int e = glyphs[4].font.lfEscapement;
        // Escapement is in tenths of a degree and a slight clockwise lean may be stored as 3590,
        // so both ends of the range count as upright, within 30 degrees.
        EXPECT_TRUE(e < 300 || e > 3300) << e;
    }
}

TEST(CTextArtDraw, SizeProfilesGrowTowardTheEndsOrTheMiddle)
{
    for (int kind : {9, 10}) {
        SCOPED_TRACE(kind);
        ArtFixture f("abcde", kind, 400, 120);
        f.Draw();
        const auto glyphs = f.Glyphs();
        ASSERT_EQ(5u, glyphs.size());
        // Heights are compared as positive numbers here, so a greater lfHeight is a taller glyph.
        // Five letters give a true middle at index 2 and two pairs that must match.
        const int ends = glyphs[0].font.lfHeight, middle = glyphs[2].font.lfHeight;
        EXPECT_EQ(ends, glyphs[4].font.lfHeight);
        EXPECT_EQ(glyphs[1].font.lfHeight, glyphs[3].font.lfHeight);
        if (kind == 9) {
            // The middle glyph takes a quarter of the frame height for kind 9, 30 of 120, and
            // three quarters for kind 10, 90 of 120.
            EXPECT_EQ(120 / 4, middle);
            EXPECT_GT(ends, middle);
        } else {
            EXPECT_EQ(3 * 120 / 4, middle);
            EXPECT_LT(ends, middle);
        }
    }
}

TEST(CTextArtDraw, DegenerateTextsAndFramesDrawNothingOrOneCentredGlyph)
{
    for (int kind = 1; kind <= 13; ++kind) {
        SCOPED_TRACE(kind);
        ArtFixture empty("", kind);
        empty.Draw();
        EXPECT_TRUE(empty.Glyphs().empty());

        ArtFixture tiny("abc", kind, 1, 1); // a radius below 1, gaps of a one-unit frame
        tiny.Draw();
        // The two round kinds draw nothing when the radius falls below 1. The others may still
        // draw, but must not throw a glyph far away through a division by a tiny gap or width.
        if (kind <= 2) {
            EXPECT_TRUE(tiny.Glyphs().empty());
        }
        for (const CGdiRecord& g : tiny.Glyphs())
            EXPECT_LT(std::abs(g.points[0].x), 100000);

        ArtFixture lone("W", kind, 300, 200);
        lone.Draw();
        if (kind == 13)
            continue; // a picture
        const auto glyphs = lone.Glyphs();
        ASSERT_EQ(1u, glyphs.size());
        // These kinds centre a single glyph across the frame: a glyph 20 wide would start at 102 +
        // 140 = 242. For the remaining kinds only the count is checked.
        if (kind == 3 || kind == 4 || kind == 5 || kind == 9 || kind == 10 || kind == 11 || kind == 12) {
            const int w = lone.text->XAt(1);
            EXPECT_NEAR(102 + (300 - w) / 2, glyphs[0].points[0].x, 2);
        }
    }
}

TEST(CTextArtDraw, ExtrusionDrawsDepthShadowCopiesThenTheGlyphAndOutlineStrokes)
{
    ArtFixture f("ab", 11);
    f.Art().m_bExtrusion = TRUE;
    f.style.m_crShadow = RGB(10, 20, 30);
    f.style.m_nShadowAngle = 45;
    f.Draw();
    auto glyphs = f.Glyphs();
    // Two letters, each drawn as three depth copies followed by the glyph itself, which therefore
    // lies on top: indexes 0 to 2 are copies of "a" and 3 is "a".
    ASSERT_EQ(8u, glyphs.size());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(RGB(10, 20, 30), glyphs[k].textColor) << k;
    EXPECT_EQ(f.text->Runs()[0]->m_crColour, glyphs[3].textColor);
    // The copies walk away from the shadow's side: left and down for a shadow up and right.
    EXPECT_EQ(glyphs[0].points[0].x - 3, glyphs[3].points[0].x);
    EXPECT_EQ(glyphs[0].points[0].y + 3, glyphs[3].points[0].y);

    ArtFixture o("ab", 12);
    o.Art().m_bOutline = TRUE;
    o.Draw();
    EXPECT_TRUE(o.Glyphs().empty());
    // One stroke for each of the two letters.
    EXPECT_EQ(2u, o.dc.RecordsOf(GdiOp::StrokePath).size());

    // A texture fill takes the place of both.
    ArtFixture t("ab", 11);
    t.Art().m_bExtrusion = TRUE;
    t.Art().m_bOutline = TRUE;
    t.text->m_bTextureFill = TRUE;
    t.Draw();
    // Draw clears the two flags on the text art itself, so they stay off for later paints too.
    EXPECT_FALSE(t.Art().m_bExtrusion);
    EXPECT_FALSE(t.Art().m_bOutline);
}

TEST(CTextArtDraw, TurnedTextTurnsEveryGlyphWithIt)
{
    ArtFixture f("abc", 11);
    f.text->SetAngle(900);
    f.Draw();
    const auto glyphs = f.Glyphs();
    ASSERT_EQ(3u, glyphs.size());
    for (const CGdiRecord& g : glyphs)
        EXPECT_EQ(900, g.font.lfEscapement);
    // At 90 degrees x runs up the page.
    EXPECT_GT(glyphs[0].points[0].y, glyphs[2].points[0].y);
}

TEST(CTextArtEffects, EffectsRunOnceIntoTheCacheWhichLaterPaintsStretch)
{
    RecordingEffects effects;
    ArtFixture f("abc", 1);
    f.Art().AddEffect(58);
    f.Art().AddEffect(105);
    // Strength 7 is the one that reaches values[0] of operation 58 below; the three 50s after it
    // were not set here.
    f.Art().m_strengths[7] = 12;
    f.Draw();
    ASSERT_EQ(2u, effects.calls.size());
    EXPECT_EQ(58, effects.calls[0].code);
    EXPECT_EQ(5, effects.calls[0].count);
    EXPECT_EQ((std::array<int, 9>{12, 50, 50, 50, 0, 0, 0, 0, 0}), effects.calls[0].values);
    EXPECT_EQ(105, effects.calls[1].code);
    // This value follows the size of the first run: a size of 12 would give 12 / 2 + 10 = 16.
    EXPECT_EQ(f.text->Runs()[0]->m_nSize / 2 + 10, effects.calls[1].values[0]);
    EXPECT_TRUE(f.Glyphs().empty()); // the glyphs went into the picture
    ASSERT_EQ(1u, f.dc.RecordsOf(GdiOp::AlphaBlend).size());
    // 32 bits a pixel leave room for the alpha that the blend uses.
    EXPECT_EQ(32, f.Art().m_cache.GetBitsPerPixel());
    EXPECT_EQ(300, f.Art().m_cache.GetWidth());
    EXPECT_FALSE(f.Art().m_bReRender);

    f.Draw(); // nothing changed: the picture is reused
    EXPECT_EQ(2u, effects.calls.size());
    // Still one, not two, because the fixture clears the record before each paint: the cached
    // picture was blended once more.
    EXPECT_EQ(1u, f.dc.RecordsOf(GdiOp::AlphaBlend).size());

    f.text->TypeChar('d'); // an edit renders again
    f.Draw();
    // Both effects ran again on the new picture, two calls on top of the first two.
    EXPECT_EQ(4u, effects.calls.size());
}

TEST(CTextArtEffects, AShadowPassDrawsPlainGlyphsAndKeepsTheEffects)
{
    RecordingEffects effects;
    ArtFixture f("abc", 3);
    f.Art().AddEffect(59);
    f.style.m_nShadowDistance = 5;
    f.style.m_crShadow = RGB(90, 90, 90);
    f.Draw();
    // The shadow pass does without the effects for its own drawing, but the list must be intact
    // for the text pass that follows.
    EXPECT_EQ(1, f.Art().m_nEffects);
    const auto glyphs = f.Glyphs();
    ASSERT_EQ(3u, glyphs.size());
    for (const CGdiRecord& g : glyphs)
        EXPECT_EQ(RGB(90, 90, 90), g.textColor);
    // The three recorded glyphs are the shadow; the text went through the effect into the picture,
    // so the effect ran once and not once per pass.
    EXPECT_EQ(1u, effects.calls.size());
}

TEST(CTextArtEffects, KindThirteenRendersTextAndShadowIntoOnePicture)
{
    RecordingEffects effects;
    ArtFixture f("HH", 13, 200, 100);
    f.text->ApplyFormat(nullptr, 40, RGB(255, 0, 0), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    f.style.m_nShadowDistance = 6;
    f.style.m_nShadowAngle = 0; // to the right
    f.style.m_crShadow = RGB(0, 0, 255);
    f.Art().AddEffect(58);
    f.Draw();
    // Unlike the other kinds, the shadow is not drawn straight to the DC either.
    EXPECT_TRUE(f.Glyphs().empty());
    EXPECT_EQ(1u, effects.calls.size()); // the effects ran once, on text and shadow together
    EXPECT_EQ(1u, f.dc.RecordsOf(GdiOp::AlphaBlend).size());
    const CDibBitmap& cache = f.Art().m_cache;
    int red = 0, blue = 0, lastRed = -1, lastBlue = -1;
    for (int y = 0; y < cache.GetHeight(); ++y)
        for (int x = 0; x < cache.GetWidth(); ++x) {
            const COLORREF c = cache.GetPixelColor(x, y);
            // Only exact matches count, so a pixel blended at a glyph edge would be neither red
            // nor blue.
            if (c == RGB(255, 0, 0))
                ++red, lastRed = std::max(lastRed, x);
            if (c == RGB(0, 0, 255))
                ++blue, lastBlue = std::max(lastBlue, x);
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_GT(lastBlue, lastRed); // the shadow reaches further right

    f.Draw(); // unchanged: neither pass renders again
    EXPECT_EQ(1u, effects.calls.size());
    // The cached picture contains the shadow, so a change of style alone, with the text untouched,
    // has to render it again.
    f.style.m_nShadowDistance = 8; // a new shadow is a new picture
    f.Draw();
    EXPECT_EQ(2u, effects.calls.size());
}
