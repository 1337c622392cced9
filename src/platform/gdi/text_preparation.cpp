/*
 * A preparation directs its thread's layouts into its own store from construction until Finish,
 * and scopes on painting threads then read that store or add to it. Two counters read at the start
 * decide later reuse: if either has moved, Serves refuses.
 */
#include "platform/gdi/text_preparation.h"

#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"

CTextPreparation::CTextPreparation(std::uint64_t key)
    : m_layouts(std::make_unique<gdi_detail::PreparedLayouts>()),
      m_glyphs(gdi_detail::PreparedGlyphImages()),
      m_key(key),
      m_thread(std::this_thread::get_id()),
      // Taken as the preparing begins: bands may share it, and miss text, before it ends.
      m_unprepared(gdi_detail::UnpreparedTextCount()),
      m_generation(gdi_detail::PreparedTextGeneration())
{
    gdi_detail::PrepareLayoutsInto(m_layouts.get());
}

CTextPreparation::~CTextPreparation() { Finish(); }

void CTextPreparation::Finish()
{
    // The destructor calls this too, so a second call must do nothing.
    if (!m_preparing)
        return;
    m_preparing = false;
    gdi_detail::PrepareLayoutsInto(nullptr);
    m_layouts->Filled();
    gdi_detail::PreparedGlyphImagesMade();
}

bool CTextPreparation::Serves(std::uint64_t key) const
{
    // The glyph images are the preparing thread's; its layouts are let go of there too.
    return !m_preparing && key == m_key && std::this_thread::get_id() == m_thread &&
           gdi_detail::UnpreparedTextCount() == m_unprepared && gdi_detail::PreparedTextGeneration() == m_generation;
}

bool CTextPreparation::Worthwhile() { return gdi_detail::LayoutCacheEnabled(); }

std::size_t CTextPreparation::LayoutCount() const { return m_layouts->Size(); }

CPreparedTextScope::CPreparedTextScope(const CTextPreparation* prepared)
    : m_layouts(gdi_detail::ShareLayouts(prepared ? prepared->m_layouts.get() : nullptr)),
      m_glyphs(gdi_detail::ShareGlyphImages(prepared ? prepared->m_glyphs : nullptr))
{
}

CPreparedTextScope::~CPreparedTextScope()
{
    // Hands back what the constructor's calls returned, so nested scopes must end in reverse
    // order.
    gdi_detail::ShareLayouts(m_layouts);
    gdi_detail::ShareGlyphImages(m_glyphs);
}

CTextLaidOutAheadScope::CTextLaidOutAheadScope(const CTextPreparation& prepared)
{
    gdi_detail::LayOutAheadInto(prepared.m_layouts.get());
}

// Sets null instead of restoring an earlier target, so an inner scope's end would also end the
// outer one's effect.
CTextLaidOutAheadScope::~CTextLaidOutAheadScope() { gdi_detail::LayOutAheadInto(nullptr); }
