#include "platform/gdi/pango_cache.h"

#include "platform/core/generation_cache.h"

#include <memory>
#include <utility>

namespace gdi_detail {

namespace {

// The prefix measurements of a first layout (every prefix of every run) pass through the
// older generation without growing the cache without bound. Each generation holds up to 4 MB;
// a layout's lines, runs and glyphs are reckoned from its key (which holds its text).
constexpr std::size_t kGenerationBytes = std::size_t{4} << 20;
constexpr std::size_t kLayoutBytes = 1024;       // the layout, its line and a run
constexpr std::size_t kBytesPerKeyByte = 8;      // glyph and attribute records of its text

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

thread_local GenerationCache<std::string, LayoutRef> t_layouts(kGenerationBytes);
thread_local bool t_enabled = true;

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
    LayoutRef* found = t_enabled ? t_layouts.Find(key) : nullptr;
    return found ? PANGO_LAYOUT(g_object_ref(found->layout)) : nullptr;
}

void CacheLayout(const std::string& key, PangoLayout* layout)
{
    if (t_enabled)
        t_layouts.Store(key, LayoutRef(PANGO_LAYOUT(g_object_ref(layout))), kLayoutBytes + kBytesPerKeyByte * key.size());
}

std::size_t CachedLayoutCount() { return t_layouts.Size(); }
std::size_t CachedLayoutBytes() { return t_layouts.Bytes(); }
std::size_t LayoutCacheCapacity() { return 2 * t_layouts.Capacity(); }

void SetLayoutCacheEnabled(bool enabled)
{
    t_enabled = enabled;
    if (!enabled)
        t_layouts.Clear();
}

}  // namespace gdi_detail
