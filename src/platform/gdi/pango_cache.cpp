#include "platform/gdi/pango_cache.h"

#include "platform/core/generation_cache.h"
#include "platform/gdi/font_work_lock.h"
#include "platform/gdi/pango_font_guard.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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
        if (layout) ReleaseLayout(layout);
    }
};

thread_local GenerationCache<std::string, LayoutRef> t_layouts(kGenerationBytes);
thread_local bool t_enabled = true;

// Layouts made once wait here and join the cache when asked for again: text drawn only once
// (a page painted for the first time, a view scrolled on) would otherwise fill the cache and
// push out what every paint uses, at a cost larger than laying the text out; a string measured
// and then drawn, or drawn twice in a paint, is still made only once.
struct RecentLayout {
    std::size_t hash = 0;
    std::string key;
    LayoutRef ref{nullptr};
};
constexpr std::size_t kRecentLayouts = 8;
constexpr std::size_t kLongestRecentKey = 4096;
thread_local RecentLayout t_recent[kRecentLayouts];
thread_local std::size_t t_nextRecent = 0;

std::size_t RecentBytes(const RecentLayout& r)
{
    return r.ref.layout ? kLayoutBytes + kBytesPerKeyByte * r.key.size() : 0;
}

void ClearRecent()
{
    for (RecentLayout& r : t_recent) r = RecentLayout{};
}

thread_local std::unique_ptr<PangoContext, decltype(&g_object_unref)> t_context{nullptr, g_object_unref};

thread_local PreparedLayouts* t_preparing = nullptr;
thread_local PreparedLayouts* t_ahead = nullptr;
thread_local const PreparedLayouts* t_shared = nullptr;
// While preparing or laying out ahead: the layout the thread's last lookup returned (not
// referenced) and its key.
thread_local PangoLayout* t_lastLayout = nullptr;
thread_local std::string t_lastKey;

void RememberLast(const std::string& key, PangoLayout* layout)
{
    t_lastLayout = layout;
    if (layout) t_lastKey = key;
}

}  // namespace

PangoContext* SharedPangoContext()
{
    if (!t_context) {
        GuardPangoFonts();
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

namespace {

// Layouts whose last reference has been dropped, let go of together under one hold of the lock
// (a first paint lets go of hundreds).
constexpr std::size_t kPendingReleases = 64;

// Set once the thread, ending, has let go of its pending layouts: those it lets go of after
// (its cache's) go at once.
thread_local bool t_pendingGone = false;

struct PendingReleases {
    std::vector<PangoLayout*> layouts;
    void ReleaseAll()
    {
        if (layouts.empty()) return;
        FontWorkLock fontWork;
        for (PangoLayout* layout : layouts) g_object_unref(layout);
        layouts.clear();
    }
    ~PendingReleases()
    {
        ReleaseAll();
        t_pendingGone = true;
    }
};
thread_local PendingReleases t_pending;

}  // namespace

void ReleaseLayout(PangoLayout* layout)
{
    // A layout belongs to one thread: no other takes a reference between the look and the drop.
    if (g_atomic_int_get(reinterpret_cast<gint*>(&G_OBJECT(layout)->ref_count)) > 1) {
        g_object_unref(layout);
        return;
    }
    // A thread already holding the lock lets go at once: the layout's memory is then what the
    // next layout is made in, still in the processor's caches.
    if (t_pendingGone || FontWorkLock::HeldHere()) {
        FontWorkLock fontWork;
        g_object_unref(layout);
        return;
    }
    t_pending.layouts.push_back(layout);
    if (t_pending.layouts.size() >= kPendingReleases) t_pending.ReleaseAll();
}

PangoLayout* FindCachedLayout(const std::string& key)
{
    if (t_shared) {
        if (const PreparedLayout* prepared = t_shared->Find(key)) return PANGO_LAYOUT(g_object_ref(prepared->layout));
        NoteUnpreparedText();
    }
    const bool remembering = t_preparing || t_ahead;
    if (remembering) t_lastLayout = nullptr;
    if (!t_enabled) return nullptr;
    if (LayoutRef* found = t_layouts.Find(key)) {
        if (remembering) RememberLast(key, found->layout);
        return PANGO_LAYOUT(g_object_ref(found->layout));
    }
    const std::size_t hash = std::hash<std::string>{}(key);
    for (RecentLayout& r : t_recent) {
        if (!r.ref.layout || r.hash != hash || r.key != key) continue;
        PangoLayout* layout = PANGO_LAYOUT(g_object_ref(r.ref.layout));
        t_layouts.Store(key, std::move(r.ref), kLayoutBytes + kBytesPerKeyByte * key.size());
        r = RecentLayout{};
        if (remembering) RememberLast(key, layout);
        return layout;
    }
    // Laid out by another thread ahead of this one.
    if (const PreparedLayouts* into = t_preparing ? t_preparing : t_ahead)
        if (PangoLayout* offered = into->Offered(key)) {
            RememberLast(key, offered);
            return PANGO_LAYOUT(g_object_ref(offered));
        }
    return nullptr;
}

void CacheLayout(const std::string& key, PangoLayout* layout)
{
    if (t_preparing || t_ahead) RememberLast(key, layout);
    if (!t_enabled) return;
    if (key.size() > kLongestRecentKey) {  // long texts cost most to lay out again: kept at once
        t_layouts.Store(key, LayoutRef(PANGO_LAYOUT(g_object_ref(layout))), kLayoutBytes + kBytesPerKeyByte * key.size());
        return;
    }
    RecentLayout& r = t_recent[t_nextRecent];
    t_nextRecent = (t_nextRecent + 1) % kRecentLayouts;
    r.hash = std::hash<std::string>{}(key);
    r.key = key;
    r.ref = LayoutRef(PANGO_LAYOUT(g_object_ref(layout)));
}

void MeasureCell(PangoLayout* layout, PangoRectangle& cell, int& baseline)
{
    GSList* lines = pango_layout_get_lines_readonly(layout);
    if (!lines || lines->next) {
        pango_layout_get_extents(layout, nullptr, &cell);
        baseline = pango_layout_get_baseline(layout);
        return;
    }
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(lines->data), nullptr, &cell);
    baseline = -cell.y;
}

namespace {

// Everything Pango works out lazily and keeps is asked for here, while no other thread can see
// the layout: from then on, threads only read it.
void MeasureInFull(PangoLayout* layout, PreparedLayout& out)
{
    LayoutWorkLock layoutWork;
    pango_layout_get_extents(layout, &out.ink, &out.logical);
    MeasureCell(layout, out.cell, out.baseline);
}

}  // namespace

PreparedLayouts::~PreparedLayouts()
{
    for (auto& [key, prepared] : m_byKey) ReleaseLayout(prepared->layout);
    for (auto& [key, layout] : m_offered) ReleaseLayout(layout);
}

void PreparedLayouts::Offer(const std::string& key, PangoLayout* layout)
{
    std::lock_guard offering(m_offerMutex);
    if (m_offered.emplace(key, layout).second) g_object_ref(layout);
}

PangoLayout* PreparedLayouts::Offered(const std::string& key) const
{
    std::lock_guard looking(m_offerMutex);
    const auto found = m_offered.find(key);
    return found == m_offered.end() ? nullptr : found->second;
}

template <typename Map, typename Key>
auto PreparedLayouts::Lookup(const Map& map, const Key& key) const
{
    std::unique_lock reading(m_mutex, std::defer_lock);
    if (m_filling.load(std::memory_order_acquire)) reading.lock();
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &*found->second;
}

const PreparedLayout* PreparedLayouts::Find(const std::string& key) const { return Lookup(m_byKey, key); }

const PreparedLayout* PreparedLayouts::Of(PangoLayout* layout) const { return Lookup(m_byLayout, layout); }

bool PreparedLayouts::Add(const std::string& key, PangoLayout* layout)
{
    if (m_byKey.count(key) || m_byLayout.count(layout)) return false;
    auto prepared = std::make_unique<PreparedLayout>();
    MeasureInFull(layout, *prepared);
    prepared->layout = PANGO_LAYOUT(g_object_ref(layout));
    std::unique_lock adding(m_mutex);
    m_byLayout.emplace(layout, prepared.get());
    m_byKey.emplace(key, std::move(prepared));
    return true;
}

void PrepareLayoutsInto(PreparedLayouts* layouts)
{
    t_preparing = layouts;
    t_lastLayout = nullptr;
}

bool PreparingText() { return t_preparing != nullptr; }

namespace {

// The fonts of the layouts a thread offered to another. A font goes with the last reference to
// it, and takes itself out of the font map of the thread that made it, which only that thread
// may change: the thread keeps a reference to each until it holds the only one left.
struct PinnedFonts {
    std::vector<PangoFont*> fonts;

    void Pin(PangoFont* font)
    {
        if (std::find(fonts.begin(), fonts.end(), font) != fonts.end()) return;
        fonts.push_back(PANGO_FONT(g_object_ref(font)));
    }
    void ReleaseUnused()
    {
        const auto unused = [](PangoFont* font) { return g_atomic_int_get(reinterpret_cast<gint*>(&G_OBJECT(font)->ref_count)) == 1; };
        if (std::none_of(fonts.begin(), fonts.end(), unused)) return;
        FontWorkLock fontWork;  // Cairo's glyphs of the fonts may go with them
        std::erase_if(fonts, [&](PangoFont* font) {
            if (!unused(font)) return false;
            g_object_unref(font);
            return true;
        });
    }
    ~PinnedFonts()
    {
        FontWorkLock fontWork;
        for (PangoFont* font : fonts) g_object_unref(font);
    }
};
thread_local PinnedFonts t_pinned;

void PinFontsOf(PangoLayout* layout)
{
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
        for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next)
            if (PangoFont* font = static_cast<PangoGlyphItem*>(r->data)->item->analysis.font) t_pinned.Pin(font);
}

}  // namespace

void LayOutAheadInto(PreparedLayouts* layouts)
{
    if (layouts) t_pinned.ReleaseUnused();
    t_ahead = layouts;
    t_lastLayout = nullptr;
}

bool LayingOutAhead() { return t_ahead != nullptr; }

void OfferLayout(PangoLayout* layout)
{
    // Another thread's layout found among the offered ones is offered already.
    if (!t_ahead || !layout || layout != t_lastLayout || pango_layout_get_context(layout) != SharedPangoContext()) return;
    PreparedLayout measured;
    MeasureInFull(layout, measured);
    PinFontsOf(layout);
    t_ahead->Offer(t_lastKey, layout);
}

bool PrepareLayout(PangoLayout* layout)
{
    if (!t_preparing || !layout || layout != t_lastLayout) return false;
    return t_preparing->Add(t_lastKey, layout);
}

const PreparedLayouts* ShareLayouts(const PreparedLayouts* layouts) { return std::exchange(t_shared, layouts); }

const PreparedLayout* SharedLayoutOf(PangoLayout* layout) { return t_shared ? t_shared->Of(layout) : nullptr; }

bool OthersMayReadLayout(PangoLayout* layout)
{
    // Another thread's layout (one it laid out ahead of this one) that thread may write to itself.
    return pango_layout_get_context(layout) != SharedPangoContext() || SharedLayoutOf(layout) || (t_preparing && t_preparing->Of(layout));
}

namespace {
std::atomic<unsigned> g_unprepared{0};
std::atomic<unsigned> g_preparedGeneration{0};
}  // namespace

void NoteUnpreparedText() { g_unprepared.fetch_add(1, std::memory_order_relaxed); }
unsigned UnpreparedTextCount() { return g_unprepared.load(std::memory_order_relaxed); }
void ForgetPreparedText() { g_preparedGeneration.fetch_add(1, std::memory_order_relaxed); }
unsigned PreparedTextGeneration() { return g_preparedGeneration.load(std::memory_order_relaxed); }

std::size_t CachedLayoutCount()
{
    std::size_t n = t_layouts.Size();
    for (const RecentLayout& r : t_recent) n += r.ref.layout != nullptr;
    return n;
}

std::size_t CachedLayoutBytes()
{
    std::size_t bytes = t_layouts.Bytes();
    for (const RecentLayout& r : t_recent) bytes += RecentBytes(r);
    return bytes;
}

std::size_t LayoutCacheCapacity() { return 2 * t_layouts.Capacity() + kRecentLayouts * (kLayoutBytes + kBytesPerKeyByte * kLongestRecentKey); }

bool LayoutCacheEnabled() { return t_enabled; }

void SetLayoutCacheEnabled(bool enabled)
{
    t_enabled = enabled;
    if (!enabled) {
        ForgetPreparedText();
        t_layouts.Clear();
        ClearRecent();
    }
}

}  // namespace gdi_detail
