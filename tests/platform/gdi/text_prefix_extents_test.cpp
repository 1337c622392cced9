// Prefix extents measured together must be what measuring each prefix on its own gives, to the
// unit: they place every character of a text, and so decide where stored texts break.
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pango_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct FontCase {
    const char* face;
    int height;  // below 0 a character height, above 0 a cell height
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct MappingCase {
    const char* name;
    int window, viewport;  // isotropic scale, viewport units per window unit
};

LOGFONT Logfont(const FontCase& f)
{
    LOGFONT lf;
    lf.lfHeight = f.height;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikeOut;
    std::strncpy(lf.lfFaceName, f.face, LF_FACESIZE - 1);
    return lf;
}

// A memory DC with the font selected, mapped at a scale.
struct FontDc {
    CDC dc;
    CFont font;
    explicit FontDc(const FontCase& f, const MappingCase& m = {"one to one", 1, 1})
    {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(m.window, m.window);
        dc.SetViewportExt(m.viewport, m.viewport);
        const LOGFONT lf = Logfont(f);
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
    }
};

std::vector<int> EveryEnd(const std::string& text)
{
    std::vector<int> ends(text.size());
    std::iota(ends.begin(), ends.end(), 1);
    return ends;
}

// Windows-1252 texts where a prefix's own shaping differs from the line's: kerning pairs, the
// ligatures fi, fl, ffi and ffl cut in their middle, accented letters, the euro and typographic
// punctuation, spaces, digits and punctuation before the first letter, a soft hyphen, a tab and
// bytes the code page leaves undefined.
const char* const kTexts[] = {
    "AVATAR WAVE To Tw Ty Yo P. F, L'T",
    "office affluent fiord flag ffi ffl",
    "Voil\xE0, \xE9t\xE9 \xE0 No\xEBl \xAB \xE7" "a \xBB \x80 \x85 \x96 \x93Ok\x94",
    "\xC9L\xC8VE \xC5ngstr\xF6m \x8C" "uvre \x9C" "uf \xDF \xFF",
    "Joyeux anniversaire, cher ami",
    "  two  spaces  ",
    "12 rue (B) \xA9 2024",
    "...?",
    "co\xADop wo\xADrd",
    "a\tb\tc",
    "x\x81y\x8Dz",
    "W",
};

const FontCase kFonts[] = {
    {"DejaVu Sans", -13},
    {"DejaVu Sans", -37, FW_BOLD},
    {"DejaVu Serif", -20, FW_NORMAL, true},
    {"Liberation Sans", -16},
    {"Liberation Serif", -24, FW_BOLD, true},
    {"Arial", -11, FW_NORMAL, false, true, true},
    {"Times New Roman", 30},
    {"DejaVu Sans Mono", -15},
    {"No Such Face", -18},
};

const MappingCase kMappings[] = {
    {"one to one", 1, 1},
    {"zoomed in 4x", 1, 4},
    {"zoomed out 3x", 3, 1},
    {"odd ratio", 100, 237},
};

}  // namespace

TEST(PrefixExtents, EqualEachPrefixMeasuredOnItsOwn)
{
    for (const MappingCase& mapping : kMappings)
        for (const FontCase& f : kFonts) {
            FontDc fontDc(f, mapping);
            CDC& dc = fontDc.dc;
            for (const char* t : kTexts) {
                const std::string text(t);
                const std::vector<int> ends = EveryEnd(text);
                std::vector<CSize> together(ends.size());
                dc.GetPrefixExtents(text, ends, together);
                for (std::size_t j = 0; j < ends.size(); ++j) {
                    const CSize alone = dc.GetTextExtent(text.data(), ends[j]);
                    EXPECT_EQ(together[j].cx, alone.cx) << mapping.name << ", " << f.face << " " << f.height << ": \""
                                                        << text.substr(0, ends[j]) << "\"";
                    EXPECT_EQ(together[j].cy, alone.cy) << mapping.name << ", " << f.face << " " << f.height << ": \""
                                                        << text.substr(0, ends[j]) << "\"";
                }
            }
        }
}

// Random words of letters that kern and join (capitals, f, i, l, accents) with spaces and
// punctuation between, in every font: pairs no table would think of.
TEST(PrefixExtents, EqualEachPrefixOfRandomText)
{
    const std::string alphabet = "AVWTYLPFJOo.,;:-'\"aefiltvwyr \xC0\xC9\xE0\xE9\xEF\x8A\x9F\x84\x93\x94" "ffT";
    std::mt19937 random(46);
    for (const FontCase& f : kFonts) {
        FontDc fontDc(f, {"odd ratio", 100, 237});
        CDC& dc = fontDc.dc;
        for (int n = 0; n < 60; ++n) {
            std::string text(1 + random() % 30, ' ');
            for (char& c : text)
                c = alphabet[random() % alphabet.size()];
            const std::vector<int> ends = EveryEnd(text);
            std::vector<CSize> together(ends.size());
            dc.GetPrefixExtents(text, ends, together);
            for (std::size_t j = 0; j < ends.size(); ++j)
                ASSERT_EQ(together[j], dc.GetTextExtent(text.data(), ends[j])) << f.face << " " << f.height << ": \""
                                                                             << text.substr(0, ends[j]) << "\"";
        }
    }
}

// Some of the ends only (a text measured again from an edit), repeated ends (a paragraph break
// adds no text), an empty prefix, and letter spacing.
TEST(PrefixExtents, SomeEndsRepeatedEndsAndLetterSpacing)
{
    FontDc fontDc({"DejaVu Sans", -19});
    CDC& dc = fontDc.dc;
    const std::string text = "Ta fin, Vous";
    const std::vector<int> ends = {0, 3, 5, 5, 6, 6, 12};
    for (const int extra : {0, 2}) {
        dc.SetTextCharacterExtra(extra);
        std::vector<CSize> together(ends.size());
        dc.GetPrefixExtents(text, ends, together);
        for (std::size_t j = 0; j < ends.size(); ++j) {
            const CSize alone = dc.GetTextExtent(text.data(), ends[j]);
            EXPECT_EQ(together[j], alone) << "extra " << extra << ": \"" << text.substr(0, ends[j]) << "\"";
        }
    }
}

// A 40-pixel font at one to one and a 10-unit font zoomed in 4x lay the line out alike and
// share its layout: each still gets its extents in its own units.
TEST(PrefixExtents, OneLayoutAtTwoMappings)
{
    FontDc actual({"DejaVu Sans", -40}), zoomed({"DejaVu Sans", -10}, {"zoomed in 4x", 1, 4});
    const std::string text = "AVA To";
    const std::vector<int> ends = EveryEnd(text);
    for (CDC* dc : {&actual.dc, &zoomed.dc}) {
        std::vector<CSize> together(ends.size());
        dc->GetPrefixExtents(text, ends, together);
        for (std::size_t j = 0; j < ends.size(); ++j)
            EXPECT_EQ(together[j], dc->GetTextExtent(text.data(), ends[j])) << "\"" << text.substr(0, ends[j]) << "\"";
    }
}

// The point of measuring prefixes together: a line of plain text is laid out once, not once for
// every prefix.
TEST(PrefixExtents, LayOutAPlainLineOnce)
{
    FontDc fontDc({"DejaVu Sans", -14});
    CDC& dc = fontDc.dc;
    gdi_detail::SetLayoutCacheEnabled(false);
    gdi_detail::SetLayoutCacheEnabled(true);
    const std::string text = "AVATAR";
    const std::vector<int> ends = EveryEnd(text);
    std::vector<CSize> together(ends.size());
    dc.GetPrefixExtents(text, ends, together);
    EXPECT_EQ(gdi_detail::CachedLayoutCount(), 1u);
}
