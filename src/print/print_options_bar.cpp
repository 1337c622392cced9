/*
 * Edits the print options directly in the open-document set: copies per drawing, start slot,
 * bleed, mirror and slot outlines. A handler writes its value to the set and then calls Changed,
 * which runs the callback given to Create, so the owner can redraw. The visible rows are a window
 * over m_docList that starts at m_nFirstRow, and a row's drawing is found by adding the two. While
 * m_updating is set, the text handlers ignore their events, so filling the fields does not write
 * back to the set.
 */
#include "print/print_options_bar.h"

#include "document/draw_doc.h"
#include "document/draw_obj.h"
#include "platform/gdi/dc.h"
#include "resources/print_ids.h"
#include "view/core/open_doc_set.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The number typed; below 1 (or no number) gives 0.
int TypedCount(wxString text)
{
    long value = 0;
    if (!text.Trim().Trim(false).ToLong(&value) || value < 1)
        return 0;
    // Larger entries are cut, so 1500 gives 999.
    return static_cast<int>(std::min(value, 999L));
}

} // namespace

bool CDlgBarPrint::Create(wxWindow* parent, int templateId, COpenDocSet* set, std::function<void()> changed)
{
    if (!wxXmlResource::Get()->LoadPanel(this, parent, wxString::Format("%d", templateId)))
        return false;
    m_pSet = set;
    m_changed = std::move(changed);
    // The walk starts before the first drawing, and NextCompatible moves position on at each call.
    // The count is only ever added to, so Create is meant to run once per bar.
    int position = -1;
    while (m_pSet->NextCompatible(position, FALSE) && m_nDocCount < kMaxDocuments)
        m_docList[m_nDocCount++] = position;

    // Holds back the text handlers until all controls have their first values.
    m_updating = true;
    auto* scroll = dynamic_cast<wxScrollBar*>(FindWindow(IDC_BAR_SCROLL));
    if (scroll && m_nDocCount < 4)
        scroll->Hide();
    for (int r = 0; r < kRows; ++r) {
        if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(IDC_BAR_SPIN_0 + r))) {
            spin->SetRange(0, 99);
            spin->Bind(wxEVT_SPIN, [this, r, spin](wxSpinEvent&) {
                if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_BAR_COPIES_0 + r)); edit && edit->IsEnabled())
                    edit->SetValue(wxString::Format("%d", spin->GetValue()));
            });
        }
        if (wxWindow* edit = FindWindow(IDC_BAR_COPIES_0 + r))
            edit->Bind(wxEVT_TEXT, [this, r](wxCommandEvent&) { OnCopiesChanged(r); });
        if (wxWindow* thumb = FindWindow(IDC_BAR_THUMB_0 + r))
            thumb->Bind(wxEVT_PAINT, [this, r](wxPaintEvent&) { PaintThumbnail(r); });
    }
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(IDC_BAR_START_SPIN))) {
        spin->SetRange(0, 99);
        spin->SetValue(std::clamp(m_pSet->m_nStartSlot, 0, 99));
        spin->Bind(wxEVT_SPIN, [this, spin](wxSpinEvent&) {
            if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_BAR_START_SLOT)))
                edit->SetValue(wxString::Format("%d", spin->GetValue()));
        });
    }
    if (auto* mirror = dynamic_cast<wxCheckBox*>(FindWindow(IDC_BAR_MIRROR))) {
        mirror->SetValue(m_pSet->m_bMirror != FALSE);
        mirror->Bind(wxEVT_CHECKBOX, [this, mirror](wxCommandEvent&) {
            m_pSet->m_bMirror = mirror->GetValue();
            Changed();
        });
    }
    if (auto* outlines = dynamic_cast<wxCheckBox*>(FindWindow(IDC_BAR_OUTLINES))) {
        outlines->SetValue(m_pSet->m_bShowSlotOutlines != FALSE);
        outlines->Bind(wxEVT_CHECKBOX, [this, outlines](wxCommandEvent&) {
            m_pSet->m_bShowSlotOutlines = outlines->GetValue();
            Changed();
        });
    }
    UpdateCopies();
    if (auto* start = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_BAR_START_SLOT))) {
        start->ChangeValue(wxString::Format("%d", m_pSet->m_nStartSlot));
        start->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnStartSlotChanged(); });
    }
    if (auto* bleed = dynamic_cast<wxSlider*>(FindWindow(IDC_BAR_BLEED))) {
        bleed->SetRange(0, 10);
        bleed->SetPageSize(2);
        bleed->SetValue(m_pSet->m_nBleed);
        // One move of the slider can arrive through several of these events; each handler compares
        // with the set first, so Changed runs once per new value.
        bleed->Bind(wxEVT_SCROLL_CHANGED, &CDlgBarPrint::OnBleedScroll, this);
        bleed->Bind(wxEVT_SCROLL_THUMBRELEASE, &CDlgBarPrint::OnBleedScroll, this);
        bleed->Bind(wxEVT_SLIDER, [this, bleed](wxCommandEvent&) {
            if (bleed->GetValue() != m_pSet->m_nBleed) {
                m_pSet->m_nBleed = std::clamp(bleed->GetValue(), 0, 10);
                Changed();
            }
        });
    }
    if (scroll) {
        scroll->Bind(wxEVT_SCROLL_LINEUP, [this](wxScrollEvent&) { ScrollRows(-1); });
        scroll->Bind(wxEVT_SCROLL_LINEDOWN, [this](wxScrollEvent&) { ScrollRows(1); });
        scroll->Bind(wxEVT_SCROLL_PAGEUP, [this](wxScrollEvent&) { ScrollRows(-3); });
        scroll->Bind(wxEVT_SCROLL_PAGEDOWN, [this](wxScrollEvent&) { ScrollRows(3); });
        // ScrollRows takes a difference: a thumb at 5 with first row 2 gives 3.
        scroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) { ScrollRows(e.GetPosition() - m_nFirstRow); });
    }
    m_updating = false;
    return true;
}

void CDlgBarPrint::UpdateCopies()
{
    // The earlier value is put back at the end, because Create calls this with the flag already
    // set and needs it to stay so.
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (int r = 0; r < kRows; ++r) {
        auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_BAR_COPIES_0 + r));
        const int i = m_nFirstRow + r;
        if (edit) {
            if (i >= m_nDocCount) {
                edit->ChangeValue(wxEmptyString);
                edit->Enable(false);
            } else {
                edit->Enable(true);
                edit->ChangeValue(wxString::Format("%d", m_pSet->GetCopies(m_docList[i])));
            }
        }
        if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(IDC_BAR_SPIN_0 + r))) {
            spin->Enable(i < m_nDocCount);
            if (i < m_nDocCount)
                spin->SetValue(std::min(99, m_pSet->GetCopies(m_docList[i])));
        }
        if (wxWindow* thumb = FindWindow(IDC_BAR_THUMB_0 + r))
            thumb->Refresh();
    }
    if (auto* scroll = dynamic_cast<wxScrollBar*>(FindWindow(IDC_BAR_SCROLL)))
        scroll->SetScrollbar(m_nFirstRow, 1, std::max(0, m_nDocCount - kRows) + 1, 1);
    m_updating = wasUpdating;
}

void CDlgBarPrint::ScrollRows(int delta)
{
    // The lower limit is applied last, so that fewer drawings than rows, which make the upper
    // limit negative, still give row 0.
    const int row = std::max(0, std::min(m_nFirstRow + delta, m_nDocCount - kRows));
    if (row == m_nFirstRow)
        return;
    m_nFirstRow = row;
    UpdateCopies();
}

void CDlgBarPrint::StepBleed(int delta)
{
    const int bleed = std::clamp(m_pSet->m_nBleed + delta, 0, 10);
    // Moving the slider from code sends no event, so the set is updated here as well.
    if (auto* slider = dynamic_cast<wxSlider*>(FindWindow(IDC_BAR_BLEED)))
        slider->SetValue(bleed);
    if (bleed != m_pSet->m_nBleed) {
        m_pSet->m_nBleed = bleed;
        Changed();
    }
}

void CDlgBarPrint::OnBleedScroll(wxScrollEvent& e)
{
    const int bleed = std::clamp(e.GetPosition(), 0, 10);
    if (bleed != m_pSet->m_nBleed) {
        m_pSet->m_nBleed = bleed;
        Changed();
    }
}

void CDlgBarPrint::OnCopiesChanged(int row)
{
    if (m_updating)
        return;
    const int i = m_nFirstRow + row;
    if (i >= m_nDocCount)
        return;
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_BAR_COPIES_0 + row));
    // This runs at every keystroke, so a field emptied for retyping stores 0 copies until a digit
    // follows.
    m_pSet->SetCopies(m_docList[i], TypedCount(edit->GetValue()));
    Changed();
}

void CDlgBarPrint::OnStartSlotChanged()
{
    if (m_updating)
        return;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_BAR_START_SLOT)))
        m_pSet->m_nStartSlot = TypedCount(edit->GetValue());
    Changed();
}

void CDlgBarPrint::Changed()
{
    // Calling an empty std::function would throw, so a bar without a callback is allowed for here.
    if (m_changed)
        m_changed();
}

void CDlgBarPrint::PaintThumbnail(int row)
{
    wxWindow* thumb = FindWindow(IDC_BAR_THUMB_0 + row);
    // Made before the early returns, as a paint handler needs its paint DC even for a row without
    // a drawing.
    wxPaintDC paint(thumb);
    const int i = m_nFirstRow + row;
    if (i >= m_nDocCount)
        return;
    // NextDocument moves on from the position it is given, so the walk starts one before the
    // wanted drawing.
    int position = m_docList[i] - 1;
    CDrawDoc* doc = m_pSet->NextDocument(position);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(paint));
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    const wxSize size = thumb->GetClientSize();
    CDC dc;
    if (!doc || !cr || !dc.AttachCairo(cr, size.x, size.y))
        return;
    dc.SetSmoothing(true);
    // The first page of the drawing, fitted.
    SIZE page{};
    int borderless = 0;
    doc->GetPaper().GetPageSize(0, &page, &borderless, doc->m_bLandscape);
    if (page.cx > 0 && page.cy > 0) {
        // Two pixels stay free on each side: a 480 by 160 page in a 64 by 44 window gets the
        // smaller of 60/480 and 40/160, 0.125, which makes it 60 by 20 at offset 2, 12. The test
        // above keeps zero sizes out of the division.
        const double scale = std::min(static_cast<double>(size.x - 4) / page.cx, static_cast<double>(size.y - 4) / page.cy);
        const SIZE num{std::max(1, static_cast<int>(page.cx * scale)), std::max(1, static_cast<int>(page.cy * scale))};
        const POINT offset{(size.x - num.cx) / 2, (size.y - num.cy) / 2};
        const RECT sheet{offset.x, offset.y, offset.x + num.cx, offset.y + num.cy};
        dc.FillSolidRect(&sheet, doc->m_crBackground);
        dc.IntersectClipRect(&sheet);
        const CDrawObjList& objects = doc->GetObjects();
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            // Objects of other pages are left out, since they would be drawn over the first one.
            // The scale is passed as a fraction, num over page.
            if (obj->GetPage() == 0)
                obj->Draw(&dc, &num, &page, &offset, 0, FALSE);
        }
    }
    // The cairo context belongs to gc, so it is let go before gc is destroyed.
    dc.DetachCairo();
}
