/*
 * Measures text with whatever font is selected in a device context, so SelectRunFont must succeed
 * before Extent or PrefixExtents measures a run. The first selection saves the font found in the
 * context, and the destructor puts it back. CacheKey condenses the context's settings into one
 * number.
 */
#include "text/dc_text_measurer.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "text/style.h"

CDcTextMeasurer::~CDcTextMeasurer()
{
    if (m_selected)
        m_dc.SelectObject(m_previous);
}

bool CDcTextMeasurer::SelectRunFont(CStyle& run)
{
    CFont* font = run.GetFont();
    if (!font)
        return false;
    CFont* previous = m_dc.SelectObject(font);
    // Only the first call gets back the context's original font; later ones get the font of an
    // earlier run, which must not be the one restored.
    if (!m_selected) {
        m_previous = previous;
        m_selected = true;
    }
    return true;
}

bool CDcTextMeasurer::CacheKey(std::uint64_t& key) const
{
    // Fonts are made for the run's zoom; what else changes extents is the DC's resolution and
    // mapping.
    const CSize window = m_dc.GetWindowExt(), viewport = m_dc.GetViewportExt();
    const std::uint64_t parts[] = {static_cast<std::uint64_t>(m_dc.GetMapMode()),
                                   static_cast<std::uint64_t>(m_dc.GetDeviceCaps(LOGPIXELSY)),
                                   static_cast<std::uint64_t>(m_dc.IsPrinting()),
                                   static_cast<std::uint32_t>(window.cx), static_cast<std::uint32_t>(window.cy),
                                   static_cast<std::uint32_t>(viewport.cx), static_cast<std::uint32_t>(viewport.cy)};
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t p : parts)
        h = (h ^ p) * 1099511628211ull;
    key = h;
    return true;
}

CSize CDcTextMeasurer::Extent(const std::string& text) { return m_dc.GetTextExtent(text); }

void CDcTextMeasurer::PrefixExtents(const std::string& text, std::span<const int> ends, std::span<CSize> out)
{
    m_dc.GetPrefixExtents(text, ends, out);
}
