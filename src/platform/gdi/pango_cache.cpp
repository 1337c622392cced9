#include "platform/gdi/pango_cache.h"

#include "platform/gdi/generation_cache.h"

#include <memory>
#include <utility>

namespace gdi_detail {

namespace {

// The prefix measurements of a first layout (every prefix of every run) pass through the
// older generation without growing the cache without bound.
constexpr std::size_t kGeneration = 2048;

struct LayoutRef {
    PangoLayout* layout = nullptr;
    explicit LayoutRef(PangoLayout* l) : layout(l) {}
    LayoutRef(LayoutRef&& other) noexcept : layout(std::exchange(other.layout, nullptr)) {}
    LayoutRef& operator=(LayoutRef&& other) noexcept
    {
        std::swap(layout, other.layout);
        return *this;
    }
    ~LayoutRef()
    {
        if (layout) g_object_unref(layout);
    }
};

thread_local GenerationCache<LayoutRef> t_layouts(kGeneration);

thread_local std::unique_ptr<PangoContext, decltype(&g_object_unref)> t_context{nullptr, g_object_unref};

}  // namespace

PangoContext* SharedPangoContext()
{
    if (!t_context) {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        pango_context_set_round_glyph_positions(context, FALSE);
        cairo_font_options_destroy(options);
        t_context.reset(context);
    }
    return t_context.get();
}

PangoLayout* FindCachedLayout(const std::string& key)
{
    LayoutRef* found = t_layouts.Find(key);
    return found ? PANGO_LAYOUT(g_object_ref(found->layout)) : nullptr;
}

void CacheLayout(const std::string& key, PangoLayout* layout)
{
    t_layouts.Store(key, LayoutRef(PANGO_LAYOUT(g_object_ref(layout))));
}

std::size_t CachedLayoutCount() { return t_layouts.Size(); }

}  // namespace gdi_detail
