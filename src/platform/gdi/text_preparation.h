// The text of a repaint laid out, measured and given its glyph images once, on the thread that
// paints it, while its bands paint on other threads. Each band would otherwise lay out and
// measure the same texts again, and make the same glyph images, every thread waiting its turn
// for the font work lock that all such work takes. A band may share what was made of a text as
// soon as that text's preparing has ended (the caller tells it when), while later texts are
// still being prepared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace gdi_detail {
class PreparedLayouts;
struct GlyphKeep;
}  // namespace gdi_detail

class CTextPreparation {
public:
    // Until Finish, text drawn on this thread, on any DC, is laid out and measured as drawing it
    // on that DC would, and its glyph images are made, but nothing is drawn. key: what the texts'
    // layouts depend on besides the texts themselves (the scale they are drawn at).
    explicit CTextPreparation(std::uint64_t key = 0);
    // Lets go of the layouts: on the thread that made it, once no band uses them any more.
    ~CTextPreparation();
    CTextPreparation(const CTextPreparation&) = delete;
    CTextPreparation& operator=(const CTextPreparation&) = delete;

    // Whether text is worth preparing on this thread: not while its layouts are not kept (every
    // string is then to be laid out afresh where it is drawn).
    static bool Worthwhile();

    // Ends the preparing on this thread.
    void Finish();
    // Whether it may serve a later repaint of the same key on this thread as it is: nothing drawn
    // since while sharing it lacked any text, and no thread emptied what it keeps of text.
    bool Serves(std::uint64_t key) const;
    // How many layouts were prepared (for tests).
    std::size_t LayoutCount() const;

private:
    friend class CPreparedTextScope;
    friend class CTextLaidOutAheadScope;
    std::unique_ptr<gdi_detail::PreparedLayouts> m_layouts;
    const gdi_detail::GlyphKeep* m_glyphs;
    std::uint64_t m_key;
    std::thread::id m_thread;
    unsigned m_unprepared = 0, m_generation = 0;
    bool m_preparing = true;
};

// While one lives, text drawn on the thread takes what `prepared` made where it holds it, only
// reading it (one band of a repaint); null shares nothing.
class CPreparedTextScope {
public:
    explicit CPreparedTextScope(const CTextPreparation* prepared);
    ~CPreparedTextScope();
    CPreparedTextScope(const CPreparedTextScope&) = delete;
    CPreparedTextScope& operator=(const CPreparedTextScope&) = delete;

private:
    const gdi_detail::PreparedLayouts* m_layouts;
    const gdi_detail::GlyphKeep* m_glyphs;
};

// While one lives, text drawn on the thread is laid out and measured as drawing it would and
// offered to `prepared`, whose preparing thread then takes those layouts instead of making its
// own; nothing is drawn. For threads that lay a repaint's texts out ahead of its preparing.
class CTextLaidOutAheadScope {
public:
    explicit CTextLaidOutAheadScope(const CTextPreparation& prepared);
    ~CTextLaidOutAheadScope();
    CTextLaidOutAheadScope(const CTextLaidOutAheadScope&) = delete;
    CTextLaidOutAheadScope& operator=(const CTextLaidOutAheadScope&) = delete;
};
