// The dialog of the mix of two picture files into the picture: the picture, the picture laid
// in and its mask, each chosen with the program's picture-file dialog, and their mix computed
// once both are there.
#pragma once

#include "imaging/dialogs/effect_dialog_windows.h"
#include "imaging/dialogs/effect_preview_dialog.h"

#include <array>
#include <memory>
#include <string>

class CDlgTwoPictures final : public CEffectPreviewDialog {
public:
    CDlgTwoPictures(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout, PictureFileChooser chooser);

    // The chosen files (UTF-8; empty when that slot has none).
    const std::string& GetFirstPath() const { return m_paths[0]; }
    const std::string& GetSecondPath() const { return m_paths[1]; }

protected:
    void Recompute() override;

private:
    struct Slot {
        int control;
        std::unique_ptr<CImageBuffer> picture;
        PreviewFit fit;
        wxBitmap bitmap;
    };
    // The picture fitted into its slot's control (resized unless it has the control's size).
    bool Fit(Slot& slot);
    void Choose(std::size_t index);

    PictureFileChooser m_chooser;
    Slot m_current;
    std::array<Slot, 2> m_slots;
    std::array<std::string, 2> m_paths;
};
