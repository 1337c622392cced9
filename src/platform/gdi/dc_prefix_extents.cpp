// The extents of every prefix of a line at once. Laying text out measures each character as the
// prefix of its run that it ends; laying every prefix out again costs the square of the run's
// length. Here the whole line is laid out once, and HarfBuzz tells where shaping a prefix on its
// own gives the same glyphs as the line has up to there: those prefixes add up the line's own
// glyphs. Where it would not (a kerning pair or a ligature across the end), the prefix is shaped
// again as a layout of its own would shape it. Each result is what GetTextExtent of the prefix
// gives; whatever this cannot match exactly is measured as its own layout.
#include "platform/gdi/dc.h"

#include "platform/core/encoding.h"
#include "platform/gdi/dc_state.h"
#include "platform/gdi/font_work_lock.h"
#include "platform/gdi/pango_cache.h"
#include "platform/gdi/pango_font_guard.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The line laid out as one run of one font, level and script, its glyphs in text order.
struct OneRun {
    PangoGlyphItem* run = nullptr;
    PangoRectangle logical{};
};

bool SoleRun(PangoLayout* layout, int length, OneRun& out)
{
    GSList* lines = pango_layout_get_lines_readonly(layout);
    if (!lines || lines->next) return false;
    auto* line = static_cast<PangoLayoutLine*>(lines->data);
    if (!line->runs || line->runs->next) return false;
    auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    const PangoItem* item = run->item;
    if (item->offset != 0 || item->length != length || item->analysis.level % 2 != 0 || !item->analysis.font) return false;
    const PangoGlyphString* glyphs = run->glyphs;
    for (int g = 1; g < glyphs->num_glyphs; ++g)
        if (glyphs->log_clusters[g] < glyphs->log_clusters[g - 1]) return false;
    out.run = run;
    pango_layout_line_get_extents(line, nullptr, &out.logical);
    return true;
}

// A HarfBuzz buffer set up as Pango sets up its own for a run of `analysis` (its font's
// features, its script and language), with `text` added; context: whether the text before
// `from` is given as context (a piece of a line) or the text begins there.
struct RunShaper {
    hb_font_t* font = nullptr;
    hb_feature_t features[32];
    guint featureCount = 0;
    hb_buffer_t* buffer = nullptr;

    explicit RunShaper(const PangoAnalysis& analysis) : font(pango_font_get_hb_font(analysis.font))
    {
        if (!font) return;
        pango_font_get_features(analysis.font, features, G_N_ELEMENTS(features), &featureCount);
        thread_local std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> kept{hb_buffer_create(), hb_buffer_destroy};
        buffer = kept.get();
        script = hb_script_from_iso15924_tag(g_unicode_script_to_iso15924(static_cast<GUnicodeScript>(analysis.script)));
        language = hb_language_from_string(pango_language_to_string(analysis.language), -1);
    }

    // Shapes text [from, to) of `text`, which ends at `to`; unsafe-to-concat flags are produced.
    unsigned Shape(const std::string& text, int from, int to)
    {
        hb_buffer_reset(buffer);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, script);
        hb_buffer_set_language(buffer, language);
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>((from == 0 ? HB_BUFFER_FLAG_BOT : 0) | HB_BUFFER_FLAG_EOT |
                                                                   HB_BUFFER_FLAG_PRODUCE_UNSAFE_TO_CONCAT));
        hb_buffer_set_invisible_glyph(buffer, PANGO_GLYPH_EMPTY);
        hb_buffer_add_utf8(buffer, text.data(), to, static_cast<unsigned>(from), to - from);
        hb_shape(font, buffer, features, featureCount);
        return hb_buffer_get_length(buffer);
    }

private:
    hb_script_t script = HB_SCRIPT_INVALID;
    hb_language_t language = HB_LANGUAGE_INVALID;
};

bool HasFlag(const hb_glyph_info_t& info, hb_glyph_flags_t flag) { return (hb_glyph_info_get_glyph_flags(&info) & flag) != 0; }

// Where breaking the line before each of its glyphs may change the shaping of either side
// (unsafe), and where a piece shaped on its own may not be joined on there (unsafeJoin), as
// HarfBuzz shapes the line with the run's font, script, language and features. False when its
// glyphs are not Pango's; `samePositions` tells whether its advances and offsets are Pango's
// too, which a piece of the line shaped here then has as well.
bool UnsafeBreaks(const PangoGlyphItem* run, const std::string& utf8, std::vector<char>& unsafe, std::vector<char>& unsafeJoin,
                  bool& samePositions)
{
    RunShaper shaper(run->item->analysis);
    if (!shaper.font) return false;
    const unsigned count = shaper.Shape(utf8, 0, static_cast<int>(utf8.size()));
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(shaper.buffer, nullptr);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(shaper.buffer, nullptr);
    const PangoGlyphString* glyphs = run->glyphs;
    if (static_cast<int>(count) != glyphs->num_glyphs) return false;
    unsafe.assign(count, 0);
    unsafeJoin.assign(count, 0);
    samePositions = true;
    for (unsigned g = 0; g < count; ++g) {
        if (info[g].codepoint != glyphs->glyphs[g].glyph || static_cast<int>(info[g].cluster) != glyphs->log_clusters[g]) return false;
        unsafe[g] = HasFlag(info[g], HB_GLYPH_FLAG_UNSAFE_TO_BREAK);
        unsafeJoin[g] = HasFlag(info[g], HB_GLYPH_FLAG_UNSAFE_TO_CONCAT);
        const PangoGlyphGeometry& geometry = glyphs->glyphs[g].geometry;
        samePositions = samePositions && position[g].x_advance == geometry.width && position[g].x_offset == geometry.x_offset &&
                        -position[g].y_offset == geometry.y_offset;
    }
    return true;
}

bool StrongScript(gunichar c)
{
    const GUnicodeScript s = g_unichar_get_script(c);
    return s != G_UNICODE_SCRIPT_COMMON && s != G_UNICODE_SCRIPT_INHERITED && s != G_UNICODE_SCRIPT_UNKNOWN;
}

// Adds one glyph's logical extent to a run's, as Pango sums a glyph string's: the advances add
// up, the heights join.
void Join(PangoRectangle& logical, const PangoRectangle& glyph, int advance, bool first)
{
    logical.width += advance;
    if (first) {
        logical.y = glyph.y;
        logical.height = glyph.height;
        return;
    }
    const int top = std::min(logical.y, glyph.y);
    logical.height = std::max(logical.y + logical.height, glyph.y + glyph.height) - top;
    logical.y = top;
}

// What the prefixes of a line laid out as one run need of it: whether a prefix may end before
// each glyph without being shaped again, the logical extents of the glyphs before each one, and
// the glyph that starts at each byte of the text (-1 inside a cluster). Usable only where the
// layout's own extents are the sum of its glyphs'.
struct LinePrefixes {
    bool usable = false;
    bool samePositions = false;  // HarfBuzz's advances and offsets are Pango's
    std::vector<char> unsafe, unsafeJoin;
    std::vector<PangoRectangle> before;
    std::vector<int> glyphAt;
};

void Examine(PangoLayout* layout, const std::string& utf8, LinePrefixes& p)
{
    OneRun line;
    if (!SoleRun(layout, static_cast<int>(utf8.size()), line) || !UnsafeBreaks(line.run, utf8, p.unsafe, p.unsafeJoin, p.samePositions))
        return;
    PangoRectangle whole;
    pango_layout_get_extents(layout, nullptr, &whole);
    const PangoGlyphString* glyphs = line.run->glyphs;
    PangoFont* font = line.run->item->analysis.font;
    p.before.assign(glyphs->num_glyphs + 1, PangoRectangle{});
    for (int g = 0; g < glyphs->num_glyphs; ++g) {
        PangoRectangle glyph;
        pango_font_get_glyph_extents(font, glyphs->glyphs[g].glyph, nullptr, &glyph);
        p.before[g + 1] = p.before[g];
        Join(p.before[g + 1], glyph, glyphs->glyphs[g].geometry.width, g == 0);
    }
    // The line's own extents must come out the same, or the layout adds something of its own
    // that the sums would miss.
    const PangoRectangle& all = p.before[glyphs->num_glyphs];
    if (glyphs->num_glyphs == 0 || all.width != whole.width || all.height != whole.height || all.width != line.logical.width ||
        all.height != line.logical.height)
        return;
    p.glyphAt.assign(utf8.size() + 1, -1);
    for (int g = glyphs->num_glyphs - 1; g >= 0; --g) p.glyphAt[glyphs->log_clusters[g]] = g;
    p.glyphAt[utf8.size()] = glyphs->num_glyphs;
    p.usable = true;
}

// The layout's prefixes, worked out once and kept with it (a layout never changes once made):
// alike texts share one layout. A layout that other threads may be reading (prepared for the
// bands of a repaint, which may be painting already) is not written to; the thread works it out
// again in its own scratch.
const LinePrefixes& PrefixesOf(PangoLayout* layout, const std::string& utf8)
{
    static const GQuark quark = g_quark_from_static_string("tess-line-prefixes");
    if (const auto* kept = static_cast<const LinePrefixes*>(g_object_get_qdata(G_OBJECT(layout), quark))) return *kept;
    if (gdi_detail::OthersMayReadLayout(layout)) {
        thread_local LinePrefixes scratch;
        scratch = LinePrefixes{};
        Examine(layout, utf8, scratch);
        return scratch;
    }
    auto made = std::make_unique<LinePrefixes>();
    Examine(layout, utf8, *made);
    const LinePrefixes& p = *made;
    g_object_set_qdata_full(G_OBJECT(layout), quark, made.release(), [](gpointer d) { delete static_cast<LinePrefixes*>(d); });
    return p;
}

// Joins the logical extents of the glyphs HarfBuzz just shaped onto `logical`.
void JoinShaped(const RunShaper& shaper, PangoFont* font, unsigned count, PangoRectangle& logical, bool first)
{
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(shaper.buffer, nullptr);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(shaper.buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
        PangoRectangle glyph;
        pango_font_get_glyph_extents(font, info[i].codepoint, nullptr, &glyph);
        Join(logical, glyph, position[i].x_advance, first && i == 0);
    }
}

// The logical extents of the prefix [0, at) of the line, where the break before glyph g (at
// `at`) is unsafe, or which is shaped with another analysis than the line's (`spliced` false):
// as its own layout would shape it. Spliced, the line's glyphs up to a break where a piece may
// be joined on, then the rest of the prefix shaped as a piece, as HarfBuzz allows wherever
// neither side is marked unsafe to join there; else the whole prefix shaped. False where Pango
// would place HarfBuzz's glyphs otherwise than HarfBuzz.
bool ShapedPrefix(const LinePrefixes& line, const PangoGlyphItem* run, const PangoAnalysis& analysis, const std::string& utf8, int g,
                  int at, bool spliced, PangoRectangle& logical)
{
    if (!line.samePositions) return false;
    RunShaper shaper(analysis);
    if (!shaper.font) return false;
    const PangoGlyphString* glyphs = run->glyphs;
    for (int k = spliced ? g : 0; k > 0; --k) {
        const int from = glyphs->log_clusters[k];
        if (line.unsafeJoin[k] || from == glyphs->log_clusters[k - 1]) continue;
        const unsigned count = shaper.Shape(utf8, from, at);
        if (count == 0 || HasFlag(hb_buffer_get_glyph_infos(shaper.buffer, nullptr)[0], HB_GLYPH_FLAG_UNSAFE_TO_CONCAT)) continue;
        logical = line.before[k];
        JoinShaped(shaper, analysis.font, count, logical, false);
        return true;
    }
    logical = PangoRectangle{};
    JoinShaped(shaper, analysis.font, shaper.Shape(utf8, 0, at), logical, true);
    return true;
}

}  // namespace

CSize CDC::ExtentOfLogical(double widthPixels, double heightPixels, double scaleX, double scaleY)
{
    return CSize(static_cast<int>(std::lround(widthPixels / scaleX)), static_cast<int>(std::lround(heightPixels / scaleY)));
}

void CDC::GetPrefixExtents(std::string_view cp1252, std::span<const int> ends, std::span<CSize> out) const
{
    auto own = [&](std::size_t j) { out[j] = GetTextExtent(cp1252.data(), ends[j]); };
    auto allOwn = [&] {
        for (std::size_t j = 0; j < ends.size(); ++j) own(j);
    };
    if (ends.empty()) return;
    const int length = std::clamp(ends.back(), 0, static_cast<int>(cp1252.size()));
    // Letter spacing is applied between characters after shaping, and control characters (tabs
    // among them) are laid out by Pango apart from their glyphs.
    if (m_state->charExtra || length == 0) return allOwn();

    // Where each prefix ends in the UTF-8 text, and where the first character of a script of its
    // own comes (a prefix before it is itemised in no script at all).
    std::string utf8;
    utf8.reserve(length * 2);
    std::vector<int> offset(length + 1, 0);
    int firstStrong = -1;
    for (int i = 0; i < length; ++i) {
        const gunichar c = Cp1252ToUnicode(static_cast<BYTE>(cp1252[i]));
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return allOwn();
        if (firstStrong < 0 && StrongScript(c)) firstStrong = i;
        char buf[6];
        utf8.append(buf, g_unichar_to_utf8(c, buf));
        offset[i + 1] = static_cast<int>(utf8.size());
    }

    // Where Pango's fonts take the lock themselves, threads measure text side by side.
    gdi_detail::LayoutWorkLock layoutWork;
    PangoLayout* layout = MakeLayout(utf8);
    const LinePrefixes& line = PrefixesOf(layout, utf8);
    OneRun run;
    if (!line.usable || !SoleRun(layout, static_cast<int>(utf8.size()), run)) {
        gdi_detail::ReleaseLayout(layout);
        return allOwn();
    }
    const PangoAnalysis& analysis = run.run->item->analysis;
    const int glyphCount = run.run->glyphs->num_glyphs;
    // A prefix of digits, spaces and punctuation only, before the first letter, is itemised in
    // no script; its language and so its font stay the line's.
    PangoAnalysis scriptless = analysis;
    scriptless.script = PANGO_SCRIPT_COMMON;
    PangoGlyphString* reshaped = nullptr;
    const double sx = std::fabs(ScaleX()), sy = std::fabs(ScaleY());
    for (std::size_t j = 0; j < ends.size(); ++j) {
        const int end = std::clamp(ends[j], 0, length);
        if (end == 0) {
            own(j);
            continue;
        }
        const int at = offset[end];
        const int g = line.glyphAt[at];
        const bool inScript = analysis.script == PANGO_SCRIPT_COMMON || (firstStrong >= 0 && end > firstStrong);
        PangoRectangle logical;
        if (inScript && g >= 0 && (g == glyphCount || !line.unsafe[g])) {
            logical = line.before[g];
        } else if (ShapedPrefix(line, run.run, inScript ? analysis : scriptless, utf8, g, at, inScript && g >= 0, logical)) {
        } else {
            // Shaped as the prefix's own layout shapes it: one item, ending where it ends.
            if (!reshaped) reshaped = pango_glyph_string_new();
            pango_shape_with_flags(utf8.data(), at, utf8.data(), at, inScript ? &analysis : &scriptless, reshaped, PANGO_SHAPE_NONE);
            pango_glyph_string_extents(reshaped, analysis.font, nullptr, &logical);
        }
        out[j] = ExtentOfLogical(static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE, sx, sy);
    }
    if (reshaped) pango_glyph_string_free(reshaped);
    gdi_detail::ReleaseLayout(layout);
}
