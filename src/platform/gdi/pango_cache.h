// Pango objects shared by every DC of a thread: one context (all DCs ask for the same font
// options) and the layouts of recently drawn or measured strings, which would otherwise be
// itemised and shaped again on every paint. Internal to the drawing layer.
#pragma once

#include <pango/pangocairo.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gdi_detail {

// The thread's context: unhinted metrics and unrounded glyph positions, so that extents agree
// on screens, printers and memory bitmaps and scale linearly with the zoom. Not a new reference.
PangoContext* SharedPangoContext();

// A new reference to the layout cached under `key`, or null. The key must hold everything
// the layout was made from (font description, attributes, text); cached layouts are never
// changed once stored.
PangoLayout* FindCachedLayout(const std::string& key);

// Keeps a reference to `layout` under `key`.
void CacheLayout(const std::string& key, PangoLayout* layout);

// Drops a reference to a layout. The last one is dropped under the font work lock: the fonts
// the layout holds may go with it, and Cairo's glyphs of those fonts with them.
void ReleaseLayout(PangoLayout* layout);

// The layout's logical extents as the cell of its one line, and its first baseline from its top;
// a layout of several lines gives its own extents and Pango's baseline. The layouts made for text
// hold one line (one paragraph, no width): its own extents are the layout's, and its baseline
// lies its logical ascent below the top, while Pango's calls for the layout measure every line
// again, the baseline's into a list it allocates. The caller holds the font work lock.
void MeasureCell(PangoLayout* layout, PangoRectangle& cell, int& baseline);

// A layout laid out and measured in full on the thread that prepared a repaint's text, with what
// drawing it asks: Pango keeps the layout's lines, their extents and the layout's own once it has
// worked them out, so that other threads may then read it without anything in it changing
// (reading still stores the context's serial number again, unchanged).
struct PreparedLayout {
    PangoLayout* layout = nullptr;  // referenced
    PangoRectangle ink{}, logical{};  // the layout's
    PangoRectangle cell{};            // its one line's logical extents (the layout's if it has more)
    int baseline = 0;                 // the first baseline from the top
};

// The layouts prepared for one repaint, by key and by layout. Filled on one thread while the
// bands start to paint, only read by them, let go of on the thread that filled it. A band asks
// only for the layouts of texts whose preparing has ended; until the filling ends, a lock keeps
// its lookups apart from the additions of later texts (a plain one: a lock shared by readers
// would keep the filling thread, which every band waits on, waiting on them). Once filled, they
// are read without it.
class PreparedLayouts {
public:
    PreparedLayouts() = default;
    ~PreparedLayouts();
    PreparedLayouts(const PreparedLayouts&) = delete;
    PreparedLayouts& operator=(const PreparedLayouts&) = delete;

    const PreparedLayout* Find(const std::string& key) const;
    const PreparedLayout* Of(PangoLayout* layout) const;
    // Measures the layout in full and keeps it under key; false if it was there already.
    bool Add(const std::string& key, PangoLayout* layout);
    // Nothing is added from here on.
    void Filled() { m_filling.store(false, std::memory_order_release); }
    std::size_t Size() const { return m_byKey.size(); }

    // Layouts that other threads made ahead of the filling one, each laid out and measured in
    // full before it is offered (kept referenced); the filling thread takes one instead of laying
    // the same string out again. The thread that made a layout keeps its fonts (PinFontsOf), so
    // that letting go of the layout here never lets go of them.
    void Offer(const std::string& key, PangoLayout* layout);
    // Not a new reference.
    PangoLayout* Offered(const std::string& key) const;

private:
    template <typename Map, typename Key>
    auto Lookup(const Map& map, const Key& key) const;

    std::atomic<bool> m_filling{true};
    mutable std::mutex m_mutex;  // taken to read only by other threads than the filling one
    std::unordered_map<std::string, std::unique_ptr<PreparedLayout>> m_byKey;
    std::unordered_map<PangoLayout*, const PreparedLayout*> m_byLayout;
    mutable std::mutex m_offerMutex;
    std::unordered_map<std::string, PangoLayout*> m_offered;
};

// While `layouts` is given, the thread prepares text instead of drawing it: PrepareLayout adds
// the layout it just made or found to them. Null ends it.
void PrepareLayoutsInto(PreparedLayouts* layouts);
bool PreparingText();
// Adds `layout`, the one the thread's last layout lookup returned, to the layouts being
// prepared; false if they hold it already (or it is not the last one looked up).
bool PrepareLayout(PangoLayout* layout);

// While `layouts` is given, the thread lays text out ahead of the one preparing them instead of
// drawing it: OfferLayout measures the layout it just made or found in full and offers it to
// them. Null ends it.
void LayOutAheadInto(PreparedLayouts* layouts);
bool LayingOutAhead();
void OfferLayout(PangoLayout* layout);

// While `layouts` is given, the thread's layout lookups look there first (the bands of a
// repaint). Returns what was given before.
const PreparedLayouts* ShareLayouts(const PreparedLayouts* layouts);
// What was prepared of a layout found among the shared ones, or null.
const PreparedLayout* SharedLayoutOf(PangoLayout* layout);
// Whether other threads may be reading the layout: another thread made it, it is shared with
// this thread, or this thread prepared it for bands that may already be painting. Such a layout
// is not written to.
bool OthersMayReadLayout(PangoLayout* layout);

// Counts text that a thread sharing prepared text had to lay out or give glyph images itself:
// the preparation lacked it, and the next repaint prepares again.
void NoteUnpreparedText();
unsigned UnpreparedTextCount();
// Changes whenever a thread empties what it keeps of text (its layouts or glyph images), so
// that what was prepared before is prepared again rather than taken for still there.
void ForgetPreparedText();
unsigned PreparedTextGeneration();

// How many layouts the thread's cache holds and their reckoned bytes (for tests).
std::size_t CachedLayoutCount();
std::size_t CachedLayoutBytes();
std::size_t LayoutCacheCapacity();
// Off: every string is laid out afresh and nothing is kept (for measuring what the cache wins).
void SetLayoutCacheEnabled(bool enabled);
bool LayoutCacheEnabled();

}  // namespace gdi_detail
