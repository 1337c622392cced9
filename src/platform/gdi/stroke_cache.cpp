#include "platform/gdi/stroke_cache.h"

#include "platform/core/generation_cache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

namespace gdi_detail {

namespace {

// Each generation holds up to 16 MB of keys and spans: a screen of strokes is a few MB, and a
// key holds its whole path, so a long line under many small clips fills a generation by its
// keys long before by its spans.
constexpr std::size_t kGenerationBytes = std::size_t{16} << 20;

thread_local GenerationCache<std::uint64_t, KeptStroke> t_strokes(kGenerationBytes);
thread_local bool t_enabled = true;
// How often each key (by its hash) has been drawn without being kept.
thread_local std::unordered_map<std::uint64_t, int> t_seen;

thread_local std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> t_scratch{nullptr, cairo_surface_destroy};

}  // namespace

const KeptStroke* FindStroke(std::uint64_t hash) { return t_enabled ? t_strokes.Find(hash) : nullptr; }

bool SeenBefore(std::uint64_t hash)
{
    if (!t_enabled) return false;
    if (t_seen.size() > 8192) t_seen.clear();
    // Kept from the third drawing on: a view scrolled to a new place each frame draws each
    // stroke there once or twice, and keeping it would cost a second rasterisation for nothing.
    return ++t_seen[hash] >= 3;
}

void StoreStroke(std::uint64_t hash, std::string&& key, CachedStroke&& stroke)
{
    const std::size_t bytes = stroke.spans.capacity() * sizeof(CoverageSpan) + key.capacity();
    t_strokes.Store(hash, KeptStroke{std::move(key), std::move(stroke)}, bytes);
}

std::size_t CachedStrokeCount() { return t_strokes.Size(); }
std::size_t CachedStrokeBytes() { return t_strokes.Bytes(); }
std::size_t StrokeCacheCapacity() { return 2 * t_strokes.Capacity(); }

void SetStrokeCacheEnabled(bool enabled)
{
    t_enabled = enabled;
    if (!enabled) {
        t_strokes.Clear();
        t_seen.clear();
    }
}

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
