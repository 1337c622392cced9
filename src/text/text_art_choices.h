// What the text-art wizard's two dialogs decide, without their windows: the figures and the
// effects they offer, their sample text, their previews, the gallery's ticks and slider, and
// how a confirmed choice changes the text art of the object.
#pragma once

#include "imaging/bitmap/dib_bitmap.h"
#include "text/text_art.h"

#include <array>
#include <memory>

class CTextBuffer;

// String id of the sample text of the previews.
constexpr unsigned IDS_TEXT_ART_SAMPLE = 500;

// The style dialog's figures: the kind given to the sample, its colour, the point size of the
// small preview and of the large one.
struct TextArtFigure {
    int kind;
    COLORREF colour;
    int smallSize;
    int largeSize;
};
constexpr int TEXTART_FIGURES = 11;
extern const TextArtFigure kTextArtFigures[TEXTART_FIGURES];
// The gallery's items: 0 is no effect, j (1 to 25) the effect of entry j - 1 of kTextArtEffects.
constexpr int TEXTART_GALLERY_ITEMS = 26;

// The style radio: plain glyphs, extruded, outlined.
enum : int { TEXTART_RADIO_PLAIN = 0, TEXTART_RADIO_EXTRUSION = 1, TEXTART_RADIO_OUTLINE = 2 };

constexpr int TEXTART_PREVIEW_SIZE = 100;
constexpr COLORREF TEXTART_LIST_BACKGROUND = RGB(227, 227, 227);

// A sample text: string 500 in face and size, in colour, its text art enabled in preview mode
// with the kind.
std::unique_ptr<CTextBuffer> MakeTextArtSample(int kind, COLORREF colour, int pointSize);
// The previews' face at the size, in the colour, over the whole sample.
void SetTextArtSampleFormat(CTextBuffer& sample, int pointSize, COLORREF colour);
// Draws the sample into a white bitmap of width by height (24 bits), laid out to the width of
// the part of the bitmap its figure is drawn in (TextArtSampleBox).
void DrawTextArtSample(CTextBuffer& sample, CDibBitmap& out, int width, int height);
// Where in a preview of width by height a figure of the kind is drawn: the whole of it, but for
// the arcs in a preview much wider than high, whose circle would pass outside it.
RECT TextArtSampleBox(int kind, int width, int height);
// A preview of the style dialog (figure item, radio) or of the gallery (effect item over the
// sample's kind and colour), framed blue when marked, else black.
void MakeStylePreview(CDibBitmap& out, int item, int radio, bool selected);
void MakeGalleryPreview(CDibBitmap& out, int item, int kind, COLORREF colour, bool ticked);

// The gallery's ticks and slider over the sample's text art.
class CTextArtGalleryModel {
public:
    explicit CTextArtGalleryModel(CTextArt& sample);
    // Ticks or unticks item (1 to 25; 0 holds no effect): the sample's effects are rebuilt in
    // item order from the ticked items, so that an unticked one leaves the list. True when the
    // sample's effects changed.
    bool SetTicked(int item, bool ticked);
    bool IsTicked(int item) const { return item >= 0 && item < TEXTART_GALLERY_ITEMS && m_ticked[item]; }
    void Select(int item) { m_selected = item; }
    // The item the slider works on: the last changed one, else the selected one; -1 for none.
    int SliderItem() const { return m_lastChanged >= 0 ? m_lastChanged : m_selected; }
    // The slider's range and position for SliderItem(); 0 to 0 for item 0 or none.
    void SliderRange(int& lo, int& hi, int& position) const;
    // The slider released at position: true when the strength changed and the item is ticked
    // (the large preview must then be drawn again).
    bool SetStrength(int position);

private:
    CTextArt& m_sample;
    std::array<bool, TEXTART_GALLERY_ITEMS> m_ticked{};
    int m_lastChanged = -1;
    int m_selected = -1;
};

// The wizard's rules (OK in the style dialog is CTextArt::ApplyStyleChoice). radio: the style
// dialog's radio; the sample's kind is its text art's.
// The style dialog's choice on the way to the gallery: only the flags it gives (applied to
// target, which the wizard keeps as a working copy until the gallery's OK).
void ApplyStyleBeforeGallery(CTextArt& target, CTextArt& sample, int radio);
// OK in the gallery.
void ApplyGalleryChoice(CTextArt& target, const CTextArt& sample);
