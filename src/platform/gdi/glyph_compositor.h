// Text drawn without Cairo's glyph compositing. Cairo composites every run of glyphs under two
// locks, one per font and one for the whole process, so that threads drawing text at once (the
// bands of one repaint) wait on each other for most of their text. Here each thread keeps the
// glyph images Cairo made and lays them onto the target itself, with the same arithmetic, so
// the pixels are the ones pango_cairo_show_layout would give. Internal to the drawing layer.
#pragma once

#include <pango/pangocairo.h>

#include <cstddef>

namespace gdi_detail {

// Draws the layout at cr's current point as pango_cairo_show_layout(cr, layout) would, pixel
// for pixel; false, with nothing drawn, for what that cannot be promised for (attributes that
// draw lines or colours, glyphs the font lacks, turned or huge text, a clip or target or source
// other than rectangles, an image surface and one colour, glyphs whose overlap could be judged
// either way). Glyphs the thread has no image of yet are made under the process's font work
// lock (font_work_lock.h), and so is the layout measured unless `measured` says it has been
// since it was made (Pango keeps what it measured with the layout); the rest is drawn without
// any lock.
bool ShowLayoutWithoutLocks(cairo_t* cr, PangoLayout* layout, bool measured = false);

// Whether the thread's text goes through ShowLayoutWithoutLocks (off unless turned on: it pays
// only where several threads draw text at once).
bool LockFreeGlyphsOn();
void SetLockFreeGlyphs(bool on);

// The thread's kept glyph images: how many, and clearing them with those it prepared (for a first
// paint's benchmark; not while bands share them).
std::size_t KeptGlyphImageCount();
void ClearKeptGlyphImages();

// Glyph images made once for all bands of a repaint. The thread that paints the repaint makes
// the images drawing `layout` through cr's matrix needs, among the ones it prepared for earlier
// repaints (kept as its own are), while the bands may already paint texts prepared before; each
// band is given those and looks there before its own, only reading them.
struct GlyphKeep;
void PrepareGlyphImages(cairo_t* cr, PangoLayout* layout);
// The thread's prepared images, as a preparation begins (the only time they may be emptied);
// PreparedGlyphImagesMade ends it: nothing is added to them until the next begins.
const GlyphKeep* PreparedGlyphImages();
void PreparedGlyphImagesMade();
// Returns what was given before.
const GlyphKeep* ShareGlyphImages(const GlyphKeep* images);

}  // namespace gdi_detail

// While one lives, the thread's text is drawn without Cairo's glyph locks where the pixels come
// out the same (for painters that draw on several threads at once).
class CLockFreeGlyphsScope {
public:
    CLockFreeGlyphsScope() : m_was(gdi_detail::LockFreeGlyphsOn()) { gdi_detail::SetLockFreeGlyphs(true); }
    ~CLockFreeGlyphsScope() { gdi_detail::SetLockFreeGlyphs(m_was); }
    CLockFreeGlyphsScope(const CLockFreeGlyphsScope&) = delete;
    CLockFreeGlyphsScope& operator=(const CLockFreeGlyphsScope&) = delete;

private:
    bool m_was;
};
