// The windows whose marked buttons become picture buttons: SkinChildButtons does the work, and
// the three bases (dialogs, form views, bars) run it when their controls exist. The parent
// owns each picture button, as it owned the button it replaces.
#pragma once

#include <functional>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/panel.h>

// The pictures of the resource library by icon id; the application installs it (none: the
// buttons show their captions only).
using SkinIconLoader = std::function<wxBitmap(int id)>;
void SetSkinIconLoader(SkinIconLoader loader);

// Each marked button among parent's children ("#n#caption"), in their order and at most 20,
// gives way to a picture button with its id, place, size, tab place and tool tip; returns
// how many were made.
int SkinChildButtons(wxWindow* parent);

class CSkinDialog : public wxDialog {
public:
    CSkinDialog() { Bind(wxEVT_INIT_DIALOG, &CSkinDialog::OnInitSkin, this); }
    int SkinnedButtonCount() const { return m_nButtons; }

private:
    void OnInitSkin(wxInitDialogEvent& event)
    {
        event.Skip();
        // The toolkit may run the initialisation again when the dialog is shown; the marked
        // buttons are gone by then.
        m_nButtons += SkinChildButtons(this);
    }
    int m_nButtons = 0;
};

// A form view's or a bar's panel: its creator calls InitialUpdate once its controls exist.
class CCustFormView : public wxPanel {
public:
    using wxPanel::wxPanel;
    void InitialUpdate() { m_nButtons = SkinChildButtons(this); }
    int SkinnedButtonCount() const { return m_nButtons; }

private:
    int m_nButtons = 0;
};

class CCustomDialogBar : public CCustFormView {
public:
    using CCustFormView::CCustFormView;
};
