// The first dialog of the text-art wizard: the eleven figures as previews of the sample text,
// the glyph style (plain, extruded, outlined) and a large preview of the choice. It ends with
// OK, cancel or IDC_TEXT_ART_EFFECTS (on to the effects gallery).
#pragma once

#include <memory>
#include <wx/dialog.h>

class CPreviewTiles;
class CTextBuffer;
class wxRadioButton;

class CTextArtStyleDlg : public wxDialog {
public:
    explicit CTextArtStyleDlg(wxWindow* parent);
    ~CTextArtStyleDlg() override;

    // 0 plain, 1 extruded, 2 outlined.
    int GetRadio() const { return m_radio; }
    // The sample whose kind is the chosen figure; the wizard takes it over.
    std::unique_ptr<CTextBuffer> TakeSample();
    CPreviewTiles* GetTiles() const { return m_tiles; }

private:
    void BuildPreview(int item);
    void BuildPreviews();
    void OnSelect(int item);
    void OnRadio(int radio);
    void PaintLarge();

    std::unique_ptr<CTextBuffer> m_sample;
    CPreviewTiles* m_tiles = nullptr;
    wxWindow* m_preview = nullptr;
    wxRadioButton* m_radios[3] = {};
    int m_radio = 0;
    int m_previous = -1;
};
