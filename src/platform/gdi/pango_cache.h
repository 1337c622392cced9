// Pango objects shared by every DC of a thread: one context (all DCs ask for the same font
// options) and the layouts of recently drawn or measured strings, which would otherwise be
// itemised and shaped again on every paint. Internal to the drawing layer.
#pragma once

#include <pango/pangocairo.h>

#include <string>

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

// How many layouts the thread's cache holds and their reckoned bytes (for tests).
std::size_t CachedLayoutCount();
std::size_t CachedLayoutBytes();
std::size_t LayoutCacheCapacity();
// Off: every string is laid out afresh and nothing is kept (for measuring what the cache wins).
void SetLayoutCacheEnabled(bool enabled);

}  // namespace gdi_detail
