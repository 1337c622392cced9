#include "platform/gdi/stroke_cache.h"

#include "platform/core/generation_cache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace gdi_detail {

namespace {

// Each generation holds up to 16 MB of keys and spans: a screen of strokes is a few MB, and a
// key holds its whole path, so a long line under many small clips fills a generation by its
// keys long before by its spans.
constexpr std::size_t kGenerationBytes = std::size_t{16} << 20;

thread_local GenerationCache<std::uint64_t, KeptStroke> t_strokes(kGenerationBytes);
thread_local bool t_enabled = true;

// How often each key (by its hash) has been drawn without being found, and whether it was kept
// once: a fixed table of sets of eight slots, so that counting allocates nothing and stays the
// same size however many strokes a paint has. A newcomer takes the slot of the key drawn least
// in its set (that key is then counted afresh). With 16,384 slots the strokes of a paint of a
// few thousand are all counted; each table (stroke_cache.h) has its own. Every stroke drawn asks this table first, so a slot is one word
// and a set one cache line: the hash's upper 48 bits, a count and the kept mark. Two hashes that
// share their set and those bits share a slot; that only changes when a stroke is kept, never
// what is drawn (a kept stroke is found by its whole key).
constexpr std::size_t kSeenWays = 8;
constexpr std::size_t kSeenSets = 2048;
constexpr std::uint64_t kTagMask = ~std::uint64_t{0xFFFF};
constexpr std::uint64_t kKeptBit = 0x8000;
constexpr std::uint64_t kCountMask = 0x7FFF;  // 0: empty
struct alignas(64) SeenSet {
    std::uint64_t slots[kSeenWays] = {};
};
static_assert(sizeof(SeenSet) == 64);
constexpr std::size_t kTables = 2;
thread_local std::unique_ptr<SeenSet[]> t_seen[kTables];

SeenSet& SetOf(std::uint64_t hash, StrokeTable table)
{
    std::unique_ptr<SeenSet[]>& sets = t_seen[static_cast<std::size_t>(table)];
    if (!sets) sets = std::make_unique<SeenSet[]>(kSeenSets);
    return sets[(hash ^ (hash >> 29)) & (kSeenSets - 1)];
}

// The key's slot, taking that of the key drawn least in its set for a newcomer (count 0).
std::uint64_t& SlotOf(std::uint64_t hash, StrokeTable table)
{
    SeenSet& set = SetOf(hash, table);
    const std::uint64_t tag = hash & kTagMask;
    std::uint64_t* least = set.slots;
    for (std::uint64_t& slot : set.slots) {
        if ((slot & kCountMask) && (slot & kTagMask) == tag) return slot;
        if ((slot & kCountMask) < (*least & kCountMask)) least = &slot;
    }
    *least = tag;
    return *least;
}

// The memory of the coverage scratch surfaces: all zero between uses.
thread_local std::vector<unsigned char> t_scratch;

}  // namespace

// Most strokes were never kept: the table answers for them without a look into the cache's maps.
Sighting Sight(std::uint64_t hash, StrokeTable table)
{
    if (!t_enabled) return Sighting::Draw;
    std::uint64_t& slot = SlotOf(hash, table);
    // A stroke kept once and missed since has been pushed out by others: the paints draw more
    // than the cache holds, and keeping it again would push out another, so that every repaint
    // would rasterise each stroke twice and replay none.
    if (slot & kKeptBit) return Sighting::Kept;
    if ((slot & kCountMask) < kCountMask) ++slot;
    // Kept from the third drawing on: a view scrolled to a new place each frame draws each
    // stroke there once or twice, and keeping it would cost a second rasterisation for nothing.
    return (slot & kCountMask) >= 3 ? Sighting::Keep : Sighting::Draw;
}

const KeptStroke* FindStroke(std::uint64_t hash) { return t_enabled ? t_strokes.Find(hash) : nullptr; }

bool SeenBefore(std::uint64_t hash, StrokeTable table) { return Sight(hash, table) == Sighting::Keep; }

void StoreStroke(std::uint64_t hash, std::string&& key, CachedStroke&& stroke, StrokeTable table)
{
    const std::size_t bytes = stroke.spans.capacity() * sizeof(CoverageSpan) + key.capacity();
    if (t_strokes.Store(hash, KeptStroke{std::move(key), std::move(stroke)}, bytes)) SlotOf(hash, table) |= kKeptBit;
}

std::size_t CachedStrokeCount() { return t_strokes.Size(); }
std::size_t CachedStrokeBytes() { return t_strokes.Bytes(); }
std::size_t StrokeCacheCapacity() { return 2 * t_strokes.Capacity(); }

void SetStrokeCacheEnabled(bool enabled)
{
    t_enabled = enabled;
    if (!enabled) {
        t_strokes.Clear();
        for (auto& sets : t_seen) sets.reset();
    }
}

bool CoverageScratchIsClear()
{
    return std::all_of(t_scratch.begin(), t_scratch.end(), [](unsigned char v) { return v == 0; });
}

CoverageScratch::CoverageScratch(int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    if (width <= 0 || height <= 0 || stride <= 0) return;
    // Room for a 64-byte read from anywhere in the last row.
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + 64;
    try {
        if (t_scratch.size() < bytes) t_scratch.resize(bytes, 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_surface = cairo_image_surface_create_for_data(t_scratch.data(), CAIRO_FORMAT_A8, width, height, stride);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
}

CoverageScratch::~CoverageScratch()
{
    if (m_surface) cairo_surface_destroy(m_surface);
}

}  // namespace gdi_detail
