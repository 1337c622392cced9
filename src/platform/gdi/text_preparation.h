// The text of a repaint laid out, measured and given its glyph images once, on the thread that
// paints it, before its bands start on several threads. Each band would otherwise lay out and
// measure the same texts again, and make the same glyph images, every thread waiting its turn
// for the font work lock that all such work takes.
#pragma once

#include <cstddef>
#include <memory>

namespace gdi_detail {
class PreparedLayouts;
struct GlyphKeep;
}  // namespace gdi_detail

class CTextPreparation {
public:
    // Until Finish, text drawn on this thread, on any DC, is laid out and measured as drawing it
    // on that DC would, and its glyph images are made, but nothing is drawn.
    CTextPreparation();
    // Lets go of the layouts: on the thread that made it, once no band uses them any more.
    ~CTextPreparation();
    CTextPreparation(const CTextPreparation&) = delete;
    CTextPreparation& operator=(const CTextPreparation&) = delete;

    // Ends the preparing; from here the bands may share what was made.
    void Finish();
    // How many layouts were prepared (for tests).
    std::size_t LayoutCount() const;

private:
    friend class CPreparedTextScope;
    std::unique_ptr<gdi_detail::PreparedLayouts> m_layouts;
    const gdi_detail::GlyphKeep* m_glyphs;
    bool m_preparing = true;
};

// While one lives, text drawn on the thread takes what `prepared` made where it holds it, only
// reading it (one band of a repaint).
class CPreparedTextScope {
public:
    explicit CPreparedTextScope(const CTextPreparation& prepared);
    ~CPreparedTextScope();
    CPreparedTextScope(const CPreparedTextScope&) = delete;
    CPreparedTextScope& operator=(const CPreparedTextScope&) = delete;

private:
    const gdi_detail::PreparedLayouts* m_layouts;
    const gdi_detail::GlyphKeep* m_glyphs;
};
