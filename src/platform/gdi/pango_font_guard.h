// Text laid out on several threads at once. Pango keeps a font map for each thread, so laying
// text out shares nothing between threads but Cairo's glyph caches, which Pango's fonts reach
// for the extents and metrics of their glyphs (font_work_lock.h). Those two calls of every font
// of the font map are made to take the font work lock, and each font keeps the extents it was
// given, so that a layout seldom waits on other threads. Internal to the drawing layer.
#pragma once

#include "platform/gdi/font_work_lock.h"

#include <optional>

namespace gdi_detail {

// Makes the fonts of the thread's font maps take the lock where they reach Cairo; once, before
// the first layout. Whether it could: if not, laying text out must hold the lock throughout.
bool GuardPangoFonts();

// Whether text may be laid out and shaped without holding the font work lock.
bool PangoFontsGuarded();

// Around laying text out and measuring it: holds the font work lock only where Pango's fonts do
// not take it themselves.
class LayoutWorkLock {
public:
    LayoutWorkLock()
    {
        if (!PangoFontsGuarded())
            m_lock.emplace();
    }

private:
    std::optional<FontWorkLock> m_lock;
};

}  // namespace gdi_detail
