// The picture button that takes the place of a marked button of a dialog, form or bar: an
// icon beside or above its caption, another icon while pointed at or pressed, a grey copy
// while disabled, a raised frame only while pointed at, and a check mode that stays pressed
// while ticked. A click reaches the parent as the button's wxEVT_BUTTON with its id.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

class CSkinButton : public wxControl {
public:
    enum Mode { PUSH, CHECK, ACTION };

    CSkinButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                Mode mode = PUSH);

    // in: shown while pointed at or pressed; out: while the pointer is away (no bitmap: the in
    // icon; kGreyOut: a grey copy of it). 0, or 1 when the in icon cannot be used (all icons
    // are then released).
    static const wxBitmap kGreyOut;
    int SetIcons(const wxBitmap& in, const wxBitmap& out);
    // 4 and nothing changed for an alignment above 3, else 0.
    int SetAlign(int alignment, bool repaint = true);
    int GetAlign() const { return m_alignment; }
    // Check and action modes only.
    void SetCheck(bool checked, bool repaint = true);
    bool GetCheck() const { return m_ticked; }
    Mode GetMode() const { return m_mode; }
    bool IsHovered() const { return m_hover; }
    // Whether the button is drawn pressed now.
    bool IsPressedLook() const { return m_pressed || (m_mode == CHECK && m_ticked); }

    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return IsEnabled(); }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent&);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void Click();
    void SetHover(bool hover);

    Mode m_mode;
    bool m_flat = true;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_ticked = false;
    bool m_hoverFrame = true;
    int m_alignment = 0;
    wxSize m_margins{3, 3};
    wxSize m_pressOffset{1, 1};
    wxBitmap m_in, m_out, m_grey;
};

// The grey copy of a picture: each colour pixel becomes its grey level, the mask kept.
wxBitmap GreyCopy(const wxBitmap& bitmap);
