// One lock for the whole process around every call that may look glyphs up in Cairo's font
// caches: laying text out and measuring it (Pango asks Cairo for each glyph's extents), drawing
// it, turning it into a path, making a font's metrics. Cairo 1.16, the one this system runs on,
// keeps every font's glyphs in pages of one process-wide cache; when a thread's lookup fills it,
// that thread drops pages of any font, another thread's included, without that font's own lock,
// while the other thread may be reading or adding to the same pages. The bands of one repaint
// then crash or wait on each other for ever. Internal to the drawing layer.
#pragma once

namespace gdi_detail {

// Holds the lock while it lives. A thread may take it again while it holds it (text measured
// while text is drawn); only the outermost hold locks and unlocks.
class FontWorkLock {
public:
    FontWorkLock();
    ~FontWorkLock();
    FontWorkLock(const FontWorkLock&) = delete;
    FontWorkLock& operator=(const FontWorkLock&) = delete;

    // Whether the calling thread holds the lock.
    static bool HeldHere();
};

}  // namespace gdi_detail
