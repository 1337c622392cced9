/*
 * Replaces native buttons whose caption carries an icon number with CSkinButton controls.
 * SkinChildButtons walks the parent's children, builds each replacement from the old control's
 * state, puts it into the same tab place and sizer slot, and then destroys the old one. The icon
 * loader is shared by all windows and must be installed before they are skinned, since icons are
 * fetched at that moment.
 */
#include "ui/skinned_windows.h"

#include "ui/core/skin_caption.h"
#include "ui/skin_button.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/tooltip.h>
#include <wx/toplevel.h>

namespace {

SkinIconLoader& Loader()
{
    // Being created on first use, the loader can be set even during static initialisation.
    static SkinIconLoader loader;
    return loader;
}

CSkinButton::Mode ModeOf(wxWindow* w)
{
    if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxToggleButton*>(w))
        return CSkinButton::CHECK;
    // Radio buttons, and the default push button, only take the focus when clicked.
    if (dynamic_cast<wxRadioButton*>(w))
        return CSkinButton::ACTION;
    // The default button is known to its top level window, not to itself.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w));
    return top && top->GetDefaultItem() == w ? CSkinButton::ACTION : CSkinButton::PUSH;
}

bool IsButton(wxWindow* w)
{
    // wxAnyButton covers push, bitmap and toggle buttons; check boxes and radio buttons do not
    // derive from it.
    return dynamic_cast<wxAnyButton*>(w) || dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w);
}

} // namespace

void SetSkinIconLoader(SkinIconLoader loader) { Loader() = std::move(loader); }

int SkinChildButtons(wxWindow* parent)
{
    int made = 0;
    // The list changes while buttons are replaced: walk a copy.
    const wxWindowList children = parent->GetChildren();
    for (wxWindow* child : children) {
        // The limit counts buttons made, so unmarked children do not use it up.
        if (made >= kMaxSkinButtons)
            break;
        int n = 0;
        std::string caption;
        if (!IsButton(child) || !ParseSkinCaption(child->GetLabel().utf8_string(), n, caption))
            continue;
        auto* button = new CSkinButton(parent, child->GetId(), wxString::FromUTF8(caption), child->GetPosition(),
                                       child->GetSize(), ModeOf(child));
        if (const SkinIconLoader& load = Loader()) {
            // The number in the caption names the out icon and the next one the in icon:
            // "#100#Save" uses 100 at rest and 101 while pointed at.
            const wxBitmap in = load(n + 1);
            button->SetIcons(in, load(n));
        }
        const long style = child->GetWindowStyle();
        button->SetAlign(SkinButtonAlignment(style & wxBU_LEFT, style & wxBU_TOP, style & wxBU_BOTTOM));
        if (auto* check = dynamic_cast<wxCheckBox*>(child))
            button->SetCheck(check->GetValue(), false);
        if (child->GetToolTip())
            button->SetToolTip(child->GetToolTip()->GetTip());
        button->Enable(child->IsEnabled());
        // The tab order and the sizer both use the old button as their reference, so these steps
        // must come before it is destroyed.
        button->MoveAfterInTabOrder(child);
        if (wxSizer* sizer = child->GetContainingSizer())
            sizer->Replace(child, button);
        // The parent destroys what it owns once: the native button goes now, the picture
        // button with the parent.
        child->Destroy();
        ++made;
    }
    // The sizers place the new buttons again, once for the whole batch.
    if (made)
        parent->Layout();
    return made;
}
