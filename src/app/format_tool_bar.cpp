/*
 * Keeps a font and a size combo box in step with the text object being edited in the active
 * drawing view. OnIdle compares that object and view with the ones held, then either takes the new
 * target or copies the style of the old one into the combos. A choice or the Enter key goes the
 * other way: Apply sends it to the text as property commands and records undo. m_lastValidSize is
 * what a refused size falls back to.
 */
#include "app/format_tool_bar.h"

#include "app/main_app.h"
#include "app/wx_text.h"
#include "document/draw_text.h"
#include "document/flash_style.h"
#include "document/undo_op.h"
#include "platform/core/ui_services.h"
#include "resources/property_ids.h"
#include "ui/core/format_sizes.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/fontenum.h>

CFormatToolBar::CFormatToolBar(wxWindow* parent)
    : wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER)
{
    SetName("Format");
    const int charWidth = GetCharWidth();
    m_font = new wxComboBox(this, IDC_FORMAT_FONT, wxString(), wxDefaultPosition, wxSize(charWidth * 32, -1), 0,
                            nullptr, wxCB_DROPDOWN | wxCB_SORT | wxTE_PROCESS_ENTER);
    m_size = new wxComboBox(this, IDC_FORMAT_SIZE, wxString(), wxDefaultPosition, wxSize(charWidth * 10, -1), 0,
                            nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    m_font->SetMaxLength(32);
    m_size->SetMaxLength(4);
    AddControl(m_font);
    AddSeparator();
    AddControl(m_size);
    // The toolbar shows its controls only once Realize has run, so it follows the last AddControl.
    Realize();
    FillFonts();
    FillSizes();
    m_font->Enable(false);
    m_size->Enable(false);

    for (wxComboBox* combo : {m_font, m_size}) {
        combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
            Apply();
            // Focus goes back to the drawing, which also lets OnIdle follow the text again.
            if (m_pView && m_pView->GetCanvas())
                m_pView->GetCanvas()->SetFocus();
        });
        combo->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
            if (CheckSize())
                Apply();
        });
        combo->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
            if (e.GetKeyCode() == WXK_ESCAPE) {
                // Escape drops what was typed: the combos take the text's own values first, so
                // Apply sends those back.
                SyncToObject();
                Apply();
            } else {
                // Other keys must be skipped here, or nothing could be typed in the combos.
                e.Skip();
            }
        });
    }
    m_size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // Leaving the box only checks the size; it does not apply it.
        CheckSize();
        e.Skip();
    });
    m_size->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { FillSizes(); });
    Bind(wxEVT_IDLE, &CFormatToolBar::OnIdle, this);
}

void CFormatToolBar::FillFonts()
{
    const wxString current = m_font->GetValue();
    m_font->Clear();
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    // On Windows, names with a leading "@" are the variants for vertical writing.
    for (const wxString& face : faces)
        if (!face.StartsWith("@"))
            m_font->Append(face);
    // A face that is not in the list is still shown, as plain text. ChangeValue raises no text
    // event.
    if (!m_font->SetStringSelection(current))
        m_font->ChangeValue(current);
}

void CFormatToolBar::FillSizes()
{
    // Every face here is scalable (fontconfig's outline fonts): the standard sizes.
    const wxString current = m_size->GetValue();
    m_size->Clear();
    for (int size : StandardFontSizes())
        m_size->Append(wxString::Format("%d", size));
    m_size->ChangeValue(current);
}

void CFormatToolBar::SetTarget(CDrawText* text, CDrawView* view)
{
    m_pText = text;
    m_pView = view;
    m_font->Enable(text != nullptr);
    m_size->Enable(text != nullptr);
    // With a null text this returns at once, so the disabled combos keep their last values.
    SyncToObject();
}

void CFormatToolBar::SyncToObject()
{
    if (!m_pText)
        return;
    CFlashStyle style;
    m_pText->GetStyle(&style);
    const wxString face = ToWx(style.m_strFont);
    if (face.empty() || !m_font->SetStringSelection(face))
        m_font->ChangeValue(face);
    const wxString size = wxString::Format("%d", style.m_nTextSize);
    if (!m_size->SetStringSelection(size))
        m_size->ChangeValue(size);
    m_lastValidSize = size.utf8_string();
}

bool CFormatToolBar::CheckSize()
{
    const std::string text = m_size->GetValue().utf8_string();
    // A message of 0 means the size is acceptable; any other is shown and the last valid size put
    // back.
    if (const unsigned message = FormatSizeMessage(text)) {
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
        m_size->ChangeValue(wxString::FromUTF8(m_lastValidSize));
        return false;
    }
    m_lastValidSize = text;
    return true;
}

void CFormatToolBar::Apply()
{
    if (!m_pText || !m_pView)
        return;
    // A negative result becomes 0, which below means that no size is sent.
    const int size = std::max(ReadFormatSize(m_size->GetValue().utf8_string()), 0);
    const std::string face = FromWx(m_font->GetValue());
    if (face.empty() && size <= 0)
        return;
    if (!face.empty())
        m_pText->ExecuteCommand(ID_PROP_FONT_FACE, face.c_str());
    if (size > 0)
        m_pText->ExecuteCommand(ID_PROP_FONT_SIZE, std::to_string(size).c_str());
    // One record after both commands covers face and size together.
    m_pView->GetUndo().Record(UNDO_TEXT_FORMAT, m_pText);
    m_pView->InvalidateObject(m_pText);
}

bool CFormatToolBar::FocusInCombos() const
{
    const wxWindow* focus = wxWindow::FindFocus();
    // The focus may be on a child window inside a combo, so the parents are searched too.
    for (const wxWindow* w = focus; w; w = w->GetParent())
        if (w == m_font || w == m_size)
            return true;
    return false;
}

void CFormatToolBar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The text object of the active drawing view, whichever it is.
    wxDocManager* manager = TheApp().GetDocManager();
    auto* view = manager ? dynamic_cast<CDrawView*>(manager->GetCurrentView()) : nullptr;
    CDrawText* text = view ? view->m_pTextObj : nullptr;
    // A new target is taken even while the user is in a combo. With the same target the combos are
    // left alone then, or the typing would be overwritten.
    if (text != m_pText || view != m_pView)
        SetTarget(text, view);
    else if (!FocusInCombos())
        SyncToObject();
}
