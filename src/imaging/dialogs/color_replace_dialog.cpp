/*
 * Lets the user pick a colour in the preview and a replacement for it, and keeps both as six
 * numbers in m_values.p: source red, green and blue in 0 to 2, target in 3 to 5. Moving the mouse
 * over the preview updates m_pointer, and releasing the left button makes that colour the source.
 * Choosing a source only updates the numbers and swatches; choosing a target or resetting also
 * recomputes the preview. The swatches hold no colour of their own but read the current values
 * when painted, so changed values must be followed by a refresh.
 */
#include "imaging/dialogs/color_replace_dialog.h"

#include "imaging/dialogs/colour_chooser.h"
#include "imaging/image_buffer.h"
#include "imaging/operations/effect_dialog_values.h"

#include <wx/dcclient.h>

namespace {

constexpr int kSourceSwatch = 391, kTargetSwatch = 392, kPointerSwatch = 393;
constexpr int kChooseSource = 249, kChooseTarget = 370, kReset = 356;
constexpr unsigned IDS_GREY_REFUSED = 10045;
constexpr COLORREF kStartColour = RGB(255, 0, 0);

} // namespace

CDlgColorReplace::CDlgColorReplace(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout)
    : CEffectPreviewDialog(parent, holder, layout)
{
    // The base constructor can leave the dialog not ready; the controls and preview are then not
    // touched.
    if (!m_ready)
        return;
    // Each handler below takes its own copy of the function, since this array is gone once the
    // constructor returns, long before the last paint.
    const std::pair<int, std::function<COLORREF()>> swatches[] = {
        {kSourceSwatch, [this] { return Word(0); }},
        {kTargetSwatch, [this] { return Word(3); }},
        {kPointerSwatch, [this] { return m_pointer; }},
    };
    for (const auto& [id, colour] : swatches)
        if (wxWindow* swatch = Control(id))
            swatch->Bind(wxEVT_PAINT, [swatch, colour = colour](wxPaintEvent&) {
                wxPaintDC dc(swatch);
                const COLORREF c = colour();
                dc.SetBackground(wxBrush(wxColour(GetRValue(c), GetGValue(c), GetBValue(c))));
                dc.Clear();
            });
    Bind(wxEVT_BUTTON, &CDlgColorReplace::OnChooseSource, this, kChooseSource);
    Bind(wxEVT_BUTTON, &CDlgColorReplace::OnChooseTarget, this, kChooseTarget);
    Bind(wxEVT_BUTTON, &CDlgColorReplace::OnReset, this, kReset);
    wxWindow* preview = Control(m_layout.resultControl);
    preview->Bind(wxEVT_MOTION, &CDlgColorReplace::OnPointerMove, this);
    preview->Bind(wxEVT_LEFT_UP, &CDlgColorReplace::OnPointerUp, this);
    ShowColours();
    // The whole picture is previewed, drawn fitted into the control.
    if (!MakePreviewCopy(false)) {
        // Clearing m_ready tells the creator not to run the dialog.
        m_ready = false;
        return;
    }
    Recompute();
}

// Packs three consecutive values into a colour. The mask keeps the low byte, so a stored 300 would
// read as 44.
COLORREF CDlgColorReplace::Word(int first) const
{
    return RGB(m_values.p[first] & 0xFF, m_values.p[first + 1] & 0xFF, m_values.p[first + 2] & 0xFF);
}

void CDlgColorReplace::SetWords(int first, COLORREF c)
{
    m_values.p[first] = GetRValue(c);
    m_values.p[first + 1] = GetGValue(c);
    m_values.p[first + 2] = GetBValue(c);
}

void CDlgColorReplace::ShowColours()
{
    // Listed in the order of m_values.p: three source fields, then three target fields.
    const int edits[] = {339, 364, 365, 340, 341, 342};
    for (int i = 0; i < 6; ++i)
        ShowNumber(edits[i], m_values.p[i]);
    ShowNumber(366, GetRValue(m_pointer));
    ShowNumber(367, GetGValue(m_pointer));
    ShowNumber(368, GetBValue(m_pointer));
    for (int id : {kSourceSwatch, kTargetSwatch, kPointerSwatch})
        if (wxWindow* w = Control(id))
            w->Refresh();
}

void CDlgColorReplace::TakeSource(COLORREF colour)
{
    if (IsGrey(GetRValue(colour), GetGValue(colour), GetBValue(colour))) {
        ShowMessage(IDS_GREY_REFUSED);
        return;
    }
    SetWords(0, colour);
    // The target follows the source, so an earlier target is discarded and has to be chosen again.
    SetWords(3, colour);
    ShowColours();
}

void CDlgColorReplace::OnChooseSource(wxCommandEvent&)
{
    COLORREF colour = Word(0);
    if (ChooseColourIn(this, colour))
        TakeSource(colour);
}

void CDlgColorReplace::OnChooseTarget(wxCommandEvent&)
{
    COLORREF colour = Word(3);
    if (ChooseColourIn(this, colour))
        SetWords(3, colour);
    // Runs after a cancelled choice too, with the values unchanged. Unlike the source, the target
    // may be a grey.
    ShowColours();
    Recompute();
}

void CDlgColorReplace::OnReset(wxCommandEvent&)
{
    SetWords(0, kStartColour);
    SetWords(3, kStartColour);
    m_pointer = RGB(0, 0, 0);
    ShowColours();
    Recompute();
}

void CDlgColorReplace::OnPointerMove(wxMouseEvent& event)
{
    event.Skip();
    POINT percent{};
    // Outside the fitted picture m_pointer keeps the last colour it met. Inside, the position
    // becomes a percentage and then a pixel, so the preview's scale does not matter.
    if (!m_result || !ClickPercent(POINT{event.GetX(), event.GetY()}, m_fit, percent))
        return;
    const CDibBitmap& dib = m_result->GetBitmap();
    const POINT pixel = PixelAtPercent(percent, SIZE{dib.GetWidth(), dib.GetHeight()});
    m_pointer = dib.GetPixelColor(pixel.x, pixel.y);
    ShowNumber(366, GetRValue(m_pointer));
    ShowNumber(367, GetGValue(m_pointer));
    ShowNumber(368, GetBValue(m_pointer));
    // No background erase is needed, as the paint handler clears the whole swatch; this limits
    // flicker while the mouse moves.
    if (wxWindow* w = Control(kPointerSwatch))
        w->Refresh(false);
}

void CDlgColorReplace::OnPointerUp(wxMouseEvent& event)
{
    event.Skip();
    if (wxWindow* preview = Control(m_layout.resultControl))
        if (preview->GetClientRect().Contains(event.GetPosition()))
            TakeSource(m_pointer);
}
