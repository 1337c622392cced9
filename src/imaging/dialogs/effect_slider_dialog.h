// The effect dialogs of sliders, option buttons, checked edits, a colour and a centre point
// clicked in the preview, one class read from the operation's row: the preview is recomputed
// when a slider's drag or keyboard move ends with a changed value, when an option or a colour
// is picked, when an edit is left and when a valid centre is clicked, never while a thumb
// moves.
#pragma once

#include "imaging/dialogs/effect_preview_dialog.h"

#include <vector>

class wxMouseEvent;
class wxScrollEvent;

class CDlgEffectSliders final : public CEffectPreviewDialog {
public:
    CDlgEffectSliders(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout);

protected:
    bool TakeValues(ImageOpParams& block) override;
    void DrawOverlay(wxDC& dc) override;

private:
    int Position(const EffectSlider& slider) const;
    void OnEndScroll(wxScrollEvent& event);
    void OnThumbRelease(const EffectSlider& slider, wxScrollEvent& event);
    void OnPreviewClick(wxMouseEvent& event);
    void OnDialogClick(wxMouseEvent& event);
    void StorePositions();
    void OnColour(wxCommandEvent&);
    // The edit's text held to 1 to 99; a text out of range is told and replaced by the nearest
    // bound. False when it was replaced.
    bool CheckEdit(const EffectEdit& edit);

    // The positions this dialog last previewed, slider by slider.
    std::vector<int> m_previewed;
    POINT m_marker{};
};
