/*
 * Lets the user set an angle with a slider and shows it on a turning figure. Every slider change
 * is written to m_nAngle at once and the preview is repainted from it. Because the angle changes
 * while the dialog is open, Cancel does not bring the old one back; a caller that needs it must
 * keep it or ignore m_nAngle unless the result is wxID_OK.
 */
#include "view/rotation_dialog.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/edit_ids.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>

#include <cmath>

namespace {

wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

} // namespace

CDlgRotation::CDlgRotation(wxWindow* parent)
    : wxDialog(parent, IDD_ROTATION, Text(IDS_ROTATION_TITLE), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, wxString::Format("%d", IDD_ROTATION))
{
    m_preview = new wxPanel(this, IDC_ROTATION_PREVIEW, wxDefaultPosition, wxSize(160, 160));
    // The panel erases nothing by itself, so OnPaintPreview clears it to white in the same pass,
    // which avoids flicker.
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, &CDlgRotation::OnPaintPreview, this);
    m_slider = new wxSlider(this, IDC_ROTATION_SLIDER, 0, 0, 360, wxDefaultPosition, wxSize(260, -1),
                            wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS);
    m_slider->SetTickFreq(30);
    m_slider->Bind(wxEVT_SLIDER, &CDlgRotation::OnSlider, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_preview, 0, wxALIGN_CENTER | wxALL, 8);
    sizer->Add(m_slider, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
}

int CDlgRotation::ShowModal()
{
    // The clamp applies to the slider position: an angle of 400 puts it at 360, while m_nAngle
    // keeps its value until the slider moves.
    m_slider->SetValue(std::clamp(m_nAngle, 0, 360));
    m_preview->Refresh(false);
    return wxDialog::ShowModal();
}

void CDlgRotation::OnSlider(wxCommandEvent&)
{
    m_nAngle = m_slider->GetValue();
    m_preview->Refresh(false);
}

void CDlgRotation::OnPaintPreview(wxPaintEvent&)
{
    wxPaintDC dc(m_preview);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize size = m_preview->GetClientSize();
    const int cx = size.x / 2, cy = size.y / 2;
    // Turned by 180 degrees less the angle about the centre: at 0 the V points up, and a
    // growing angle turns it counter-clockwise, as the object turns.
    const double b = (180 - m_nAngle) * 0.017453292519943295;
    const double c = std::cos(b), s = std::sin(b);
    // Rotates a point about the centre, with y growing downwards. At angle 0 the cosine is -1 and
    // the sine about 0, so the offset (0, 50) becomes (0, -50), straight up; at 90 they are 0 and
    // 1, and it becomes (-50, 0), to the left.
    const auto turned = [&](int x, int y) {
        const double dx = x - cx, dy = y - cy;
        return wxPoint(static_cast<int>(cx + c * dx - s * dy), static_cast<int>(cy + s * dx + c * dy));
    };
    // The corners of a square of side 100 and the middle of its lower edge, before turning. A
    // corner is about 71 pixels from the centre, so the figure fits the 160-pixel panel at any
    // angle.
    const wxPoint p0 = turned(cx - 50, cy - 50), p1 = turned(cx + 50, cy - 50), p2 = turned(cx - 50, cy + 50),
                  p3 = turned(cx + 50, cy + 50), p4 = turned(cx, cy + 50);
    // One unbroken stroke of seven lines: the square's outline and the two slanting lines that
    // meet at p4 to form the V, with no line drawn twice.
    const wxPoint path[] = {p0, p2, p4, p0, p1, p4, p3, p1};
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLines(static_cast<int>(std::size(path)), path);
}
