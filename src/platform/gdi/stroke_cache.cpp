#include "platform/gdi/stroke_cache.h"

#include "platform/gdi/generation_cache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>

namespace gdi_detail {

namespace {

// The newer generation is dropped into the older when it holds this many spans (8 bytes
// each).
constexpr std::size_t kGenerationSpans = 400000;

thread_local GenerationCache<CachedStroke> t_strokes(kGenerationSpans);
thread_local std::unordered_set<std::size_t> t_seen;

thread_local std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> t_scratch{nullptr, cairo_surface_destroy};

}  // namespace

const CachedStroke* FindStroke(const std::string& key) { return t_strokes.Find(key); }

bool SeenBefore(const std::string& key)
{
    if (t_seen.size() > 8192) t_seen.clear();
    return !t_seen.insert(std::hash<std::string>{}(key)).second;
}

void StoreStroke(const std::string& key, CachedStroke&& stroke)
{
    const std::size_t weight = std::max<std::size_t>(stroke.spans.size(), 1);
    t_strokes.Store(key, std::move(stroke), weight);
}

std::size_t CachedStrokeCount() { return t_strokes.Size(); }

cairo_surface_t* CoverageScratch(int width, int height)
{
    cairo_surface_t* s = t_scratch.get();
    if (s && (cairo_image_surface_get_width(s) != width || cairo_image_surface_get_height(s) != height)) t_scratch.reset();
    if (!t_scratch) {
        t_scratch.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
        if (cairo_surface_status(t_scratch.get()) != CAIRO_STATUS_SUCCESS) t_scratch.reset();
    }
    return t_scratch.get();
}

}  // namespace gdi_detail
