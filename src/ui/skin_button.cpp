/*
 * Draws and runs a button made of an icon and a caption, entirely in its own handlers. Mouse, key
 * and focus events change the hover, pressed and ticked states and ask for a repaint; OnPaint
 * picks frame, icon and text colour from those states. A release inside the button and the space
 * or Enter key both end in Click, which sends wxEVT_BUTTON. SetIcons derives the grey icon once,
 * so that painting a disabled button needs no conversion.
 */
#include "ui/skin_button.h"

#include "ui/core/skin_caption.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/renderer.h>
#include <wx/settings.h>

// SetIcons recognises this bitmap by its address, so its content does not matter and a copy of it
// would count as an ordinary picture.
const wxBitmap CSkinButton::kGreyOut(1, 1);

wxBitmap GreyCopy(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return wxBitmap();
    wxImage image = bitmap.ConvertToImage();
    unsigned char* p = image.GetData();
    // Image data is packed as three bytes a pixel, with any alpha held apart: a 4 by 2 picture
    // takes 8 rounds over 24 bytes.
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i, p += 3)
        p[0] = p[1] = p[2] = static_cast<unsigned char>(SkinGreyLevel(p[0], p[1], p[2]));
    return wxBitmap(image);
}

// wxWANTS_CHARS lets the Enter key reach OnKey instead of being taken by the dialog's own key
// handling.
CSkinButton::CSkinButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, Mode mode)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS), m_mode(mode)
{
    SetLabel(caption);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSkinButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CSkinButton::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &CSkinButton::OnMouse, this);
    Bind(wxEVT_MOTION, &CSkinButton::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &CSkinButton::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &CSkinButton::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CSkinButton::OnMouse, this);
    // After a lost capture the release may never arrive here, so the press is dropped without a
    // click.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = false;
        Refresh();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        SetHover(false);
        e.Skip();
    });
    Bind(wxEVT_KEY_DOWN, &CSkinButton::OnKey, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent&) { Refresh(); });
}

int CSkinButton::SetIcons(const wxBitmap& in, const wxBitmap& out)
{
    // The old icons go before the check, so an unusable in icon leaves the caption alone on the
    // button.
    m_in = m_out = m_grey = wxBitmap();
    if (!in.IsOk()) {
        Refresh();
        return 1;
    }
    m_in = in;
    m_grey = GreyCopy(in);
    if (&out == &kGreyOut)
        m_out = m_grey;
    else if (out.IsOk())
        m_out = out;
    // The best size depends on the in icon, so the cached one is out of date.
    InvalidateBestSize();
    Refresh();
    return 0;
}

int CSkinButton::SetAlign(int alignment, bool repaint)
{
    // Negative values are refused like those above 3, and the old alignment stays.
    if (alignment < 0 || alignment > 3)
        return 4;
    m_alignment = alignment;
    if (repaint)
        Refresh();
    return 0;
}

void CSkinButton::SetCheck(bool checked, bool repaint)
{
    // An unchanged tick returns early and saves a repaint. In ACTION mode the tick is kept and
    // sent with clicks, but it does not affect the pressed look.
    if (m_mode == PUSH || m_ticked == checked)
        return;
    m_ticked = checked;
    if (repaint)
        Refresh();
}

bool CSkinButton::Enable(bool enable)
{
    // OnMouse sets no hover on a disabled button, so one left from before is cleared here.
    if (!enable)
        SetHover(false);
    const bool changed = wxControl::Enable(enable);
    Refresh();
    return changed;
}

void CSkinButton::SetHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    Refresh();
}

wxSize CSkinButton::DoGetBestSize() const
{
    wxClientDC dc(const_cast<CSkinButton*>(this));
    dc.SetFont(GetFont());
    const wxSize text = GetLabel().empty() ? wxSize(0, 0) : dc.GetMultiLineTextExtent(GetLabel());
    const wxSize icon = m_in.IsOk() ? m_in.GetSize() : wxSize(0, 0);
    // With margins of 3 the gap is 10. An icon of 16 by 16 and a text of 40 by 13 then need 50 by
    // 42 with the icon above, or 69 by 26 with it beside.
    const int gap = m_margins.x * 2 + 4;
    if (m_alignment == 1)
        return wxSize(std::max(icon.x, text.x) + gap, icon.y + text.y + m_margins.y * 3 + 4);
    return wxSize(icon.x + text.x + gap + m_margins.x, std::max(icon.y, text.y) + m_margins.y * 2 + 4);
}

void CSkinButton::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW || type == wxEVT_MOTION) {
        // While the mouse is captured, motion also arrives from outside the button, hence the test
        // of the position.
        if (m_flat && IsEnabled())
            SetHover(GetClientRect().Contains(event.GetPosition()));
    } else if (type == wxEVT_LEAVE_WINDOW) {
        SetHover(false);
    } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        // A double click is a second press, so that fast clicks all count.
        if (!IsEnabled())
            return;
        SetFocus();
        m_pressed = true;
        // Capture brings the release here even when the pointer has left the button. The test
        // avoids capturing twice.
        if (!HasCapture())
            CaptureMouse();
        Refresh();
    } else if (type == wxEVT_LEFT_UP) {
        // The press is cleared before Click, so a handler that opens a dialog does not leave the
        // button drawn pressed. Releasing outside the button cancels the click.
        const bool was = m_pressed;
        m_pressed = false;
        if (HasCapture())
            ReleaseMouse();
        Refresh();
        if (was && GetClientRect().Contains(event.GetPosition()))
            Click();
    }
}

void CSkinButton::OnKey(wxKeyEvent& event)
{
    // Other keys are skipped so that Tab and the rest keep their usual effect.
    if (event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        Click();
    else
        event.Skip();
}

void CSkinButton::Click()
{
    // The tick turns before the event is sent, so the handler finds the new state in the event's
    // integer. The other modes leave it to the owner.
    if (m_mode == CHECK) {
        m_ticked = !m_ticked;
        Refresh();
    }
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    click.SetInt(m_ticked);
    ProcessWindowEvent(click);
}

void CSkinButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect rect = GetClientRect();
    const bool pressed = IsPressedLook();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // Flat: a raised frame only while pointed at, nothing while pressed.
    if (m_flat && !pressed && m_hover && m_hoverFrame) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
        dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
        dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
        // The end point is not drawn, so the line aims one pixel past the left edge to cover the
        // corner.
        dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft() - 1, rect.GetBottom());
    } else if (pressed) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    }
    // An unticked CHECK button shows its out icon even while pointed at; the in icon marks it as
    // ticked or held down. A missing out icon falls back to the in icon.
    const wxBitmap* icon = nullptr;
    if (!IsEnabled())
        icon = &m_grey;
    else if ((m_hover || pressed) && !(m_mode == CHECK && !pressed))
        icon = &m_in;
    else
        icon = m_out.IsOk() ? &m_out : &m_in;
    // A CHECK button can stay pressed for long, so its content is not shifted.
    const wxPoint shift = pressed && m_mode != CHECK ? wxPoint(m_pressOffset.x, m_pressOffset.y) : wxPoint(0, 0);
    wxRect text = rect.Deflate(m_margins.x, m_margins.y);
    if (icon->IsOk()) {
        const wxSize size = icon->GetSize();
        wxPoint at;
        // Sets the icon's place and cuts the text area to what remains. In the default case, a
        // button of 69 by 26 with a 16 pixel icon and margins of 3 puts the icon at 3, 5 and the
        // text at 22 with a width of 43.
        switch (m_alignment) {
        case 1:
            at = GetLabel().empty() ? wxPoint((rect.width - size.x) / 2, (rect.height - size.y) / 2)
                                    : wxPoint((rect.width - size.x) / 2, m_margins.y);
            if (!GetLabel().empty()) {
                text.y = at.y + size.y + m_margins.y;
                text.height = rect.GetBottom() - text.y - m_margins.y;
            }
            break;
        case 2:
            at = wxPoint(rect.GetRight() - m_margins.x - size.x, (rect.height - size.y) / 2);
            text.width = at.x - text.x - m_margins.x;
            break;
        // The icon starts at the corner and the text area is not reduced, so the caption is drawn
        // over the picture.
        case 3: at = wxPoint(0, 0); break;
        default:
            at = wxPoint(m_margins.x, (rect.height - size.y) / 2);
            text.x = at.x + size.x + m_margins.x;
            text.width = rect.GetRight() - text.x - m_margins.x;
            break;
        }
        dc.DrawBitmap(*icon, at + shift, true);
    }
    if (!GetLabel().empty()) {
        dc.SetFont(GetFont());
        text.Offset(shift);
        // The light copy one pixel down and right goes first; the shadow coloured text on top of
        // it makes the caption look engraved.
        if (!IsEnabled()) {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
            wxRect relief(text);
            relief.Offset(1, 1);
            dc.DrawLabel(GetLabel(), relief, wxALIGN_CENTER);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        } else {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        }
        dc.DrawLabel(GetLabel(), text, wxALIGN_CENTER);
    }
}
