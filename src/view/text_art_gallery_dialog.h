// The second dialog of the text-art wizard: the picture effects as 26 checkable previews
// (the first shows none), a slider for the strength of the effect last changed and a large
// preview of the sample with the ticked effects. It ends with OK, cancel or IDC_TEXT_ART_BACK.
#pragma once

#include "text/text_art_choices.h"

#include <memory>
#include <wx/dialog.h>

class CPreviewTiles;
class CTextBuffer;
class wxSlider;

class CTextArtGalleryDlg : public wxDialog {
public:
    // sample: the style dialog's sample (not owned); its effects start empty.
    CTextArtGalleryDlg(wxWindow* parent, CTextBuffer& sample);
    ~CTextArtGalleryDlg() override;

    CPreviewTiles* GetTiles() const { return m_tiles; }
    wxSlider* GetSlider() const { return m_slider; }
    const CTextArtGalleryModel& GetModel() const { return m_model; }

private:
    void BuildPreview(int item);
    void OnClick(int item, bool toggled);
    void SetUpSlider();
    void OnSliderReleased();

    CTextBuffer& m_sample;
    CTextArtGalleryModel m_model;
    CPreviewTiles* m_tiles = nullptr;
    wxSlider* m_slider = nullptr;
    wxWindow* m_preview = nullptr;
};
