/*
 * Edits weights that are grouped in rows and lets them reach the operation only once the rows have
 * passed a check. Values move between the number fields, the row sliders and m_values through
 * ReadNumbers and ShowNumbers. Moving a slider or changing a row's mode updates the numbers but
 * not the preview. The preview button and OK both go through CheckRows, which reads the fields
 * first, so typed numbers count without the field being left.
 */
#include "imaging/dialogs/effect_weights_dialog.h"

#include "imaging/operations/effect_dialog_values.h"

#include <wx/button.h>
#include <wx/slider.h>

CDlgEffectWeights::CDlgEffectWeights(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout)
    : CEffectPreviewDialog(parent, holder, layout), m_advanced(layout.rows.size(), false)
{
    if (!m_ready)
        return;
    for (const EffectSlider& s : m_layout.sliders)
        if (auto* slider = Ctrl<wxSlider>(s.control)) {
            slider->SetRange(s.lo, s.hi);
            slider->SetPageSize(std::max(1, SliderPageSize(s.lo, s.hi, s.pageDivisor)));
            slider->SetValue(SliderStartPosition(s));
        }
    for (std::size_t i = 0; i < m_layout.rows.size(); ++i) {
        const EffectWeightRow& row = m_layout.rows[i];
        if (auto* slider = Ctrl<wxSlider>(row.slider)) {
            auto end = [this, row](wxScrollEvent& e) {
                e.Skip();
                OnSliderEnd(row);
            };
            slider->Bind(wxEVT_SCROLL_CHANGED, end);
            slider->Bind(wxEVT_SCROLL_THUMBRELEASE, end);
        }
        Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnMode(i); }, row.modeButton);
        // Rows start with their own fields hidden, matching m_advanced, which starts all false.
        ShowRow(row, false);
    }
    if (m_layout.previewButton)
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (CheckRows())
                Recompute();
        }, m_layout.previewButton);
    ShowNumbers();
    if (!MakePreviewCopy()) {
        m_ready = false;
        return;
    }
    Recompute();
}

void CDlgEffectWeights::ShowNumbers()
{
    for (const EffectNumberEdit& e : m_layout.numbers)
        ShowNumber(e.control, m_values.p[e.word]);
}

// An empty or unreadable field counts as 0. Each row's slider then follows the row's first weight,
// so typing and dragging stay in step.
void CDlgEffectWeights::ReadNumbers()
{
    for (const EffectNumberEdit& e : m_layout.numbers)
        m_values.p[e.word] = ReadNumber(e.control);
    for (const EffectWeightRow& row : m_layout.rows)
        if (auto* slider = Ctrl<wxSlider>(row.slider))
            slider->SetValue(m_values.p[row.words[0]]);
}

// The slider sets the row's first weight, and SplitRowRest works out the other two from it.
void CDlgEffectWeights::OnSliderEnd(const EffectWeightRow& row)
{
    auto* slider = Ctrl<wxSlider>(row.slider);
    if (!slider)
        return;
    m_values.p[row.words[0]] = slider->GetValue();
    SplitRowRest(m_values.p[row.words[0]], m_values.p[row.words[1]], m_values.p[row.words[2]]);
    ShowNumbers();
}

void CDlgEffectWeights::ShowRow(const EffectWeightRow& row, bool advanced)
{
    for (int id : row.advanced)
        if (wxWindow* w = Control(id))
            w->Show(advanced);
    if (wxWindow* button = Control(row.modeButton))
        button->SetLabel(EffectText(advanced ? 301 : 300));
    // The layout is redone because the button's label and the set of visible fields have just
    // changed.
    Layout();
}

void CDlgEffectWeights::OnMode(std::size_t i)
{
    const EffectWeightRow& row = m_layout.rows[i];
    m_advanced[i] = !m_advanced[i];
    ShowRow(row, m_advanced[i]);
    // Closing a row reads the typed fields, keeps its first weight and splits the rest again, so
    // what was typed in the other two is given up. Opening a row changes no value.
    if (!m_advanced[i]) {
        ReadNumbers();
        SplitRowRest(m_values.p[row.words[0]], m_values.p[row.words[1]], m_values.p[row.words[2]]);
        ShowNumbers();
    }
}

// The typed values stay in m_values even when a row is wrong, so the user corrects them in place.
// A negative index means that no row failed.
bool CDlgEffectWeights::CheckRows()
{
    ReadNumbers();
    const int wrong = FirstRowNotAddingUp(m_layout, m_values);
    if (wrong < 0)
        return true;
    ShowMessage(m_layout.rows[static_cast<std::size_t>(wrong)].message);
    return false;
}

// The check comes first: when it fails, the base class is not called, block stays untouched and
// the dialog stays open.
bool CDlgEffectWeights::TakeValues(ImageOpParams& block) { return CheckRows() && CEffectPreviewDialog::TakeValues(block); }
