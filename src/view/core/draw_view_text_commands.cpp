// The commands of the text object that is the single selection: alignment, bold, italic and
// underline, colour, spacing, a merge field or a paragraph break at the caret, text art.
#include "view/core/draw_view_model.h"

#include "document/colour_dialog.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "view/core/edit_dialogs.h"
#include "view/core/tool_dialogs.h"

// The change is made before it is recorded, as in the other commands here. Focus and the property
// bar are refreshed even when no text is selected.
void CDrawViewModel::OnTextAlignment(int alignment)
{
    if (m_pTextObj) {
        m_pTextObj->SetAlignment(alignment);
        m_undo.Record(UNDO_TEXT_FORMAT, m_pTextObj);
        InvalidateObject(m_pTextObj);
    }
    FocusView();
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
}

void CDrawViewModel::OnTextStyleFlag(int which)
{
    if (m_pTextObj) {
        m_pTextObj->ToggleStyleFlag(which);
        m_undo.Record(UNDO_TEXT_FORMAT, m_pTextObj);
        InvalidateObject(m_pTextObj);
    }
    FocusView();
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
}

void CDrawViewModel::OnTextColour()
{
    if (!m_pTextObj)
        return;
    COLORREF colour = m_pTextObj->GetTextColour();
    if (!ChooseColour(&colour))
        return;
    m_pTextObj->SetTextColour(colour);
    m_undo.Record(UNDO_TEXT_FORMAT, m_pTextObj);
    InvalidateObject(m_pTextObj);
}

// The dialog starts from the current spacing, and its answer is checked again here: a confirmed 15
// lies below 20 and changes nothing, while 150 is applied and recorded.
void CDrawViewModel::OnTextSpacing(int mode)
{
    if (!m_pTextObj)
        return;
    int value = mode == 0 ? m_pTextObj->GetLineSpacing() : m_pTextObj->GetParagraphSpacing();
    if (EditDialogs().ChoosePercent(mode, value) && value >= 20 && value <= 500) {
        // Marks the area the text covers before the change; the call at the end marks the area it
        // covers afterwards.
        InvalidateObject(m_pTextObj);
        if (mode == 0)
            m_pTextObj->SetLineSpacing(value);
        else
            m_pTextObj->SetParagraphSpacing(value);
        m_undo.Record(UNDO_TEXT_FORMAT, m_pTextObj);
    }
    InvalidateObject(m_pTextObj);
}

void CDrawViewModel::OnTextMergeField()
{
    int code = 0;
    // The dialog is asked first, so it appears even without a text object, and its answer is then
    // dropped. A code of zero or less types nothing.
    if (!EditDialogs().ChooseFieldCode(code) || !m_pTextObj || code <= 0)
        return;
    InvalidateObject(m_pTextObj);
    m_pTextObj->TypeChar(code);
    m_undo.Record(UNDO_TEXT, m_pTextObj);
    InvalidateObject(m_pTextObj);
}

// Works only while the text's content is being edited. Character 13 is the carriage return, passed
// on as if typed.
void CDrawViewModel::OnTextParagraphBreak()
{
    if (!m_pTextObj || !m_pTextObj->IsEditingContent())
        return;
    InvalidateObject(m_pTextObj);
    m_pTextObj->OnChar(13);
    m_undo.Record(UNDO_TEXT, m_pTextObj);
    InvalidateObject(m_pTextObj);
}

void CDrawViewModel::OnTextArtWizard()
{
    if (!m_pTextObj || !ToolDialogs().RunTextArtWizard(m_pTextObj))
        return;
    m_undo.Record(UNDO_PROPERTIES, m_pTextObj);
    InvalidateWindow(nullptr, TRUE);
}
