#include "platform/gdi/pango_font_guard.h"

#include "platform/gdi/font_work_lock.h"

#include <pango/pangocairo.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace gdi_detail {
namespace {

using GlyphExtentsCall = void (*)(PangoFont*, PangoGlyph, PangoRectangle*, PangoRectangle*);
using MetricsCall = PangoFontMetrics* (*)(PangoFont*, PangoLanguage*);

GlyphExtentsCall g_glyphExtents = nullptr;
MetricsCall g_metrics = nullptr;
std::atomic<bool> g_guarded{false};

// The extents a font gave, by glyph. Pango keeps them too, but asking it means taking the lock;
// a layout asks for every glyph of its text, and threads laying text out at once would pass the
// lock back and forth for each.
struct KeptExtents {
    struct Entry {
        PangoGlyph glyph = 0;
        bool valid = false;
        PangoRectangle ink{}, logical{};
    };
    std::mutex mutex;  // a font is mostly used by the thread whose font map made it
    std::array<Entry, 256> entries{};
    // Asked for by every layout, for the height of its lines.
    std::vector<std::pair<PangoLanguage*, PangoFontMetrics*>> metrics;

    ~KeptExtents()
    {
        for (const auto& [language, kept] : metrics) pango_font_metrics_unref(kept);
    }
};

KeptExtents& KeptOf(PangoFont* font)
{
    static const GQuark quark = g_quark_from_static_string("tess-kept-glyph-extents");
    if (auto* kept = static_cast<KeptExtents*>(g_object_get_qdata(G_OBJECT(font), quark)))
        return *kept;
    static std::mutex making;
    std::lock_guard lock(making);
    if (auto* kept = static_cast<KeptExtents*>(g_object_get_qdata(G_OBJECT(font), quark)))
        return *kept;
    auto* kept = new KeptExtents;
    g_object_set_qdata_full(G_OBJECT(font), quark, kept, [](gpointer data) { delete static_cast<KeptExtents*>(data); });
    return *kept;
}

void GuardedGlyphExtents(PangoFont* font, PangoGlyph glyph, PangoRectangle* ink, PangoRectangle* logical)
{
    KeptExtents& kept = KeptOf(font);
    KeptExtents::Entry& entry = kept.entries[glyph % kept.entries.size()];
    {
        std::lock_guard lock(kept.mutex);
        if (entry.valid && entry.glyph == glyph) {
            if (ink) *ink = entry.ink;
            if (logical) *logical = entry.logical;
            return;
        }
    }
    KeptExtents::Entry made;
    made.glyph = glyph;
    made.valid = true;
    {
        FontWorkLock fontWork;
        g_glyphExtents(font, glyph, &made.ink, &made.logical);
    }
    if (ink) *ink = made.ink;
    if (logical) *logical = made.logical;
    std::lock_guard lock(kept.mutex);
    entry = made;
}

PangoFontMetrics* GuardedMetrics(PangoFont* font, PangoLanguage* language)
{
    KeptExtents& kept = KeptOf(font);
    {
        std::lock_guard lock(kept.mutex);
        for (const auto& [keptLanguage, metrics] : kept.metrics)
            if (keptLanguage == language) return pango_font_metrics_ref(metrics);
    }
    PangoFontMetrics* made;
    {
        FontWorkLock fontWork;
        made = g_metrics(font, language);
    }
    if (!made) return nullptr;
    std::lock_guard lock(kept.mutex);
    kept.metrics.emplace_back(language, pango_font_metrics_ref(made));
    return made;
}

}  // namespace

bool GuardPangoFonts()
{
    static const bool guarded = [] {
        FontWorkLock fontWork;
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* context = pango_font_map_create_context(map);
        PangoFontDescription* description = pango_font_description_from_string("Sans 12");
        PangoFont* font = pango_font_map_load_font(map, context, description);
        pango_font_description_free(description);
        g_object_unref(context);
        if (!font)
            return false;
        // Every font of the font map is of this class; one of another could not be vouched for.
        const bool known = std::strcmp(G_OBJECT_TYPE_NAME(font), "PangoCairoFcFont") == 0;
        auto* fonts = PANGO_FONT_GET_CLASS(font);
        if (known && fonts->get_glyph_extents && fonts->get_metrics) {
            g_glyphExtents = fonts->get_glyph_extents;
            g_metrics = fonts->get_metrics;
            fonts->get_glyph_extents = GuardedGlyphExtents;
            fonts->get_metrics = GuardedMetrics;
            g_guarded.store(true, std::memory_order_release);
        }
        g_object_unref(font);
        return g_guarded.load(std::memory_order_relaxed);
    }();
    return guarded;
}

bool PangoFontsGuarded() { return g_guarded.load(std::memory_order_acquire); }

}  // namespace gdi_detail
