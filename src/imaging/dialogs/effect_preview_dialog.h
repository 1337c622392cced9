// The shared part of the effect dialogs: the layout and title, the preview copy of the picture
// fitted into the layout's preview control, and the result copy remade from it and changed by
// the operation at every recomputation, both drawn in owner-drawn controls. The picture being
// edited is only read; what the dialog shows and fills is the model's (effect_dialog_table.h).
#pragma once

#include "imaging/operations/effect_dialog_table.h"
#include "imaging/operations/effect_preview_geometry.h"

#include <memory>
#include <wx/bitmap.h>
#include <wx/dialog.h>

class CImageBuffer;
class wxDC;

class CEffectPreviewDialog : public wxDialog {
public:
    CEffectPreviewDialog(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout);
    ~CEffectPreviewDialog() override;

    // False when the layout is missing or the picture has nothing to show: no dialog then.
    bool IsReady() const { return m_ready; }
    // Modal; true after OK with the operation's words in block, block untouched otherwise.
    bool Run(ImageOpParams& block);

    const CImageBuffer* GetResultCopy() const { return m_result.get(); }
    const ImageOpParams& GetValues() const { return m_values; }
    const PreviewFit& GetFit() const { return m_fit; }
    int GetRecomputeCount() const { return m_recomputed; }

protected:
    // The preview copy, reduced to the result control's size, or, with reduce false, the whole
    // picture drawn scaled. False when there is nothing to fit.
    bool MakePreviewCopy(bool reduce = true);
    // The result copy remade from the preview copy and changed with the current values.
    virtual void Recompute();
    // What the preview's operation reads.
    virtual ImageOpParams PreviewBlock() const;
    // What OK hands over; false keeps the dialog open.
    virtual bool TakeValues(ImageOpParams& block);
    // Drawn over the result (control coordinates).
    virtual void DrawOverlay(wxDC&) {}

    wxWindow* Control(int id) const;
    template <class T>
    T* Ctrl(int id) const
    {
        return dynamic_cast<T*>(Control(id));
    }
    void ShowNumber(int id, int value);
    // The number an edit holds, 0 when it holds none.
    int ReadNumber(int id) const;
    void ShowMessage(unsigned stringId);
    void RefreshResult();
    SIZE PictureSize() const;

    CImageBuffer& m_holder;
    EffectDialogLayout m_layout;
    ImageOpParams m_values;
    std::unique_ptr<CImageBuffer> m_preview;
    std::unique_ptr<CImageBuffer> m_result;
    PreviewFit m_fit;
    bool m_ready = false;
    bool m_waitCursor = true;
    bool m_reduced = true;

private:
    void OnPaintPreview(wxPaintEvent& event, bool before);
    void OnOk(wxCommandEvent&);

    wxBitmap m_resultBitmap;
    wxBitmap m_beforeBitmap;
    ImageOpParams m_taken;
    bool m_accepted = false;
    int m_recomputed = 0;
};

// The picture of a holder as a bitmap of size (0 by 0: its own; scaled when the holder's own
// size differs), over white where it is transparent, cut to visible when that is given; an
// invalid bitmap when it has no pixels.
wxBitmap RenderHolder(CImageBuffer& holder, SIZE size, SIZE visible = SIZE{});
// Text of the string table as wx text.
wxString EffectText(unsigned stringId);
