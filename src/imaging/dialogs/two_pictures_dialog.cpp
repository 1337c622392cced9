/*
 * Previews an operation that takes two picture files beside the current picture. Each picture
 * lives in a Slot with its fit and bitmap, which Fit prepares and the paint handlers draw. Choose
 * loads a file into a slot and calls Recompute, which makes a result once both slots are filled.
 * This dialog doesn't call MakePreviewCopy but works from m_current.
 */
#include "imaging/dialogs/two_pictures_dialog.h"

#include "imaging/image_buffer.h"
#include "imaging/operations/effect_dialog_values.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

namespace {

constexpr int kCurrentControl = 381, kFirstControl = 382, kSecondControl = 239;
constexpr int kFirstButton = 251, kSecondButton = 250;

} // namespace

CDlgTwoPictures::CDlgTwoPictures(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout,
                                 PictureFileChooser chooser)
    : CEffectPreviewDialog(parent, holder, layout), m_chooser(std::move(chooser)), m_current{kCurrentControl, {}, {}, {}},
      m_slots{Slot{kFirstControl, {}, {}, {}}, Slot{kSecondControl, {}, {}, {}}}
{
    if (!m_ready)
        return;
    for (Slot* slot : {&m_current, &m_slots[0], &m_slots[1]})
        if (wxWindow* w = Control(slot->control)) {
            w->SetBackgroundStyle(wxBG_STYLE_PAINT);
            // The handler keeps a pointer to the slot, so the slots have to stay where they are as
            // members for the dialog's lifetime.
            w->Bind(wxEVT_PAINT, [w, slot](wxPaintEvent&) {
                wxAutoBufferedPaintDC dc(w);
                dc.SetBackground(wxBrush(w->GetBackgroundColour()));
                dc.Clear();
                if (slot->bitmap.IsOk())
                    dc.DrawBitmap(slot->bitmap, slot->fit.offset.x, slot->fit.offset.y, false);
            });
        }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(0); }, kFirstButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(1); }, kSecondButton);
    m_current.picture = m_holder.CopyForPreview(FALSE);
    m_ready = Fit(m_current);
}

// Resizes the slot's picture itself to the fitted size, so the bitmap is then drawn unscaled and
// the original size is lost. False without a control, a picture or a valid fit.
bool CDlgTwoPictures::Fit(Slot& slot)
{
    wxWindow* control = Control(slot.control);
    if (!control || !slot.picture)
        return false;
    const wxSize client = control->GetClientSize();
    SIZE size{};
    slot.picture->GetSize(size);
    slot.fit = FitPictureToControl(SIZE{client.x, client.y}, size);
    if (!slot.fit.valid)
        return false;
    if (slot.fit.size.cx != size.cx || slot.fit.size.cy != size.cy)
        slot.picture->SetPictureSize(slot.fit.size.cx, slot.fit.size.cy, TRUE);
    slot.bitmap = RenderHolder(*slot.picture, SIZE{});
    control->Refresh(false);
    return true;
}

void CDlgTwoPictures::Choose(std::size_t index)
{
    std::string path;
    // A cancelled choice returns before anything is cleared and keeps the earlier picture.
    if (!m_chooser || !m_chooser(path))
        return;
    Slot& slot = m_slots[index];
    // Emptied before loading, so a file that can't be read or fitted leaves the slot empty rather
    // than showing the previous picture. The path is set only after both steps succeed.
    slot.picture.reset();
    slot.bitmap = wxBitmap();
    // An empty slot hands over no path, even when an earlier choice had one.
    m_paths[index].clear();
    auto picture = std::make_unique<CImageBuffer>();
    if (picture->LoadFromFile(path)) {
        slot.picture = std::move(picture);
        if (Fit(slot))
            m_paths[index] = path;
        else
            slot.picture.reset();
    }
    Recompute();
    if (wxWindow* w = Control(slot.control))
        w->Refresh(false);
}

void CDlgTwoPictures::Recompute()
{
    if (m_slots[0].picture && m_slots[1].picture) {
        wxBusyCursor wait;
        m_result = m_current.picture->CopyForPreview(FALSE);
        // Declared outside the call because the operation gets a pointer into this text, which
        // must live until ApplyOperation returns.
        std::string text;
        const ImageOpParams words = MixTwoFilesWords(m_paths[0], m_paths[1], text);
        m_result->ApplyOperation(m_layout.op, FALSE, &words, 4, text.c_str());
        // The result is lent to a temporary slot so that Fit can size it for the result control,
        // then taken back along with its fit, which RefreshResult and the paint handler use.
        Slot fitted{m_layout.resultControl, std::move(m_result), {}, {}};
        Fit(fitted);
        m_result = std::move(fitted.picture);
        m_fit = fitted.fit;
    }
    RefreshResult();
}
