// The effect dialogs of sliders, option buttons and a centre point clicked in the preview,
// one class read from the operation's row: the preview is recomputed when a slider's drag or
// keyboard move ends with a changed value, when an option is picked and when a valid centre
// is clicked, never while a thumb moves.
#pragma once

#include "imaging/dialogs/effect_preview_dialog.h"

#include <vector>

class wxMouseEvent;
class wxScrollEvent;

class CDlgEffectSliders final : public CEffectPreviewDialog {
public:
    CDlgEffectSliders(wxWindow* parent, CImageBuffer& holder, const EffectDialogSpec& spec);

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

    // The positions this dialog last previewed, slider by slider.
    std::vector<int> m_previewed;
    POINT m_marker{};
};
