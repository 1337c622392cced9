// Text through Pango: fonts from the selected LOGFONT at the current scale (fontconfig supplies
// a face for names it does not have), measured with unhinted metrics so that extents agree on
// screens, printers and memory bitmaps.
#include "platform/gdi/dc.h"

#include "platform/core/encoding.h"
#include "platform/gdi/dc_state.h"
#include "platform/gdi/font_work_lock.h"
#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"
#include "platform/gdi/pango_font_guard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

using gdi_detail::DcState;
using gdi_detail::Figure;
using gdi_detail::PathPoint;

namespace {

// The em size used for a font whose height is 0 ("any size"), in device pixels.
constexpr double kDefaultEmPixels = 12.0;

std::string Utf16ToUtf8(const WORD* text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        char buf[6];
        const int n = g_unichar_to_utf8(static_cast<gunichar>(c), buf);
        out.append(buf, n);
    }
    return out;
}

double PangoToPixels(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Whether the text holds a control character or a line or paragraph separator (U+0085, U+2028,
// U+2029), which Pango would take for the end of a line unless told the layout is one paragraph.
bool HoldsBreaks(const std::string& utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20) return true;
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x85) return true;
        if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 || static_cast<unsigned char>(utf8[i + 2]) == 0xA9))
            return true;
    }
    return false;
}

// The layout's logical extents and its first baseline from its top; a layout prepared for the
// bands of a repaint was measured before they started.
void LogicalExtents(PangoLayout* layout, PangoRectangle& logical, int& baseline)
{
    if (const gdi_detail::PreparedLayout* prepared = gdi_detail::SharedLayoutOf(layout)) {
        logical = prepared->cell;
        baseline = prepared->baseline;
        return;
    }
    gdi_detail::LayoutWorkLock layoutWork;
    gdi_detail::MeasureCell(layout, logical, baseline);
}

// The layout's ink or logical extents; a layout prepared for the bands of a repaint was measured
// before they started.
void LayoutExtents(PangoLayout* layout, PangoRectangle* ink, PangoRectangle* logical)
{
    if (const gdi_detail::PreparedLayout* prepared = gdi_detail::SharedLayoutOf(layout)) {
        if (ink) *ink = prepared->ink;
        if (logical) *logical = prepared->logical;
        return;
    }
    gdi_detail::LayoutWorkLock layoutWork;
    pango_layout_get_extents(layout, ink, logical);
}

}  // namespace

void CDC::EnsureFont() const
{
    const LOGFONT& lf = m_state->font;
    const double scale = std::fabs(ScaleY());
    if (m_font && m_font->scale == scale && std::memcmp(&m_font->font, &lf, sizeof lf) == 0) return;
    if (!m_pango) const_cast<CDC*>(this)->m_pango = PANGO_CONTEXT(g_object_ref(gdi_detail::SharedPangoContext()));
    auto cache = std::make_unique<gdi_detail::FontCache>();
    cache->font = lf;
    cache->scale = scale;
    PangoFontDescription* desc = pango_font_description_new();
    const std::string face = lf.lfFaceName[0] ? Cp1252ToUtf8(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)))
                                              : std::string("Sans");
    pango_font_description_set_family(desc, face.c_str());
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    double em = kDefaultEmPixels;
    if (lf.lfHeight < 0) {
        em = -static_cast<double>(lf.lfHeight) * scale;
    } else if (lf.lfHeight > 0) {
        // A cell height: the em is the part of it that the face's ascent and descent leave.
        pango_font_description_set_absolute_size(desc, 1000.0 * PANGO_SCALE);
        double cell;
        {
            gdi_detail::FontWorkLock fontWork;
            PangoFontMetrics* m = pango_context_get_metrics(m_pango, desc, nullptr);
            cell = PangoToPixels(pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m));
            pango_font_metrics_unref(m);
        }
        em = lf.lfHeight * scale * (cell > 0 ? 1000.0 / cell : 1.0);
    }
    // FreeType refuses sizes far past any page, and a face it once refused stays broken in the
    // process-wide font map: a height from a damaged file must not get that far.
    em = std::clamp(em, 0.5, 16384.0);
    pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);
    cache->emPixels = em;
    cache->desc = desc;
    cache->layoutKey = face;
    cache->layoutKey.push_back('\0');
    const int style[2] = {weight, lf.lfItalic ? 1 : 0};
    cache->layoutKey.append(reinterpret_cast<const char*>(style), sizeof style);
    cache->layoutKey.append(reinterpret_cast<const char*>(&em), sizeof em);
    m_font = std::move(cache);
}

double CDC::FontEmPixels() const
{
    EnsureFont();
    return m_font->emPixels;
}

// Layouts are cached by everything they are made from; the caller gets its own reference and
// must leave the layout as it is.
PangoLayout* CDC::MakeLayout(const std::string& utf8) const
{
    EnsureFont();
    const LOGFONT& lf = m_state->font;
    const int spacing = m_state->charExtra ? static_cast<int>(m_state->charExtra * std::fabs(ScaleX()) * PANGO_SCALE) : 0;
    // Built in the thread's buffer: every line of text asks for its key.
    thread_local std::string key;
    key.assign(m_font->layoutKey);
    const int decoration[4] = {lf.lfUnderline ? 1 : 0, lf.lfStrikeOut ? 1 : 0, m_state->charExtra ? 1 : 0, spacing};
    key.append(reinterpret_cast<const char*>(decoration), sizeof decoration);
    key.append(utf8);
    if (PangoLayout* cached = gdi_detail::FindCachedLayout(key)) return cached;

    // The thread's context, not the DC's: the layout joins the thread's cache.
    PangoLayout* layout = pango_layout_new(gdi_detail::SharedPangoContext());
    pango_layout_set_font_description(layout, m_font->desc);
    // One line whatever it holds. Pango keeps the mode as an attribute over the whole text and
    // lays the text out through its attribute path (about 5 % of a short line's layout), while
    // text without breaks is laid out the same either way.
    if (HoldsBreaks(utf8)) pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (lf.lfUnderline || lf.lfStrikeOut || m_state->charExtra) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (lf.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        if (m_state->charExtra) pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(spacing));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    gdi_detail::CacheLayout(key, layout);
    return layout;
}

double CDC::DeviceWidthUtf8(const std::string& utf8) const
{
    gdi_detail::LayoutWorkLock layoutWork;
    PangoLayout* layout = MakeLayout(utf8);
    PangoRectangle logical;
    LayoutExtents(layout, nullptr, &logical);
    gdi_detail::ReleaseLayout(layout);
    return PangoToPixels(logical.width);
}

CSize CDC::ExtentUtf8(const std::string& utf8) const
{
    PangoRectangle logical;
    {
        gdi_detail::LayoutWorkLock layoutWork;
        PangoLayout* layout = MakeLayout(utf8.empty() ? std::string(" ") : utf8);
        LayoutExtents(layout, nullptr, &logical);
        gdi_detail::ReleaseLayout(layout);
    }
    return ExtentOfLogical(utf8.empty() ? 0.0 : PangoToPixels(logical.width), PangoToPixels(logical.height), std::fabs(ScaleX()),
                           std::fabs(ScaleY()));
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    if (!text || count < 0) count = 0;
    return ExtentUtf8(Cp1252ToUtf8(std::string_view(text ? text : "", count)));
}

CSize CDC::GetTextExtentW(const WORD* text, int count) const
{
    return ExtentUtf8(text ? Utf16ToUtf8(text, count) : std::string());
}

BOOL CDC::GetTextExtentPoint32(const char* text, int count, SIZE* size) const
{
    if (!size) return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm) return FALSE;
    EnsureFont();
    gdi_detail::FontWorkLock fontWork;
    PangoFontMetrics* m = pango_context_get_metrics(m_pango, m_font->desc, nullptr);
    const double sy = std::fabs(ScaleY()), sx = std::fabs(ScaleX());
    const double ascent = PangoToPixels(pango_font_metrics_get_ascent(m));
    const double descent = PangoToPixels(pango_font_metrics_get_descent(m));
    const double lineHeight = PangoToPixels(pango_font_metrics_get_height(m));
    const double avg = PangoToPixels(pango_font_metrics_get_approximate_char_width(m));
    const double digit = PangoToPixels(pango_font_metrics_get_approximate_digit_width(m));
    pango_font_metrics_unref(m);
    *tm = TEXTMETRIC{};
    tm->tmAscent = static_cast<LONG>(std::lround(ascent / sy));
    tm->tmDescent = static_cast<LONG>(std::lround(descent / sy));
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - static_cast<LONG>(std::lround(m_font->emPixels / sy)));
    tm->tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(std::lround((lineHeight - ascent - descent) / sy)));
    tm->tmAveCharWidth = static_cast<LONG>(std::lround(avg / sx));
    tm->tmMaxCharWidth = static_cast<LONG>(std::lround(std::max(avg, digit) * 2 / sx));
    tm->tmWeight = m_state->font.lfWeight ? m_state->font.lfWeight : FW_NORMAL;
    tm->tmItalic = m_state->font.lfItalic;
    tm->tmUnderlined = m_state->font.lfUnderline;
    tm->tmStruckOut = m_state->font.lfStrikeOut;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmCharSet = m_state->font.lfCharSet;
    tm->tmPitchAndFamily = m_state->font.lfPitchAndFamily;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
    return TRUE;
}

std::string CDC::GetTextFace() const
{
    EnsureFont();
    // The face fontconfig chose for the requested name.
    gdi_detail::FontWorkLock fontWork;
    PangoFont* font = pango_font_map_load_font(pango_cairo_font_map_get_default(), m_pango, m_font->desc);
    std::string face;
    if (font) {
        PangoFontDescription* d = pango_font_describe(font);
        if (const char* family = pango_font_description_get_family(d)) face = Utf8ToCp1252(family);
        pango_font_description_free(d);
        g_object_unref(font);
    }
    return face;
}

int CDC::GetTextFace(int count, char* faceName) const
{
    const std::string face = GetTextFace();
    if (!faceName || count <= 0) return static_cast<int>(face.size()) + 1;
    const int n = std::min<int>(count - 1, static_cast<int>(face.size()));
    std::memcpy(faceName, face.data(), n);
    faceName[n] = 0;
    return n;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const
{
    if (!widths || last < first) return FALSE;
    for (UINT c = first; c <= last; ++c) {
        const char ch = static_cast<char>(c & 0xFF);
        widths[c - first] = GetTextExtent(&ch, 1).cx;
    }
    return TRUE;
}

void CDC::LogTextLine(int x, int y, UINT options, const RECT* rect, GdiOp op, std::string_view cp1252)
{
    CGdiRecord rec{op};
    rec.points.push_back(CPoint(x, y));
    if (rect) {
        rec.points.push_back(CPoint(rect->left, rect->top));
        rec.points.push_back(CPoint(rect->right, rect->bottom));
    }
    rec.text = std::string(cp1252);
    rec.param = op == GdiOp::ExtTextOut ? options : m_state->textAlign;
    LogRecord(rec);
}

// One line of text at a reference point, aligned by the text alignment, turned by the font's
// escapement, drawn or added to the open path.
void CDC::DrawTextLine(int x, int y, const std::string& utf8, UINT options, const RECT* rect, const int* dx, GdiOp op,
                       std::string_view cp1252)
{
    DcState& s = *m_state;
    const bool updateCp = (s.textAlign & TA_UPDATECP) != 0;
    if (updateCp) {
        x = s.current.x;
        y = s.current.y;
    }
    if (m_logging) LogTextLine(x, y, options, rect, op, cp1252);
    // Where laying the text out and measuring it want the font work lock as drawing it does, one
    // hold for the whole line costs less than one for each step. Bands drawing from their own
    // glyph images take it only for the steps that need it, so that they seldom wait on each
    // other; so does everyone where Pango's fonts take it themselves.
    std::optional<gdi_detail::FontWorkLock> fontWork;
    if (!gdi_detail::LockFreeGlyphsOn() && !gdi_detail::PangoFontsGuarded()) fontWork.emplace();
    PangoLayout* layout = MakeLayout(utf8);
    // The ink extents cost a look at every glyph: they are asked for below only where needed.
    PangoRectangle logical;
    int baselineUnits = 0;
    LogicalExtents(layout, logical, baselineUnits);
    double width = PangoToPixels(logical.width);
    const double height = PangoToPixels(logical.height);
    const double baseline = PangoToPixels(baselineUnits);
    // Character positions given by the caller replace the font's advances.
    std::vector<std::pair<std::string, double>> pieces;
    if (dx) {
        double at = 0;
        int i = 0;
        for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p), ++i) {
            pieces.emplace_back(std::string(p, static_cast<const char*>(g_utf8_next_char(p))), at);
            at += dx[i] * std::fabs(ScaleX());
        }
        width = at;
    }
    const UINT hAlign = s.textAlign & (TA_LEFT | TA_RIGHT | TA_CENTER);
    const UINT vAlign = s.textAlign & (TA_TOP | TA_BOTTOM | TA_BASELINE);
    const double ox = hAlign == TA_CENTER ? -width / 2 : hAlign == TA_RIGHT ? -width : 0.0;
    const double oy = vAlign == TA_BASELINE ? -baseline : vAlign == TA_BOTTOM ? -height : 0.0;
    const double angle = s.font.lfEscapement * std::numbers::pi / 1800.0;
    const PathPoint ref = ToDevice(x, y, 0);

    if (updateCp) {
        const double advance = width / std::fabs(ScaleX());
        const int sign = hAlign == TA_RIGHT ? -1 : 1;
        if (hAlign != TA_CENTER) s.current.x = TruncToInt(s.current.x + sign * std::round(advance));
    }

    if (gdi_detail::LayingOutAhead() || gdi_detail::PreparingText()) {
        // Laid out and measured once for the bands of a repaint, which draw it; ahead of the
        // thread preparing it, for that thread to take.
        auto keep = [this, angle](PangoLayout* l, bool drawn) {
            if (gdi_detail::LayingOutAhead()) gdi_detail::OfferLayout(l);
            else if (gdi_detail::PrepareLayout(l) && drawn && m_cr && angle == 0) gdi_detail::PrepareGlyphImages(m_cr, l);
        };
        keep(layout, pieces.empty());  // measured either way
        for (const auto& piece : pieces) {
            PangoLayout* one = MakeLayout(piece.first);
            keep(one, true);
            gdi_detail::ReleaseLayout(one);
        }
        gdi_detail::ReleaseLayout(layout);
        return;
    }
    if (!m_cr) {
        gdi_detail::ReleaseLayout(layout);
        return;
    }
    // The text's cell starts at (x0, y0) of the placed user space. Any change of the matrix
    // makes Cairo look the font up again for the next glyphs: level text drawn as one layout is
    // placed by its start point alone, at the same device positions (its offsets are sums of
    // whole pixels and binary fractions of Pango's units, exact either way; positions given by
    // the caller are not).
    double x0 = 0, y0 = 0;
    auto place = [&](bool byPoint) {
        if (byPoint && angle == 0 && pieces.empty()) {
            x0 = ref.x + ox;
            y0 = ref.y + oy;
            return;
        }
        cairo_translate(m_cr, ref.x, ref.y);
        if (angle != 0) cairo_rotate(m_cr, -angle);
        cairo_translate(m_cr, ox, oy);
    };
    // Glyphs laid down from a band's own kept images need no lock; Pango's drawing does.
    auto show = [this, layout](PangoLayout* l) {
        if (gdi_detail::LockFreeGlyphsOn() && gdi_detail::ShowLayoutWithoutLocks(m_cr, l, l == layout)) return;
        gdi_detail::FontWorkLock fontWork;
        pango_cairo_show_layout(m_cr, l);
    };
    auto outline = [this](PangoLayout* l) {
        gdi_detail::FontWorkLock fontWork;
        pango_cairo_layout_path(m_cr, l);
    };
    auto addLayout = [&](bool asPath) {
        if (pieces.empty()) {
            if (asPath) outline(layout);
            else show(layout);
            return;
        }
        for (const auto& [text, at] : pieces) {
            PangoLayout* one = MakeLayout(text);
            cairo_move_to(m_cr, at, 0);
            if (asPath) outline(one);
            else show(one);
            gdi_detail::ReleaseLayout(one);
        }
    };

    if (s.pathOpen) {
        cairo_save(m_cr);
        cairo_new_path(m_cr);
        place(false);
        cairo_move_to(m_cr, 0, 0);
        addLayout(true);
        cairo_restore(m_cr);
        cairo_path_t* path = cairo_copy_path(m_cr);
        cairo_new_path(m_cr);
        Figure f;
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t* d = &path->data[i];
            switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                if (!f.empty() && (f.back().type & ~PT_CLOSEFIGURE) == PT_MOVETO) f.pop_back();
                f.push_back({d[1].point.x, d[1].point.y, PT_MOVETO});
                break;
            case CAIRO_PATH_LINE_TO:
                f.push_back({d[1].point.x, d[1].point.y, PT_LINETO});
                break;
            case CAIRO_PATH_CURVE_TO:
                for (int k = 1; k <= 3; ++k) f.push_back({d[k].point.x, d[k].point.y, PT_BEZIERTO});
                break;
            case CAIRO_PATH_CLOSE_PATH:
                if (!f.empty()) f.back().type |= PT_CLOSEFIGURE;
                break;
            }
        }
        cairo_path_destroy(path);
        if (!f.empty() && (f.back().type & ~PT_CLOSEFIGURE) == PT_MOVETO) f.pop_back();
        s.path.insert(s.path.end(), f.begin(), f.end());
        gdi_detail::ReleaseLayout(layout);
        return;
    }
    if (!m_render || s.clipEmpty) {
        gdi_detail::ReleaseLayout(layout);
        return;
    }

    // What the call may touch, for sections drawn through a shadow and to leave out text wholly
    // off the surface: the glyphs' ink (which holds the overhangs of italics and accents) and an
    // opaque background's cell. Text placed a character at a time has its cell widened by half
    // an em instead.
    const bool byInk = pieces.empty();
    const double cosA = angle == 0 ? 1.0 : std::cos(angle), sinA = angle == 0 ? 0.0 : std::sin(angle);
    auto boxOf = [&](double l, double t, double r, double b, double pad) {
        double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (int i = 0; i < 4; ++i) {
            const double px = xs[i] + ox, py = ys[i] + oy;
            const double rx = ref.x + px * cosA + py * sinA;
            const double ry = ref.y - px * sinA + py * cosA;
            x0 = std::min(x0, rx); y0 = std::min(y0, ry); x1 = std::max(x1, rx); y1 = std::max(y1, ry);
        }
        // Device positions of far-off text (a damaged metafile's) stop at the ends of the range.
        RECT box{TruncToInt(std::floor(x0 - pad)), TruncToInt(std::floor(y0 - pad)), TruncToInt(std::ceil(x1 + pad)),
                 TruncToInt(std::ceil(y1 + pad))};
        if (rect && (options & ETO_OPAQUE)) {
            const PathPoint a = ToDevice(rect->left, rect->top, 0), b = ToDevice(rect->right, rect->bottom, 0);
            box.left = std::min<LONG>(box.left, TruncToInt(std::min(a.x, b.x)));
            box.top = std::min<LONG>(box.top, TruncToInt(std::min(a.y, b.y)));
            box.right = std::max<LONG>(box.right, TruncToInt(std::max(a.x, b.x)));
            box.bottom = std::max<LONG>(box.bottom, TruncToInt(std::max(a.y, b.y)));
        }
        return box;
    };
    auto offSurface = [this](const RECT& b) { return b.right <= 0 || b.bottom <= 0 || b.left >= m_width || b.top >= m_height; };
    const bool shadowed = m_bitmap && !m_bitmap->DrawsDirect();
    RECT box{};
    // A surface drawn on directly needs the box only to leave out text wholly off it: the cell
    // grown by two ems either way settles that for text on or near the surface without the ink
    // (ink wholly off the surface near it draws nothing there); the rest is measured by its ink.
    const bool nearSurface = byInk && !shadowed && !offSurface(box = boxOf(0, 0, width, height, 2 * m_font->emPixels + 2));
    if (!nearSurface) {
        double l = 0, t = 0, r = width, b = height;
        if (byInk) {
            PangoRectangle ink;
            LayoutExtents(layout, &ink, nullptr);
            const double il = PangoToPixels(ink.x), it = PangoToPixels(ink.y);
            const double ir = il + PangoToPixels(ink.width), ib = it + PangoToPixels(ink.height);
            if (s.bkMode == OPAQUE) {
                l = std::min(l, il); t = std::min(t, it); r = std::max(r, ir); b = std::max(b, ib);
            } else {
                l = il; t = it; r = ir; b = ib;
            }
        }
        const double pad = byInk ? 2 : m_font->emPixels / 2 + 2;  // smoothing's spill, or the overhangs
        box = boxOf(l, t, r, b, pad);
    }
    // Wholly off the surface there is nothing to draw; far off it, Cairo's fixed-point
    // coordinates would wrap and bring the text back onto the bitmap.
    if (offSurface(box)) {
        gdi_detail::ReleaseLayout(layout);
        return;
    }
    BeginTouch(box);
    // Level text without a rectangle changes only the operator and the source: putting those
    // two back costs less than saving and restoring Cairo's whole state.
    const bool plain = !rect && angle == 0 && pieces.empty();
    cairo_operator_t oldOperator = CAIRO_OPERATOR_OVER;
    cairo_pattern_t* oldSource = nullptr;
    if (plain) {
        oldOperator = cairo_get_operator(m_cr);
        oldSource = cairo_pattern_reference(cairo_get_source(m_cr));
    } else {
        cairo_save(m_cr);
    }
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
    if (rect) {
        const PathPoint a = ToDevice(rect->left, rect->top, 0), b = ToDevice(rect->right, rect->bottom, 0);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        if (options & ETO_OPAQUE) {
            const RgbF bk = ToRgbF(s.bkColor);
            cairo_set_source_rgb(m_cr, bk.r, bk.g, bk.b);
            if (options & ETO_CLIPPED) cairo_fill_preserve(m_cr);
            else cairo_fill(m_cr);
        }
        if (options & ETO_CLIPPED) cairo_clip(m_cr);
        cairo_new_path(m_cr);
    }
    place(true);
    if (s.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE))) {
        const RgbF bk = ToRgbF(s.bkColor);
        cairo_set_source_rgb(m_cr, bk.r, bk.g, bk.b);
        cairo_rectangle(m_cr, x0, y0, width, height);
        cairo_fill(m_cr);
    }
    const RgbF fg = ToRgbF(s.textColor);
    cairo_set_source_rgb(m_cr, fg.r, fg.g, fg.b);
    cairo_move_to(m_cr, x0, y0);
    addLayout(false);
    if (plain) {
        cairo_set_source(m_cr, oldSource);
        cairo_pattern_destroy(oldSource);
        cairo_set_operator(m_cr, oldOperator);
    } else {
        cairo_restore(m_cr);
    }
    cairo_new_path(m_cr);
    EndTouch(box);
    gdi_detail::ReleaseLayout(layout);
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    if (!text || count < 0) return FALSE;
    const std::string_view cp(text, static_cast<std::size_t>(count));
    DrawTextLine(x, y, Cp1252ToUtf8(cp), 0, nullptr, nullptr, GdiOp::TextOut, cp);
    return TRUE;
}

// The records hold the text as Windows-1252, made only when they are kept.
BOOL CDC::TextOutW(int x, int y, const WORD* text, int count)
{
    if (!text || count < 0) return FALSE;
    const std::string utf8 = Utf16ToUtf8(text, count);
    DrawTextLine(x, y, utf8, 0, nullptr, nullptr, GdiOp::TextOut, m_logging ? Utf8ToCp1252(utf8) : std::string());
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx)
{
    const std::string_view cp(text ? text : "", text ? count : 0);
    DrawTextLine(x, y, Cp1252ToUtf8(cp), options, rect, dx, GdiOp::ExtTextOut, cp);
    return TRUE;
}

BOOL CDC::ExtTextOutW(int x, int y, UINT options, const RECT* rect, const WORD* text, UINT count, const int* dx)
{
    const std::string utf8 = text ? Utf16ToUtf8(text, static_cast<int>(count)) : std::string();
    DrawTextLine(x, y, utf8, options, rect, dx, GdiOp::ExtTextOut, m_logging ? Utf8ToCp1252(utf8) : std::string());
    return TRUE;
}

int CDC::DrawText(const char* text, int count, RECT* rect, UINT format)
{
    if (!text || !rect) return 0;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    const std::string cp(text, count);
    return DrawTextUtf8(Cp1252ToUtf8(cp), rect, format, cp);
}

int CDC::DrawTextW(const WORD* text, int count, RECT* rect, UINT format)
{
    if (!text || !rect) return 0;
    if (count < 0) {
        count = 0;
        while (text[count]) ++count;
    }
    const std::string utf8 = Utf16ToUtf8(text, count);
    return DrawTextUtf8(utf8, rect, format, Utf8ToCp1252(utf8));
}

// Lines are broken at spaces when DT_WORDBREAK is given (a word wider than the rectangle is
// broken between characters), and at line ends unless DT_SINGLELINE.
int CDC::DrawTextUtf8(const std::string& input, RECT* rect, UINT format, const std::string& logText)
{
    if (m_logging) {
        CGdiRecord rec{GdiOp::DrawText};
        rec.points = {CPoint(rect->left, rect->top), CPoint(rect->right, rect->bottom)};
        rec.text = logText;
        rec.param = format;
        LogRecord(rec);
    }
    std::string text;
    text.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '&' && !(format & DT_NOPREFIX)) {
            if (i + 1 < input.size() && input[i + 1] == '&') { text += '&'; ++i; }
            continue;
        }
        if (c == '\t' && (format & DT_EXPANDTABS)) { text += "        "; continue; }
        text += c;
    }
    const double sx = std::fabs(ScaleX());
    const double maxWidth = (rect->right - rect->left) * sx;
    auto widthOf = [&](const std::string& s) { return s.empty() ? 0.0 : DeviceWidthUtf8(s); };

    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : text) one += (c == '\r' || c == '\n') ? ' ' : c;
        lines.push_back(one);
    } else {
        std::vector<std::string> paragraphs(1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                paragraphs.emplace_back();
            } else {
                paragraphs.back() += text[i];
            }
        }
        for (const std::string& para : paragraphs) {
            if (!(format & DT_WORDBREAK) || para.empty()) {
                lines.push_back(para);
                continue;
            }
            std::string line;
            std::size_t pos = 0;
            while (pos < para.size()) {
                std::size_t end = para.find(' ', pos);
                if (end == std::string::npos) end = para.size();
                std::string word = para.substr(pos, end - pos);
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (widthOf(candidate) <= maxWidth || (line.empty() && word.empty())) {
                    line = candidate;
                } else {
                    if (!line.empty()) {
                        lines.push_back(line);
                        line.clear();
                    }
                    // A word wider than the rectangle is cut between characters.
                    while (widthOf(word) > maxWidth) {
                        const char* begin = word.c_str();
                        const char* cut = g_utf8_next_char(begin);
                        for (const char* p = cut; *p; p = g_utf8_next_char(p)) {
                            if (widthOf(std::string(begin, static_cast<const char*>(g_utf8_next_char(p)))) > maxWidth) break;
                            cut = g_utf8_next_char(p);
                        }
                        if (!*cut) break;
                        lines.emplace_back(begin, cut);
                        word = std::string(cut);
                    }
                    line = word;
                }
                pos = end + 1;
            }
            lines.push_back(line);
        }
    }
    if (format & DT_END_ELLIPSIS) {
        for (std::string& line : lines) {
            if (widthOf(line) <= maxWidth) continue;
            while (!line.empty() && widthOf(line + "...") > maxWidth) {
                const char* start = line.c_str();
                const char* last = g_utf8_find_prev_char(start, start + line.size());
                line.resize(last ? static_cast<std::size_t>(last - start) : 0);
            }
            line += "...";
        }
    }

    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    const int lineHeight = ExtentUtf8(std::string()).cy + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int total = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    std::vector<int> widths;
    for (const std::string& line : lines) {
        widths.push_back(static_cast<int>(std::lround(widthOf(line) / sx)));
        widest = std::max(widest, widths.back());
    }
    if (format & DT_CALCRECT) {
        if ((format & DT_SINGLELINE) || !(format & DT_WORDBREAK) || widest > rect->right - rect->left)
            rect->right = rect->left + widest;
        else if (widest < rect->right - rect->left)
            rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
    }
    const UINT align = m_state->textAlign;
    m_state->textAlign = TA_LEFT | TA_TOP;
    const bool logging = m_logging;
    m_logging = false;
    const UINT clip = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - widths[i]) / 2;
        else if (format & DT_RIGHT) x = rect->right - widths[i];
        if (!lines[i].empty()) DrawTextLine(x, y, lines[i], clip, clip ? rect : nullptr, nullptr, GdiOp::DrawText, {});
        y += lineHeight;
    }
    m_logging = logging;
    m_state->textAlign = align;
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top;
    return total;
}
