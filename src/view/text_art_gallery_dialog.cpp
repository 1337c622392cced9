/*
 * Lets the user select and tick gallery items, set a strength and see the result on a sample.
 * Clicks on the tiles and releases of the slider go to the model, whose answers decide whether the
 * sample is repainted. After every click the slider is set up again from the model, because its
 * range and position follow the selected item. The tile pictures are made by BuildPreview, once at
 * the start and again when a tick changes.
 */
#include "view/text_art_gallery_dialog.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/text_art_ids.h"
#include "text/text_buffer.h"
#include "view/preview_tiles.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace {
wxString Res(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }
} // namespace

// In the style dialog's file: the sample painted into a window.
void PaintTextArtSample(wxWindow* window, CTextBuffer& sample);

// The sample must already have its text art, which is dereferenced here to build the model. The
// sample has to outlive the dialog, since painting and previews keep reading it.
CTextArtGalleryDlg::CTextArtGalleryDlg(wxWindow* parent, CTextBuffer& sample)
    : wxDialog(parent, IDD_TEXT_ART_GALLERY, Res(IDS_TEXT_ART_GALLERY_TITLE)), m_sample(sample),
      m_model(*sample.GetTextArt())
{
    SetName("443");
    m_tiles = new CPreviewTiles(this, IDC_TEXT_ART_LIST, TEXTART_GALLERY_ITEMS, 7, true);
    // The range 0 to 1 is a placeholder; SetUpSlider at the end of the constructor replaces it.
    m_slider = new wxSlider(this, IDC_TEXT_ART_STRENGTH, 0, 0, 1, wxDefaultPosition, wxSize(300, -1));
    m_preview = new wxWindow(this, IDC_TEXT_ART_GALLERY_PREVIEW, wxDefaultPosition, wxSize(7 * CPreviewTiles::kSpacing, 130));
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintTextArtSample(m_preview, m_sample); });
    auto* back = new wxButton(this, IDC_TEXT_ART_BACK, Res(IDS_TEXT_ART_BACK));
    // Ends the dialog with the button's own id, so the caller can tell going back from OK and
    // Cancel.
    back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDC_TEXT_ART_BACK); });

    auto* strength = new wxBoxSizer(wxHORIZONTAL);
    strength->Add(new wxStaticText(this, wxID_ANY, Res(IDS_TEXT_ART_STRENGTH)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    strength->Add(m_slider, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(back);
    buttons->AddStretchSpacer();
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tiles, 0, wxALL, 8);
    sizer->Add(strength, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(m_preview, 0, wxALL, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);

    m_tiles->onClick = [this](int item, bool toggled) { OnClick(item, toggled); };
    // Released after a drag, and after a key or a click on the track.
    m_slider->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent&) { OnSliderReleased(); });
    // Where both events arrive for one drag, the same value is merely handed to the model twice.
    m_slider->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { OnSliderReleased(); });
    // Needs the tiles and the model in place, since each picture is drawn from the model's tick
    // and stored in its tile.
    for (int i = 0; i < TEXTART_GALLERY_ITEMS; ++i)
        BuildPreview(i);
    SetUpSlider();
}

CTextArtGalleryDlg::~CTextArtGalleryDlg() = default;

void CTextArtGalleryDlg::BuildPreview(int item)
{
    CDibBitmap picture;
    // The tick is part of the picture, so a tile has to be rebuilt whenever its tick changes. The
    // local bitmap can go afterwards, as the tiles take a copy.
    MakeGalleryPreview(picture, item, m_sample.GetTextArt()->m_nKind, m_sample.GetColour(), m_model.IsTicked(item));
    m_tiles->SetPicture(item, picture);
}

void CTextArtGalleryDlg::OnClick(int item, bool toggled)
{
    // Selecting comes first, so that SetUpSlider below reads the values of the item just clicked.
    m_model.Select(item);
    if (toggled) {
        // The tile has flipped its tick before this call, so IsChecked gives the new state. The
        // sample is repainted just when the model reports a change, the tile's picture in either
        // case.
        if (m_model.SetTicked(item, m_tiles->IsChecked(item)))
            m_preview->Refresh(false);
        BuildPreview(item);
    }
    SetUpSlider();
}

void CTextArtGalleryDlg::SetUpSlider()
{
    int lo = 0, hi = 0, position = 0;
    m_model.SliderRange(lo, hi, position);
    // The range goes in before the position, because a slider limits its value to the range it has
    // at that moment.
    m_slider->SetRange(lo, hi);
    m_slider->SetValue(position);
    // An item whose range has no span, such as 0 to 0, leaves nothing to adjust.
    m_slider->Enable(hi > lo);
}

void CTextArtGalleryDlg::OnSliderReleased()
{
    // Called on release and not during the drag, so the sample is not redrawn for every step in
    // between.
    if (m_model.SetStrength(m_slider->GetValue()))
        m_preview->Refresh(false);
}
