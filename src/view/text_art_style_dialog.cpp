/*
 * Lets the user pick a text-art figure and a glyph style while one sample text shows the result. A
 * tile click writes the figure's size, colour and kind into that sample, a radio button redraws
 * the tiles, and both repaint the large preview, which sets the style flags just before it draws.
 * The caller takes the sample away after the modal loop, so the handlers that use it check for
 * null first.
 */
#include "view/text_art_style_dialog.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/gdi/dc.h"
#include "resources/text_art_ids.h"
#include "text/text_art_choices.h"
#include "text/text_buffer.h"
#include "view/preview_tiles.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {
wxString Res(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }
} // namespace

// Paints a sample text into a window, white behind it, laid out to the window's width.
void PaintTextArtSample(wxWindow* window, CTextBuffer& sample)
{
    // The paint DC is made before the early return, because a paint handler must create one even
    // when it draws nothing.
    wxPaintDC paint(window);
    wxGraphicsContext* gc = paint.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    const wxSize size = window->GetClientSize();
    CDC dc;
    if (!cr || size.x <= 0 || size.y <= 0 || !dc.AttachCairo(cr, size.x, size.y))
        return;
    CDibBitmap picture;
    DrawTextArtSample(sample, picture, size.x, size.y);
    picture.Draw(&dc, RECT{0, 0, size.x, size.y}, 255, FALSE);
    // The cairo context belongs to gc, so dc lets go of it before both leave scope.
    dc.DetachCairo();
}

CTextArtStyleDlg::CTextArtStyleDlg(wxWindow* parent)
    : wxDialog(parent, IDD_TEXT_ART_STYLE, Res(IDS_TEXT_ART_STYLE_TITLE))
{
    SetName("439");
    m_sample = MakeTextArtSample(13, RGB(255, 0, 0), 20);
    m_tiles = new CPreviewTiles(this, IDC_TEXT_ART_LIST, TEXTART_FIGURES, 6, false);
    m_preview = new wxWindow(this, IDC_TEXT_ART_PREVIEW, wxDefaultPosition, wxSize(6 * CPreviewTiles::kSpacing, 130));
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintLarge(); });
    const unsigned labels[3] = {IDS_TEXT_ART_PLAIN, IDS_TEXT_ART_EXTRUSION, IDS_TEXT_ART_OUTLINE};
    const unsigned ids[3] = {IDC_TEXT_ART_PLAIN, IDC_TEXT_ART_EXTRUSION, IDC_TEXT_ART_OUTLINE};
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // Only the first button carries wxRB_GROUP, which makes the three exclude one another. The
    // index i is also the value OnRadio stores and GetRadio returns.
    for (int i = 0; i < 3; ++i) {
        m_radios[i] = new wxRadioButton(this, ids[i], Res(labels[i]), wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        m_radios[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnRadio(i); });
        radios->Add(m_radios[i], 0, wxRIGHT, 16);
    }
    m_radios[0]->SetValue(true);
    auto* effects = new wxButton(this, IDC_TEXT_ART_EFFECTS, Res(IDS_TEXT_ART_EFFECTS));
    effects->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDC_TEXT_ART_EFFECTS); });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(effects, 0, wxRIGHT, 16);
    buttons->AddStretchSpacer();
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tiles, 0, wxALL, 8);
    sizer->Add(radios, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(m_preview, 0, wxALL, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);

    m_tiles->onClick = [this](int item, bool) { OnSelect(item); };
    // Comes after m_tiles is set, since each preview asks it for the selection.
    BuildPreviews();
}

// Defined here, where CTextBuffer is a complete type, as the unique_ptr needs to delete it.
CTextArtStyleDlg::~CTextArtStyleDlg() = default;

std::unique_ptr<CTextBuffer> CTextArtStyleDlg::TakeSample() { return std::move(m_sample); }

void CTextArtStyleDlg::BuildPreview(int item)
{
    CDibBitmap picture;
    MakeStylePreview(picture, item, m_radio, item == m_tiles->GetSelection());
    m_tiles->SetPicture(item, picture);
}

void CTextArtStyleDlg::BuildPreviews()
{
    for (int i = 0; i < TEXTART_FIGURES; ++i)
        BuildPreview(i);
}

void CTextArtStyleDlg::OnSelect(int item)
{
    if (!m_sample || item < 0 || item >= TEXTART_FIGURES)
        return;
    const TextArtFigure& f = kTextArtFigures[item];
    SetTextArtSampleFormat(*m_sample, f.largeSize, f.colour);
    m_sample->GetTextArt()->m_nKind = f.kind;
    m_preview->Refresh(false);
    // The selected tile is drawn differently, so a change touches two tiles: going from 2 to 5
    // rebuilds 5, then 2. On the first click m_previous is -1 and one rebuild is enough.
    BuildPreview(item);
    if (m_previous >= 0 && m_previous != item)
        BuildPreview(m_previous);
    m_previous = item;
}

void CTextArtStyleDlg::OnRadio(int radio)
{
    m_radio = radio;
    BuildPreviews();
    m_preview->Refresh(false);
}

void CTextArtStyleDlg::PaintLarge()
{
    if (!m_sample) {
        wxPaintDC paint(m_preview);
        return;
    }
    CTextArt& art = *m_sample->GetTextArt();
    // Both flags are set on each paint, so plain clears them and extrusion and outline never stay
    // on together.
    art.m_bExtrusion = m_radio == TEXTART_RADIO_EXTRUSION;
    art.m_bOutline = m_radio == TEXTART_RADIO_OUTLINE;
    PaintTextArtSample(m_preview, *m_sample);
}
