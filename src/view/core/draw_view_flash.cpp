// The editing view's side of the palettes: property changes from the property palette, and the
// style and paper format the palettes show.
#include "view/core/draw_view_model.h"

#include "document/flash_style.h"
#include "view/core/flash_property.h"
#include "view/core/flash_push.h"

void CDrawViewModel::OnFlashProperty(int id, const char* value)
{
    CDrawObj* first = m_selection.IsEmpty() ? nullptr : m_selection.GetHead();
    ApplyFlashProperty(id, value, first, m_undo, m_pDoc);
    if (first)
        InvalidateObject(first);
}

void CDrawViewModel::GetSelectionStyle(CFlashStyle& style) const
{
    style.Copy(CFlashStyle());
    if (!m_selection.IsEmpty())
        m_selection.GetHead()->GetStyle(&style);
}

void CDrawViewModel::GetPaperFormatCode(CFlashStyle& style) const
{
    if (m_pDoc)
        style.m_nPaperCode = PaperFormatCode(m_pDoc->GetPaper(), m_pDoc->m_bLandscape, style.m_nPaperCode);
}
