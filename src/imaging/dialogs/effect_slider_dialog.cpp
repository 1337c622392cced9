/*
 * Drives an effect dialog from the tables in its layout, where each slider, option, edit, colour
 * or centre point names the word of m_values it sets. The constructor fills the controls from
 * those words, makes the preview copy and computes the first result. After that the handlers store
 * a change in m_values and call Recompute. m_previewed holds one position per slider, in layout
 * order, and tells a real move from a repeated event. On OK the edits are checked again before the
 * base class builds the words.
 */
#include "imaging/dialogs/effect_slider_dialog.h"

#include "imaging/dialogs/colour_chooser.h"
#include "imaging/operations/effect_dialog_values.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"

#include <wx/dc.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

CDlgEffectSliders::CDlgEffectSliders(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout)
    : CEffectPreviewDialog(parent, holder, layout)
{
    if (!m_ready)
        return;
    for (const EffectSlider& s : m_layout.sliders) {
        auto* slider = Ctrl<wxSlider>(s.control);
        if (!slider)
            continue;
        slider->SetRange(s.lo, s.hi);
        // A page size of at least 1 keeps the page keys working on a narrow range.
        slider->SetPageSize(std::max(1, SliderPageSize(s.lo, s.hi, s.pageDivisor)));
        slider->SetValue(SliderStartPosition(s));
        // The end of a drag or of a keyboard move; the comparison with what was last
        // previewed keeps one move from recomputing twice.
        slider->Bind(wxEVT_SCROLL_CHANGED, &CDlgEffectSliders::OnEndScroll, this);
        slider->Bind(wxEVT_SCROLL_THUMBRELEASE, [this, s](wxScrollEvent& e) { OnThumbRelease(s, e); });
    }
    for (const EffectRadio& r : m_layout.radios) {
        auto* radio = Ctrl<wxRadioButton>(r.control);
        if (!radio)
            continue;
        radio->SetValue(m_values.p[r.word] == r.value);
        radio->Bind(wxEVT_RADIOBUTTON, [this, r](wxCommandEvent&) {
            m_values.p[r.word] = r.value;
            Recompute();
        });
    }
    for (const EffectEdit& e : m_layout.edits) {
        ShowNumber(e.control, m_values.p[e.word]);
        if (wxWindow* edit = Control(e.control))
            edit->Bind(wxEVT_KILL_FOCUS, [this, e](wxFocusEvent& event) {
                // Skipping lets the native control finish its own handling of the lost focus.
                event.Skip();
                // The message box must not open while the focus is still moving.
                CallAfter([this, e] {
                    CheckEdit(e);
                    Recompute();
                });
            });
    }
    // The colour takes three consecutive words, red, green and blue, each shown in its own edit; a
    // control number of 0 means the layout has no colour.
    if (m_layout.colour.control) {
        Bind(wxEVT_BUTTON, &CDlgEffectSliders::OnColour, this, m_layout.colour.control);
        for (int i = 0; i < 3; ++i)
            ShowNumber(m_layout.colour.edits[i], m_values.p[m_layout.colour.word + i]);
    }
    m_waitCursor = m_layout.waitCursor;
    if (!MakePreviewCopy()) {
        m_ready = false;
        return;
    }
    // Must follow MakePreviewCopy, since the marker is placed through m_fit. The result control
    // exists by now, or the copy would have failed.
    if (m_layout.hasPoint) {
        m_marker = MarkerPoint(m_fit, POINT{m_values.p[m_layout.pointWord], m_values.p[m_layout.pointWord + 1]});
        Control(m_layout.resultControl)->Bind(wxEVT_LEFT_DOWN, &CDlgEffectSliders::OnPreviewClick, this);
    }
    // Mouse events don't travel up to the parent window, so this catches clicks on the dialog's
    // own surface and not those on its controls.
    if (m_layout.anyClickRecomputes)
        Bind(wxEVT_LEFT_DOWN, &CDlgEffectSliders::OnDialogClick, this);
    // One entry per slider, even for one whose control is missing, because the handlers index this
    // vector by the slider's place in the layout.
    for (const EffectSlider& s : m_layout.sliders)
        m_previewed.push_back(Position(s));
    Recompute();
}

// A slider without a control stands at its stored value, so it still has a position to compare and
// store.
int CDlgEffectSliders::Position(const EffectSlider& s) const
{
    const auto* slider = Ctrl<wxSlider>(s.control);
    return slider ? slider->GetValue() : m_values.p[s.word];
}

// Copies the slider positions into the values and records them as previewed; callers follow it
// with Recompute. moved ends as the word of the last slider in layout order that changed, or -1 if
// none did, and tells KeepPairsOrdered which value the user has just set.
void CDlgEffectSliders::StorePositions()
{
    int moved = -1;
    for (std::size_t i = 0; i < m_layout.sliders.size(); ++i) {
        const EffectSlider& s = m_layout.sliders[i];
        const int position = Position(s);
        if (position != m_previewed[i])
            moved = s.word;
        m_values.p[s.word] = position;
    }
    if (m_layout.orderedPairs && KeepPairsOrdered(m_values, moved))
        for (const EffectSlider& s : m_layout.sliders)
            if (auto* slider = Ctrl<wxSlider>(s.control))
                slider->SetValue(m_values.p[s.word]);
    // Read back after the ordering may have moved sliders; the earlier positions would make the
    // next scroll event see a change that had already been handled.
    for (std::size_t i = 0; i < m_layout.sliders.size(); ++i)
        m_previewed[i] = Position(m_layout.sliders[i]);
}

void CDlgEffectSliders::OnEndScroll(wxScrollEvent& event)
{
    event.Skip();
    bool changed = false;
    for (std::size_t i = 0; i < m_layout.sliders.size(); ++i)
        changed = changed || Position(m_layout.sliders[i]) != m_previewed[i];
    if (!changed)
        return;
    StorePositions();
    Recompute();
}

// With recomputesOnRelease the preview is remade even if the thumb comes back to where it started.
// Positions are stored first, so a change event that arrives afterwards finds nothing new.
void CDlgEffectSliders::OnThumbRelease(const EffectSlider& slider, wxScrollEvent& event)
{
    if (!slider.recomputesOnRelease) {
        OnEndScroll(event);
        return;
    }
    event.Skip();
    StorePositions();
    Recompute();
}

void CDlgEffectSliders::OnPreviewClick(wxMouseEvent& event)
{
    event.Skip();
    POINT percent{};
    const wxPoint at = event.GetPosition();
    if (ClickPercent(POINT{at.x, at.y}, m_fit, percent)) {
        m_values.p[m_layout.pointWord] = percent.x;
        m_values.p[m_layout.pointWord + 1] = percent.y;
        // The marker is placed from the stored percentages, as in the constructor, so it shows the
        // centre the operation gets rather than the raw click.
        m_marker = MarkerPoint(m_fit, percent);
        Recompute();
    } else if (m_layout.anyClickRecomputes) {
        Recompute();
    }
}

void CDlgEffectSliders::OnDialogClick(wxMouseEvent& event)
{
    event.Skip();
    Recompute();
}

bool CDlgEffectSliders::CheckEdit(const EffectEdit& e)
{
    auto* edit = Ctrl<wxTextCtrl>(e.control);
    if (!edit)
        return true;
    // The edit's text goes to the parser in code page 1252, not in UTF-8.
    const TypedNumber n = ParseTypedNumber(Utf8ToCp1252(edit->GetValue().utf8_string()), 1, 99);
    // The literal is split after \xE9 because the next letter, e, is also a hex digit and would be
    // read as part of the escape.
    if (!n.accepted)
        AfxMessageBox("Vous devez entrer un entier compris entre 1 et 99.\nLa valeur la plus proche sera utilis\xE9" "e.",
                      MB_OK | MB_ICONEXCLAMATION);
    // The replacement is stored and shown even after a refusal, so pressing OK a second time finds
    // an accepted number.
    m_values.p[e.word] = n.value;
    ShowNumber(e.control, n.value);
    return n.accepted;
}

void CDlgEffectSliders::OnColour(wxCommandEvent&)
{
    const int w = m_layout.colour.word;
    // Masking holds each word to one byte, as RGB expects: 300 would become 44.
    COLORREF colour = RGB(m_values.p[w] & 0xFF, m_values.p[w + 1] & 0xFF, m_values.p[w + 2] & 0xFF);
    if (ChooseColourIn(this, colour)) {
        m_values.p[w] = GetRValue(colour);
        m_values.p[w + 1] = GetGValue(colour);
        m_values.p[w + 2] = GetBValue(colour);
        Recompute();
    }
    // Also runs when the chooser is cancelled, which puts the stored colour back over anything
    // typed in the three edits.
    for (int i = 0; i < 3; ++i)
        ShowNumber(m_layout.colour.edits[i], m_values.p[w + i]);
}

bool CDlgEffectSliders::TakeValues(ImageOpParams& block)
{
    // A value typed just before OK is checked as leaving its edit would check it; a refused
    // one keeps the dialog open on the nearest bound.
    for (const EffectEdit& e : m_layout.edits)
        if (!CheckEdit(e)) {
            // Shows the effect of the replaced number. Later edits are not checked until the next
            // OK, so one press gives one message.
            Recompute();
            return false;
        }
    // Takes up a slider position that no scroll event has stored yet.
    if (m_layout.okReadsSliders)
        for (const EffectSlider& s : m_layout.sliders)
            m_values.p[s.word] = Position(s);
    return CEffectPreviewDialog::TakeValues(block);
}

void CDlgEffectSliders::DrawOverlay(wxDC& dc)
{
    if (!m_layout.hasPoint || !m_result)
        return;
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const MarkerLine& line : MarkerCross(m_marker))
        dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    const SIZE radii = MarkerRadii(m_layout, m_values, m_fit.size);
    // DrawEllipse wants the top left corner and the full extent: a centre at 100 with a radius of
    // 30 is drawn from 70, 60 wide. With both radii at 0 the cross stands alone.
    if (radii.cx > 0 || radii.cy > 0)
        dc.DrawEllipse(m_marker.x - radii.cx, m_marker.y - radii.cy, 2 * radii.cx, 2 * radii.cy);
}
