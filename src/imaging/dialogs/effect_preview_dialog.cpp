/*
 * Shows an effect's outcome on a working copy of the picture and hands the chosen values back on
 * OK. The constructor loads the layout and hooks up painting; a derived dialog then calls
 * MakePreviewCopy, which sets m_preview and m_fit, and Recompute, which applies the operation to a
 * new copy of m_preview. RefreshResult turns that copy into the bitmap the paint handler draws.
 * Derived classes alter m_values and call Recompute again. On OK, TakeValues builds the final
 * words for the full picture size, and Run passes them to its caller.
 */
#include "imaging/dialogs/effect_preview_dialog.h"

#include "imaging/image_buffer.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/imaging_ids.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

wxString EffectText(unsigned stringId) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(stringId))); }

// Draws the holder at its own size first, then scales and last cuts, so visible counts in pixels
// of the scaled picture. An own size above 67,108,864 pixels, more than 8192 by 8192, gives an
// invalid bitmap; the product is taken in long long because it could overflow an int. Callers test
// the result with IsOk before drawing.
wxBitmap RenderHolder(CImageBuffer& holder, SIZE size, SIZE visible)
{
    SIZE own{};
    holder.GetSize(own);
    if (size.cx == 0 && size.cy == 0)
        size = own;
    if (own.cx <= 0 || own.cy <= 0 || size.cx <= 0 || size.cy <= 0)
        return wxBitmap();
    // A resize can make the result far larger than the control shows: only what shows is drawn.
    if (static_cast<long long>(own.cx) * own.cy > 64LL * 1024 * 1024)
        return wxBitmap();
    CDibBitmap canvas;
    if (!canvas.Create(own.cx, own.cy, 24))
        return wxBitmap();
    canvas.Fill(RGB(255, 255, 255), 255);
    holder.DrawPreview(canvas.GetMemoryDC(), RECT{0, 0, own.cx, own.cy});
    canvas.ReleaseMemoryDC();
    CRgbaImage pixels;
    if (!canvas.ToRgbaImage(pixels))
        return wxBitmap();
    // The image is created uncleared because the loop below writes each of its pixels, row by row,
    // in the packed red, green, blue order that wxImage keeps.
    wxImage image(own.cx, own.cy, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < own.cy; ++y)
        for (int x = 0; x < own.cx; ++x) {
            const RgbaPixel& p = *pixels.PixelAt(x, y);
            *rgb++ = p.r;
            *rgb++ = p.g;
            *rgb++ = p.b;
        }
    if (own.cx != size.cx || own.cy != size.cy)
        image.Rescale(size.cx, size.cy, wxIMAGE_QUALITY_HIGH);
    // A zero or negative side in visible turns the cut off. With size 300 by 200 and visible 250
    // by 250 the result is 250 by 200.
    if (visible.cx > 0 && visible.cy > 0 && (size.cx > visible.cx || size.cy > visible.cy))
        image = image.GetSubImage(wxRect(0, 0, std::min(size.cx, visible.cx), std::min(size.cy, visible.cy)));
    return wxBitmap(image);
}

// Leaves m_ready false when the layout can't be loaded or has no result control; derived
// constructors test it before they touch a control.
CEffectPreviewDialog::CEffectPreviewDialog(wxWindow* parent, CImageBuffer& holder, const EffectDialogLayout& layout)
    : m_holder(holder), m_layout(layout), m_values(layout.start)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, wxString::Format("%d", layout.templateId)))
        return;
    SetTitle(EffectText(IDS_IMAGE_OP_NAME_BASE + layout.op));
    CentreOnParent();
    // A control number of 0 means the layout has no such preview, and it is skipped.
    for (int id : {layout.resultControl, layout.beforeControl}) {
        if (wxWindow* w = id ? Control(id) : nullptr) {
            // wxAutoBufferedPaintDC in the paint handler requires this background style.
            w->SetBackgroundStyle(wxBG_STYLE_PAINT);
            const bool before = id == layout.beforeControl;
            w->Bind(wxEVT_PAINT, [this, before](wxPaintEvent& e) { OnPaintPreview(e, before); });
        }
    }
    // OnOk doesn't skip the event, so the default closing of wxDialog doesn't run and a refusal by
    // TakeValues can keep the dialog open.
    Bind(wxEVT_BUTTON, &CEffectPreviewDialog::OnOk, this, wxID_OK);
    m_ready = Control(layout.resultControl) != nullptr;
}

// Defined here, where CImageBuffer is a complete type: the header only declares it, and the
// unique_ptr members need the full type to delete their copies.
CEffectPreviewDialog::~CEffectPreviewDialog() = default;

wxWindow* CEffectPreviewDialog::Control(int id) const { return FindWindow(id); }

SIZE CEffectPreviewDialog::PictureSize() const
{
    SIZE size{};
    m_holder.GetSize(size);
    return size;
}

bool CEffectPreviewDialog::MakePreviewCopy(bool reduce)
{
    wxWindow* control = Control(m_layout.resultControl);
    if (!control)
        return false;
    const wxSize client = control->GetClientSize();
    m_preview = m_holder.CopyForPreview(m_layout.crop ? TRUE : FALSE);
    SIZE size{};
    m_preview->GetSize(size);
    // The fit is computed from the copy's size, not the holder's, since a cropped copy may differ
    // from the whole picture.
    m_fit = FitPreview(SIZE{client.x, client.y}, size);
    if (!m_fit.valid)
        return false;
    if (reduce) {
        m_preview->SetPictureSize(m_fit.size.cx, m_fit.size.cy, TRUE);
        // The operation must touch the same part of the reduced picture.
        if (m_preview->HasSelection()) {
            // Selection and render size are still in the coordinates of the unreduced copy here,
            // so both take the same scale as the picture did.
            m_preview->SetImageSelection(ScaleRect(m_preview->GetImageSelection(), m_fit.scale));
            const SIZE render = ScaleSize(m_preview->GetRenderSize(), m_fit.scale);
            m_preview->SetRenderSize(render.cx, render.cy);
        }
    }
    m_reduced = reduce;
    m_beforeBitmap = RenderHolder(*m_preview, m_fit.size);
    return true;
}

// Words for the preview, made with the fit's scale and the copy's size, whereas TakeValues works
// from the size of the picture being edited.
ImageOpParams CEffectPreviewDialog::PreviewBlock() const
{
    SIZE size{};
    if (m_preview)
        m_preview->GetSize(size);
    return PreviewWords(m_layout, m_values, m_fit.scale, size);
}

void CEffectPreviewDialog::Recompute()
{
    if (!m_preview)
        return;
    // Held by pointer so that the wait cursor is optional, yet lasts until the end of the function
    // when it is wanted.
    std::unique_ptr<wxBusyCursor> wait;
    if (m_waitCursor)
        wait = std::make_unique<wxBusyCursor>();
    // The old result is freed before the new copy is made, so the two don't take up memory
    // together. Starting from m_preview each time keeps effects from piling up: a value of 10
    // followed by 20 shows 20, not 30.
    m_result.reset();
    m_result = m_preview->CopyForPreview(FALSE);
    const ImageOpParams block = PreviewBlock();
    // A failed operation leaves the copy as it was made, which is then shown unchanged.
    m_result->ApplyOperation(m_layout.op, FALSE, &block, 0, nullptr);
    ++m_recomputed;
    RefreshResult();
}

// The bitmap starts at the fit's offset, so only the client size less that offset can show: a
// client 200 wide with an offset of 20 leaves 180 pixels.
void CEffectPreviewDialog::RefreshResult()
{
    wxWindow* control = Control(m_layout.resultControl);
    const wxSize client = control ? control->GetClientSize() : wxSize();
    // A reduced copy is drawn at its own size (an operation may change it); the whole picture
    // is drawn fitted.
    m_resultBitmap = m_result ? RenderHolder(*m_result, m_reduced ? SIZE{} : m_fit.size,
                                             SIZE{client.x - m_fit.offset.x, client.y - m_fit.offset.y})
                              : wxBitmap();
    if (control)
        control->Refresh(false);
}

// Serves both preview controls. Clearing the whole control first covers the margins around the
// bitmap, which is why Refresh is called without erasing.
void CEffectPreviewDialog::OnPaintPreview(wxPaintEvent& event, bool before)
{
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!control)
        return;
    wxAutoBufferedPaintDC dc(control);
    dc.SetBackground(wxBrush(control->GetBackgroundColour()));
    dc.Clear();
    const wxBitmap& bitmap = before ? m_beforeBitmap : m_resultBitmap;
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, m_fit.offset.x, m_fit.offset.y, false);
    if (!before)
        DrawOverlay(dc);
}

bool CEffectPreviewDialog::TakeValues(ImageOpParams& block)
{
    block = ResultWords(m_layout, m_values, PictureSize());
    return true;
}

void CEffectPreviewDialog::OnOk(wxCommandEvent&)
{
    // A local block keeps m_taken unchanged when TakeValues refuses after filling in part of it.
    ImageOpParams block{};
    if (!TakeValues(block))
        return;
    m_taken = block;
    m_accepted = true;
    EndModal(wxID_OK);
}

bool CEffectPreviewDialog::Run(ImageOpParams& block)
{
    if (!m_ready)
        return false;
    m_accepted = false;
    // The command that opened the dialog runs under the wait cursor; the user picks the values
    // with the normal one, and the command's wait goes on after the dialog.
    int busy = 0;
    // Busy cursors nest, so each level is ended and counted, and the same number is begun again
    // once the dialog has closed, whatever the answer was.
    for (; wxIsBusy(); ++busy)
        wxEndBusyCursor();
    const int answer = ShowModal();
    for (; busy > 0; --busy)
        wxBeginBusyCursor();
    if (answer != wxID_OK || !m_accepted)
        return false;
    block = m_taken;
    return true;
}

void CEffectPreviewDialog::ShowNumber(int id, int value)
{
    // ChangeValue, unlike SetValue, sends no text event, so filling a field doesn't look like
    // typing.
    if (auto* edit = Ctrl<wxTextCtrl>(id))
        edit->ChangeValue(wxString::Format("%d", value));
}

// Blanks around the number are ignored, so " 42 " gives 42; an empty text or one such as "12a"
// gives 0, as a failed conversion resets the value.
int CEffectPreviewDialog::ReadNumber(int id) const
{
    long value = 0;
    if (auto* edit = Ctrl<wxTextCtrl>(id))
        if (!edit->GetValue().Trim().Trim(false).ToLong(&value))
            value = 0;
    return static_cast<int>(value);
}

void CEffectPreviewDialog::ShowMessage(unsigned stringId) { AfxMessageBox(stringId, MB_OK | MB_ICONSTOP); }
