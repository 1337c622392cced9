#include "platform/gdi/pango_cache.h"

#include <unordered_map>

namespace gdi_detail {

namespace {

// Two generations: a layout found in the older one moves to the newer, and when the newer is
// full the older is dropped. What a paint uses stays; the one-off measurements of a first
// layout (every prefix of every run) pass through without growing the cache without bound.
constexpr std::size_t kGeneration = 2048;

struct LayoutCache {
    std::unordered_map<std::string, PangoLayout*> current, previous;

    static void Drop(std::unordered_map<std::string, PangoLayout*>& map)
    {
        for (auto& [key, layout] : map) g_object_unref(layout);
        map.clear();
    }

    ~LayoutCache()
    {
        Drop(current);
        Drop(previous);
    }

    void Store(const std::string& key, PangoLayout* layout)
    {
        if (current.size() >= kGeneration) {
            Drop(previous);
            previous.swap(current);
        }
        if (!current.emplace(key, layout).second) g_object_unref(layout);
    }
};

thread_local LayoutCache t_layouts;

struct ContextHolder {
    PangoContext* context = nullptr;
    ~ContextHolder()
    {
        if (context) g_object_unref(context);
    }
};

thread_local ContextHolder t_context;

}  // namespace

PangoContext* SharedPangoContext()
{
    if (!t_context.context) {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        pango_context_set_round_glyph_positions(context, FALSE);
        cairo_font_options_destroy(options);
        t_context.context = context;
    }
    return t_context.context;
}

PangoLayout* FindCachedLayout(const std::string& key)
{
    LayoutCache& cache = t_layouts;
    if (auto it = cache.current.find(key); it != cache.current.end()) return PANGO_LAYOUT(g_object_ref(it->second));
    if (auto it = cache.previous.find(key); it != cache.previous.end()) {
        PangoLayout* layout = it->second;
        cache.previous.erase(it);
        cache.Store(key, layout);
        return PANGO_LAYOUT(g_object_ref(layout));
    }
    return nullptr;
}

void CacheLayout(const std::string& key, PangoLayout* layout)
{
    t_layouts.Store(key, PANGO_LAYOUT(g_object_ref(layout)));
}

std::size_t CachedLayoutCount() { return t_layouts.current.size() + t_layouts.previous.size(); }

}  // namespace gdi_detail
