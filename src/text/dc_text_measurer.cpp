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
    if (!m_selected) {
        m_previous = previous;
        m_selected = true;
    }
    return true;
}

CSize CDcTextMeasurer::Extent(const std::string& text) { return m_dc.GetTextExtent(text); }
