// The colour replacement dialog: the colour to replace is picked with the pointer in the
// preview of the whole picture (or chosen), the new colour is chosen; greys are refused as the
// colour to replace, since a grey has no hue to move.
#pragma once

#include "imaging/dialogs/effect_preview_dialog.h"

class wxMouseEvent;

class CDlgColorReplace final : public CEffectPreviewDialog {
public:
    CDlgColorReplace(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout);

    COLORREF GetPointerColour() const { return m_pointer; }

private:
    void OnChooseSource(wxCommandEvent&);
    void OnChooseTarget(wxCommandEvent&);
    void OnReset(wxCommandEvent&);
    void OnPointerMove(wxMouseEvent& event);
    void OnPointerUp(wxMouseEvent& event);
    // The source (and the target with it) unless colour is a grey, which is refused with a message.
    void TakeSource(COLORREF colour);
    COLORREF Word(int first) const;
    void SetWords(int first, COLORREF colour);
    void ShowColours();

    COLORREF m_pointer = RGB(0, 0, 0);
};
