#include "platform/gdi/text_preparation.h"

#include "platform/gdi/glyph_compositor.h"
#include "platform/gdi/pango_cache.h"

CTextPreparation::CTextPreparation()
    : m_layouts(std::make_unique<gdi_detail::PreparedLayouts>()), m_glyphs(gdi_detail::PreparedGlyphImages())
{
    gdi_detail::PrepareLayoutsInto(m_layouts.get());
}

CTextPreparation::~CTextPreparation() { Finish(); }

void CTextPreparation::Finish()
{
    if (!m_preparing)
        return;
    m_preparing = false;
    gdi_detail::PrepareLayoutsInto(nullptr);
}

std::size_t CTextPreparation::LayoutCount() const { return m_layouts->Size(); }

CPreparedTextScope::CPreparedTextScope(const CTextPreparation& prepared)
    : m_layouts(gdi_detail::ShareLayouts(prepared.m_layouts.get())),
      m_glyphs(gdi_detail::ShareGlyphImages(prepared.m_glyphs))
{
}

CPreparedTextScope::~CPreparedTextScope()
{
    gdi_detail::ShareLayouts(m_layouts);
    gdi_detail::ShareGlyphImages(m_glyphs);
}
