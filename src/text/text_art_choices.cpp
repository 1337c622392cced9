/*
 * Builds sample texts with text art, renders them as small preview pictures and carries the chosen
 * figure, style and effects over to a target CTextArt. MakeTextArtSample creates the sample text,
 * and DrawTextArtSample renders it for both preview makers, which then draw the frame on top.
 * CTextArtGalleryModel edits the effect list and strengths of a sample. The Apply functions read
 * such a sample to change the target, where a sample kind of 0 stands for no figure.
 */
#include "text/text_art_choices.h"

#include "platform/core/ui_services.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/gdi_objects.h"
#include "text/text_art_effects.h"
#include "text/text_buffer.h"
#include "text/text_paint_style.h"

#include <algorithm>

// Kinds 11 and 12 are missing here: they arise when extrusion or outline is chosen for a sample
// without a figure of its own.
const TextArtFigure kTextArtFigures[TEXTART_FIGURES] = {
    {13, RGB(255, 0, 0), 10, 20},   {1, RGB(0, 255, 0), 10, 20},  {2, RGB(0, 0, 255), 10, 20},
    {3, RGB(128, 0, 0), 10, 20},    {4, RGB(0, 128, 0), 10, 20},  {5, RGB(0, 0, 128), 10, 20},
    {6, RGB(255, 255, 0), 10, 20},  {7, RGB(255, 0, 255), 8, 20}, {8, RGB(0, 255, 255), 10, 14},
    {9, RGB(128, 128, 0), 4, 14},   {10, RGB(128, 0, 128), 4, 14},
};

namespace {

// The previews' face; where it is not installed a heavy sans of every machine stands in,
// rather than the symbol font that fontconfig might match it to.
const char* SampleFace(bool* bold = nullptr)
{
    static const bool installed = IsFontFaceInstalled("Impact");
    if (bold)
        *bold = !installed;
    return installed ? "Impact" : "DejaVu Sans Condensed";
}

void CopyEffects(CTextArt& target, const CTextArt& sample)
{
    // Clearing first makes this a replacement. The two objects must differ, or the list would be
    // emptied before it is read. Strengths are not copied.
    target.ClearEffects();
    for (int k = 0; k < sample.m_nEffects; ++k)
        target.AddEffect(sample.m_effectCodes[k]);
}

void Frame(CDibBitmap& out, bool marked)
{
    CDC* dc = out.GetMemoryDC();
    if (!dc)
        return;
    const COLORREF c = marked ? RGB(0, 0, 255) : RGB(0, 0, 0);
    dc->Draw3dRect(0, 0, out.GetWidth(), out.GetHeight(), c, c);
    out.ReleaseMemoryDC();
}

} // namespace

std::unique_ptr<CTextBuffer> MakeTextArtSample(int kind, COLORREF colour, int pointSize)
{
    auto sample = std::make_unique<CTextBuffer>();
    sample->AddDefaultRun();
    const std::string text = LoadResString(IDS_TEXT_ART_SAMPLE);
    sample->TypePlainText(reinterpret_cast<const BYTE*>(text.data()), text.size(), false);
    sample->SetSelection(-1, sample->GetLength());
    SetTextArtSampleFormat(*sample, pointSize, colour);
    sample->m_bEditing = FALSE;
    CTextArt& art = *sample->GetTextArt();
    art.m_bEnabled = TRUE;
    art.m_bPreview = TRUE;
    art.m_nKind = kind;
    return sample;
}

void SetTextArtSampleFormat(CTextBuffer& sample, int pointSize, COLORREF colour)
{
    bool bold = false;
    const char* face = SampleFace(&bold);
    // The format applies to the selection, so the whole text is selected for the call and the
    // earlier anchor and caret are put back afterwards.
    const int anchor = sample.GetAnchor(), caret = sample.GetCaret();
    sample.SetSelection(0, sample.GetLength());
    sample.ApplyFormat(face, pointSize, colour, bold ? DWORD{STYLE_BOLD} : DWORD{0}, STYLE_BOLD);
    sample.SetSelection(anchor, caret);
}

RECT TextArtSampleBox(int kind, int width, int height)
{
    // The arcs' preview circle passes through both ends of the width: in a box much wider than
    // high its centre lies so far off that the whole arc runs below (upper arc) or above (lower
    // arc) the box and nothing of the text shows. They keep to a centred box of a width their
    // circle fits in.
    if ((kind == 6 || kind == 7) && height > 0 && width > height * 4 / 3) {
        // For a box of 200 by 90 the width is 90 * 4 / 3 = 120 and left is 40, giving 40 to 160.
        const int w = height * 4 / 3;
        const int left = (width - w) / 2;
        return RECT{left, 0, left + w, height};
    }
    return RECT{0, 0, width, height};
}

void DrawTextArtSample(CTextBuffer& sample, CDibBitmap& out, int width, int height)
{
    const CTextArt* art = sample.GetTextArt();
    const RECT box = TextArtSampleBox(art ? art->m_nKind : 0, width, height);
    const int w = box.right - box.left, h = box.bottom - box.top;
    // A preview draws at the origin of its DC, so a narrower box is drawn on its own and then
    // placed in the middle.
    CDibBitmap part;
    // Binding to out avoids a second bitmap when the box fills it, which holds for every case but
    // the narrowed arcs.
    CDibBitmap& target = w == width && h == height ? out : part;
    if (!target.Create(w, h, 24))
        return;
    target.Fill(RGB(255, 255, 255), 255);
    CDC* dc = target.GetMemoryDC();
    if (!dc)
        return;
    sample.m_nLayoutWidth = w;
    sample.m_frameSize = SIZE{w, h};
    const POINT corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    TextPaintStyle style;
    const SIZE one{1, 1};
    sample.Draw(dc, corners, h, &style, &one, &one, FALSE);
    target.ReleaseMemoryDC();
    if (&target == &out || !out.Create(width, height, 24))
        return;
    out.Fill(RGB(255, 255, 255), 255);
    if (CDC* whole = out.GetMemoryDC()) {
        part.Draw(whole, box, 255, FALSE);
        out.ReleaseMemoryDC();
    }
}

void MakeStylePreview(CDibBitmap& out, int item, int radio, bool selected)
{
    const TextArtFigure& f = kTextArtFigures[std::clamp(item, 0, TEXTART_FIGURES - 1)];
    auto sample = MakeTextArtSample(f.kind, f.colour, f.smallSize);
    CTextArt& art = *sample->GetTextArt();
    art.m_bExtrusion = radio == TEXTART_RADIO_EXTRUSION;
    art.m_bOutline = radio == TEXTART_RADIO_OUTLINE;
    // The small previews take the frame's height as their width, as a new text would.
    sample->m_nLayoutWidth = 0;
    DrawTextArtSample(*sample, out, TEXTART_PREVIEW_SIZE, TEXTART_PREVIEW_SIZE);
    Frame(out, selected);
}

void MakeGalleryPreview(CDibBitmap& out, int item, int kind, COLORREF colour, bool ticked)
{
    auto sample = MakeTextArtSample(kind, colour, 8);
    // Item 0 and items out of range show no effect. Item 7 takes entry 6, code 44.
    if (item >= 1 && item < TEXTART_GALLERY_ITEMS)
        sample->GetTextArt()->AddEffect(kTextArtEffects[item - 1].code);
    DrawTextArtSample(*sample, out, TEXTART_PREVIEW_SIZE, TEXTART_PREVIEW_SIZE);
    Frame(out, ticked);
}

// The sample is held by reference and must outlive the model.
CTextArtGalleryModel::CTextArtGalleryModel(CTextArt& sample) : m_sample(sample) { m_sample.ClearEffects(); }

// Returns whether the effect list changed, not whether the tick did: item 0 has no effect, so
// ticking it records the tick and returns false. Ticking item 3 and then item 1 gives the codes 1,
// 3, in table order.
bool CTextArtGalleryModel::SetTicked(int item, bool ticked)
{
    if (item < 0 || item >= TEXTART_GALLERY_ITEMS || m_ticked[item] == ticked)
        return false;
    m_ticked[item] = ticked;
    m_lastChanged = item;
    // Rebuilt from nothing, in the order of the items, so an unticked effect leaves the list.
    const int before = m_sample.m_nEffects;
    const auto codes = m_sample.m_effectCodes;
    m_sample.ClearEffects();
    for (int j = 1; j < TEXTART_GALLERY_ITEMS; ++j)
        if (m_ticked[j])
            m_sample.AddEffect(kTextArtEffects[j - 1].code);
    return before != m_sample.m_nEffects || codes != m_sample.m_effectCodes;
}

void CTextArtGalleryModel::SliderRange(int& lo, int& hi, int& position) const
{
    const int item = SliderItem();
    lo = hi = position = 0;
    if (item < 1 || item >= TEXTART_GALLERY_ITEMS)
        return;
    lo = kTextArtEffects[item - 1].sliderMin;
    hi = kTextArtEffects[item - 1].sliderMax;
    position = m_sample.m_strengths[item - 1];
}

bool CTextArtGalleryModel::SetStrength(int position)
{
    const int item = SliderItem();
    if (item < 1 || item >= TEXTART_GALLERY_ITEMS || m_sample.m_strengths[item - 1] == position)
        return false;
    m_sample.m_strengths[item - 1] = position;
    // The strength is kept for an unticked item too, but then false is returned because no listed
    // effect is altered.
    return m_ticked[item];
}

// Merges figure and glyph style into one kind. Sample kinds 0 and 13 both count as 0; extrusion
// then turns 0 into 11 and outline turns it into 12, while a sample of kind 5 keeps 5 with either.
// Plain glyphs with 0 disable the text art but leave the target's old kind and effect list in
// place.
BOOL CTextArt::ApplyStyleChoice(const CTextArt& sample, int radio)
{
    m_bEnabled = TRUE;
    m_bExtrusion = FALSE;
    m_bOutline = FALSE;
    int kind = sample.m_nKind == 13 ? 0 : sample.m_nKind;
    if (radio == TEXTART_RADIO_EXTRUSION) {
        if (kind == 0)
            kind = 11;
        m_bExtrusion = TRUE;
    } else if (radio == TEXTART_RADIO_OUTLINE) {
        if (kind == 0)
            kind = 12;
        m_bOutline = TRUE;
    } else if (kind == 0) {
        m_bEnabled = FALSE;
        m_nExtra = 0;
    }
    if (kind != 0) {
        m_nKind = kind;
        CopyEffects(*this, sample);
    } else {
        m_bEnabled = FALSE;
        m_nExtra = 0;
    }
    m_bReRender = TRUE;
    return TRUE;
}

// Unlike ApplyStyleChoice, this writes kind 11 or 12 into the sample, where a later
// ApplyGalleryChoice on the same sample finds it. Kind 13 stays 13 with extrusion or outline,
// because only 0 is tested there.
void ApplyStyleBeforeGallery(CTextArt& target, CTextArt& sample, int radio)
{
    target.m_bExtrusion = FALSE;
    target.m_bOutline = FALSE;
    if (radio == TEXTART_RADIO_EXTRUSION) {
        if (sample.m_nKind == 0)
            sample.m_nKind = 11;
        target.m_bExtrusion = TRUE;
    } else if (radio == TEXTART_RADIO_OUTLINE) {
        if (sample.m_nKind == 0)
            sample.m_nKind = 12;
        target.m_bOutline = TRUE;
    } else if (sample.m_nKind == 0 || sample.m_nKind == 13) {
        target.m_bEnabled = FALSE;
        target.m_nExtra = 0;
    }
}

// Here kind 13 is a usable figure and carries its effects over. Kind 0 leaves the target disabled
// with an empty list. Extrusion and outline are not touched.
void ApplyGalleryChoice(CTextArt& target, const CTextArt& sample)
{
    target.ClearEffects();
    target.m_bEnabled = TRUE;
    if (sample.m_nKind != 0) {
        target.m_nKind = sample.m_nKind;
        CopyEffects(target, sample);
    } else {
        target.m_bEnabled = FALSE;
        target.m_nExtra = 0;
    }
    target.m_bReRender = TRUE;
}
