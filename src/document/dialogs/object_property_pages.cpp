/*
 * Implements the pages of the property sheet over values owned by the caller, to which the pages
 * hold references. Create loads a panel from the resources and then calls Load, which fills the
 * controls and binds the handlers that keep related controls in step. Some choices, such as
 * colours and fill type, reach the values at once, while typed fields, sliders and check boxes
 * wait for Save. The caller therefore has to hand in values it can discard on cancel. A control
 * that a layout lacks is skipped.
 */
#include "document/dialogs/object_property_pages.h"

#include "document/colour_dialog.h"
#include "document/dialogs/frame_shape_icons.h"
#include "document/dialogs/icon_grid.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/object_sheet_ids.h"
#include "ui/decimal_ddx.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Resource strings are Windows-1252 and are recoded to UTF-8 before wxWidgets reads them.
wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// The layouts name their controls by the decimal resource id, so 12 is looked up as "12". The
// result is null when the panel or control is missing or the control has another type, and callers
// have to check for that.
template <class T>
T* Control(wxWindow* panel, int id)
{
    return panel ? dynamic_cast<T*>(panel->FindWindow(wxXmlResource::GetXRCID(wxString::Format("%d", id)))) : nullptr;
}

// A colour button shows its colour as a swatch beside its caption.
void ShowColour(wxButton* button, COLORREF colour)
{
    if (!button)
        return;
    wxBitmap swatch(16, 12);
    {
        wxMemoryDC dc(swatch);
        dc.SetBackground(wxBrush(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour))));
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, 16, 12);
    }
    button->SetBitmap(swatch);
}

// The button runs the colour dialog on colour and keeps what the user chose with OK.
void BindColourButton(wxWindow* panel, int id, COLORREF& colour)
{
    auto* button = Control<wxButton>(panel, id);
    if (!button)
        return;
    ShowColour(button, colour);
    // The handler keeps a reference to the colour, which must therefore outlive the button. The
    // choice is stored at once, without waiting for Save.
    button->Bind(wxEVT_BUTTON, [button, &colour](wxCommandEvent&) {
        if (ChooseColour(&colour))
            ShowColour(button, colour);
    });
}

// A whole number of an edit field in 0..maximum; false with the field's message otherwise.
bool SaveUnsigned(wxTextCtrl* field, int maximum, int& value)
{
    // A layout without the field is no error; the value stays as it was.
    if (!field)
        return true;
    long n = 0;
    // Spaces at both ends are ignored, but empty text or trailing letters fail the conversion.
    // With a maximum of 100, " 42 " is taken, while "42x" and "101" are refused.
    if (!field->GetValue().Trim().Trim(false).ToLong(&n) || n < 0 || n > maximum) {
        char text[160];
        // The resource string is the format and has to take two ints, the lower and the upper
        // bound; a text longer than the buffer is cut.
        std::snprintf(text, sizeof text, LoadResString(IDS_ENTER_INTEGER_BETWEEN).c_str(), 0, maximum);
        AfxMessageBox(text);
        // Once the message is closed the user is back in the field with its text selected, ready
        // to be typed over.
        field->SetFocus();
        field->SelectAll();
        return false;
    }
    value = static_cast<int>(n);
    return true;
}

// An edit field with its spin button, 0 to 100; the spin moves the value shown.
void BindSpinBuddy(wxTextCtrl* field, wxSpinButton* spin, int value, const std::function<int(int)>& shown)
{
    if (!field || !spin)
        return;
    spin->SetRange(0, 100);
    spin->SetValue(std::clamp(value, 0, 100));
    // The function is captured by value, because the reference passed in may be to a temporary
    // that ends with this call.
    spin->Bind(wxEVT_SPIN, [field, shown](wxSpinEvent& e) {
        const int v = shown(e.GetPosition());
        // ChangeValue sends no wxEVT_TEXT, so the spin's own change does not come back through the
        // handler below.
        field->ChangeValue(wxString::Format("%d", v));
    });
    field->Bind(wxEVT_TEXT, [field, spin](wxCommandEvent& e) {
        e.Skip();
        long n = 0;
        // Text that is not yet a number leaves the spin where it is. Typing 150 puts the spin at
        // 100 but does not change the field; refusing the number is left to Save.
        if (field->GetValue().ToLong(&n))
            spin->SetValue(std::clamp<int>(static_cast<int>(n), 0, 100));
    });
}

// --- fill and frame ----------------------------------------------------------------------------

class CFillPage : public CObjectPropertyPage {
public:
    // The reference is used until the page is gone: the colour buttons and the fill type write
    // through it while the sheet is open.
    explicit CFillPage(CFillPageValues& v) : CObjectPropertyPage(IDD_FILL_PAGE, IDS_FILL_PAGE_TITLE), m_v(v) {}

    void Load() override
    {
        auto* width = Control<wxTextCtrl>(m_panel, IDC_PAGE_VALUE);
        if (width)
            width->ChangeValue(wxString::Format("%d", m_v.frameWidth));
        // The spin runs to 100, but the field shows no more than the typed limit.
        BindSpinBuddy(width, Control<wxSpinButton>(m_panel, IDC_PAGE_SPIN), m_v.frameWidth,
                      [](int v) { return std::min(v, kTypedFrameWidthLimit); });
        if (width) {
            // Typed above the widest frame offered: the field shows that width.
            width->Bind(wxEVT_TEXT, [width](wxCommandEvent& e) {
                e.Skip();
                long n = 0;
                // Handlers bound later run first in wxWidgets, so this limit is applied before the
                // spin's handler reads the field, and the spin follows the limited number.
                // ChangeValue puts the caret at the start, hence the move to the end.
                if (width->GetValue().ToLong(&n) && n > kTypedFrameWidthLimit) {
                    width->ChangeValue(wxString::Format("%d", kTypedFrameWidthLimit));
                    width->SetInsertionPointEnd();
                }
            });
        }
        BindColourButton(m_panel, IDC_FRAME_COLOUR, m_v.frameColour);
        BindColourButton(m_panel, IDC_FILL_COLOUR1, m_v.fillColour1);
        BindColourButton(m_panel, IDC_FILL_COLOUR2, m_v.fillColour2);
        auto* type = Control<wxRadioBox>(m_panel, IDC_FILL_TYPE);
        // An object without a fill keeps the frame controls only. Returning here matters:
        // ShowFillControls would show the hidden controls again and could change the gradient
        // direction.
        if (!m_v.fillAllowed) {
            for (int id : {IDC_FILL_TYPE, IDC_FILL_COLOURS_LABEL, IDC_FILL_COLOUR1, IDC_FILL_COLOUR2})
                if (wxWindow* w = Control<wxWindow>(m_panel, id))
                    w->Hide();
            return;
        }
        if (type) {
            // A type outside 0 to 3 has no button; the stored value then stays until the user
            // picks one.
            if (m_v.fillType >= 0 && m_v.fillType < 4)
                type->SetSelection(m_v.fillType);
            type->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent& e) {
                m_v.fillType = e.GetSelection();
                ShowFillControls(true);
            });
        }
        ShowFillControls(true);
    }

    bool Save() override
    {
        // Only the width is still to be read, as colours and fill type are already stored. The
        // bound is 100 and not the typed limit, so a width that was loaded above that limit and
        // left alone is accepted up to 100.
        if (!SaveUnsigned(Control<wxTextCtrl>(m_panel, IDC_PAGE_VALUE), 100, m_v.frameWidth))
            return false;
        return true;
    }

private:
    // Shows the controls that FillControlsOf gives for the current fill type. Load and the radio
    // box both call it with true, so opening the page can already set the gradient direction.
    void ShowFillControls(bool setDirection)
    {
        const FillTypeControls c = FillControlsOf(m_v.fillType);
        if (auto* w = Control<wxWindow>(m_panel, IDC_FILL_COLOURS_LABEL))
            w->Show(c.colourLabel);
        if (auto* b = Control<wxButton>(m_panel, IDC_FILL_COLOUR1)) {
            b->Show(c.colour1);
            // A caption id of 0 leaves the button's present label.
            if (c.colour1Caption)
                b->SetLabel(Text(c.colour1Caption));
        }
        if (auto* w = Control<wxWindow>(m_panel, IDC_FILL_COLOUR2))
            w->Show(c.colour2);
        // A negative direction means that the fill type prescribes none, and the stored one is
        // kept.
        if (setDirection && c.gradientDirection >= 0)
            m_v.gradientDirection = c.gradientDirection;
        // Showing and hiding does not move the neighbouring controls; the sizers have to be run
        // again.
        m_panel->Layout();
    }

    CFillPageValues& m_v;
};

// --- shadow ----------------------------------------------------------------------------------------

class CShadowDlg : public CObjectPropertyPage {
public:
    explicit CShadowDlg(CShadowPageValues& v) : CObjectPropertyPage(IDD_SHADOW_PAGE, IDS_SHADOW_PAGE_TITLE), m_v(v) {}

    void Load() override
    {
        // The direction is worked out from the angle before the radio box is set from it; Save
        // goes the opposite way.
        m_v.direction = ShadowDirectionOfAngle(m_v.angle, m_v.direction);
        auto* distance = Control<wxTextCtrl>(m_panel, IDC_PAGE_VALUE);
        if (distance)
            distance->ChangeValue(wxString::Format("%d", m_v.distance));
        BindSpinBuddy(distance, Control<wxSpinButton>(m_panel, IDC_PAGE_SPIN), m_v.distance, [](int v) { return v; });
        // Only 0 to 7 have a button; for other values the radio box keeps its own selection, which
        // Save then reads.
        if (auto* direction = Control<wxRadioBox>(m_panel, IDC_SHADOW_DIRECTION); direction && m_v.direction >= 0 && m_v.direction < 8)
            direction->SetSelection(m_v.direction);
        if (auto* softness = Control<wxSlider>(m_panel, IDC_PAGE_SLIDER)) {
            softness->SetRange(1, 20);
            softness->SetTickFreq(1);
            // A softness beyond the slider's range moves to the nearest end and is stored so on
            // OK: 25 becomes 20.
            softness->SetValue(std::clamp(m_v.softness, 1, 20));
        }
        BindColourButton(m_panel, IDC_SHADOW_COLOUR, m_v.colour);
    }

    bool Save() override
    {
        // The distance is the one field that can be refused, so it is checked before the other
        // values are touched.
        if (!SaveUnsigned(Control<wxTextCtrl>(m_panel, IDC_PAGE_VALUE), 100, m_v.distance))
            return false;
        if (auto* direction = Control<wxRadioBox>(m_panel, IDC_SHADOW_DIRECTION))
            m_v.direction = direction->GetSelection();
        if (auto* softness = Control<wxSlider>(m_panel, IDC_PAGE_SLIDER))
            m_v.softness = softness->GetValue();
        // Has to follow the reading of the radio box, since the angle is derived from the new
        // direction and the angle held so far.
        m_v.angle = ShadowAngleOfDirection(m_v.direction, m_v.angle);
        return true;
    }

private:
    CShadowPageValues& m_v;
};

// --- size ----------------------------------------------------------------------------------------------

class CDlgObjCoord : public CObjectPropertyPage {
public:
    explicit CDlgObjCoord(CSizePageValues& v) : CObjectPropertyPage(IDD_SIZE_PAGE, IDS_SIZE_PAGE_TITLE), m_v(v) {}

    void Load() override
    {
        // The sides at loading remain the reference for the proportions. Each typed number is
        // scaled from them and not from the last result, so rounding does not build up while
        // typing.
        m_v.initialWidth = m_v.width;
        m_v.initialHeight = m_v.height;
        // The last argument gives the way of the transfer: false puts the value into the field,
        // true reads the field into the value.
        DDX_Decimal(m_panel, IDC_SIZE_WIDTH, m_v.width, false);
        DDX_Decimal(m_panel, IDC_SIZE_HEIGHT, m_v.height, false);
        if (auto* keep = Control<wxCheckBox>(m_panel, IDC_KEEP_PROPORTIONS))
            keep->SetValue(m_v.keepProportions != FALSE);
        // Only the user's typing reaches these: the program's own texts go in unannounced.
        for (const bool width : {true, false}) {
            if (auto* field = Control<wxTextCtrl>(m_panel, width ? IDC_SIZE_WIDTH : IDC_SIZE_HEIGHT))
                field->Bind(wxEVT_TEXT, [this, width](wxCommandEvent& e) {
                    e.Skip();
                    KeepProportions(width);
                });
        }
    }

    bool Save() override
    {
        if (auto* keep = Control<wxCheckBox>(m_panel, IDC_KEEP_PROPORTIONS))
            m_v.keepProportions = keep->GetValue();
        // A refused width ends the check, so the user is not told about the height in the same
        // attempt.
        return DDX_Decimal(m_panel, IDC_SIZE_WIDTH, m_v.width, true) && DDX_Decimal(m_panel, IDC_SIZE_HEIGHT, m_v.height, true);
    }

private:
    // Recomputes the side that was not typed while the check box is on. The stored width and
    // height are left alone; Save reads both fields later.
    void KeepProportions(bool widthTyped)
    {
        auto* keep = Control<wxCheckBox>(m_panel, IDC_KEEP_PROPORTIONS);
        if (!keep || !keep->GetValue())
            return;
        auto* typed = Control<wxTextCtrl>(m_panel, widthTyped ? IDC_SIZE_WIDTH : IDC_SIZE_HEIGHT);
        double value = 0;
        // Text that is no number yet, such as an empty field or a lone minus sign, leaves the
        // other side as it is.
        if (!typed || !ParseTyped(typed->GetValue(), value))
            return;
        // The typed side's initial length goes first and the other side's second, so one function
        // serves both directions. Without a result the other field is not changed.
        const std::optional<double> other = widthTyped ? ProportionalSide(value, m_v.initialWidth, m_v.initialHeight)
                                                       : ProportionalSide(value, m_v.initialHeight, m_v.initialWidth);
        if (!other)
            return;
        double shown = *other;
        DDX_Decimal(m_panel, widthTyped ? IDC_SIZE_HEIGHT : IDC_SIZE_WIDTH, shown, false);
    }

    // A decimal number as typed so far, with a point or a comma.
    static bool ParseTyped(wxString text, double& value)
    {
        // "12,5" becomes "12.5", because ToCDouble expects a point whatever the user's locale is.
        // The text is a copy, so the field keeps its comma.
        text.Replace(",", ".");
        return text.Trim().Trim(false).ToCDouble(&value);
    }

    CSizePageValues& m_v;
};

// --- transparency --------------------------------------------------------------------------------------

class CDlgTransparency : public CObjectPropertyPage {
public:
    explicit CDlgTransparency(int& v) : CObjectPropertyPage(IDD_TRANSPARENCY_PAGE, IDS_TRANSPARENCY_PAGE_TITLE), m_v(v) {}
    void Load() override
    {
        if (auto* slider = Control<wxSlider>(m_panel, IDC_PAGE_SLIDER)) {
            slider->SetRange(0, 255);
            slider->SetTickFreq(16);
            // A value outside 0 to 255 is shown at the nearest end, and OK stores that end.
            slider->SetValue(std::clamp(m_v, 0, 255));
        }
    }
    bool Save() override
    {
        if (auto* slider = Control<wxSlider>(m_panel, IDC_PAGE_SLIDER))
            m_v = slider->GetValue();
        return true;
    }

private:
    int& m_v;
};

// --- flips, and the frame shape --------------------------------------------------------------------------

void ShowFlips(wxWindow* panel, const CFlipValues& flips)
{
    // A flip that is not allowed greys its box but does not clear the check mark; clearing is up
    // to the caller.
    if (auto* upsideDown = Control<wxCheckBox>(panel, IDC_FLIP_UPSIDE_DOWN)) {
        upsideDown->SetValue(flips.upsideDown != FALSE);
        upsideDown->Enable(flips.canUpsideDown != FALSE);
    }
    if (auto* leftRight = Control<wxCheckBox>(panel, IDC_FLIP_LEFT_RIGHT)) {
        leftRight->SetValue(flips.leftRight != FALSE);
        leftRight->Enable(flips.canLeftRight != FALSE);
    }
}

// Greyed boxes are read too, so a flip that was set but cannot be changed keeps its value.
void SaveFlips(wxWindow* panel, CFlipValues& flips)
{
    if (auto* upsideDown = Control<wxCheckBox>(panel, IDC_FLIP_UPSIDE_DOWN))
        flips.upsideDown = upsideDown->GetValue();
    if (auto* leftRight = Control<wxCheckBox>(panel, IDC_FLIP_LEFT_RIGHT))
        flips.leftRight = leftRight->GetValue();
}

class CInvDlg : public CObjectPropertyPage {
public:
    explicit CInvDlg(CFlipValues& v) : CObjectPropertyPage(IDD_MIRROR_PAGE, IDS_MIRROR_PAGE_TITLE), m_v(v) {}
    void Load() override { ShowFlips(m_panel, m_v); }
    bool Save() override
    {
        SaveFlips(m_panel, m_v);
        return true;
    }

private:
    CFlipValues& m_v;
};

// Offers the frame shapes as a list of names and as a grid of icons. The list is the authority: a
// click in the grid is carried over to it, and Save and OnShapeChosen read the shape from the list
// alone.
class CShapePage : public CObjectPropertyPage {
public:
    explicit CShapePage(CShapePageValues& v) : CObjectPropertyPage(IDD_FRAME_SHAPE_PAGE, IDS_FRAME_SHAPE_PAGE_TITLE), m_v(v) {}

    void Load() override
    {
        // Drawing the icons takes place during loading; the busy cursor ends with this function.
        wxBusyCursor wait;
        auto* names = Control<wxListBox>(m_panel, IDC_SHAPE_NAMES);
        CIconGrid* icons = AttachIcons();
        // List rows and grid cells are both used as indices into kFrameShapeList, so the list box
        // must keep the order of appending and not sort.
        for (size_t i = 0; i < kFrameShapeList.size(); ++i) {
            const FrameShapeEntry& entry = kFrameShapeList[i];
            const wxString name = Text(entry.nameId);
            if (names) {
                const int at = names->Append(name);
                // The shape type itself is stored in the pointer, so there is nothing to free.
                names->SetClientData(at, reinterpret_cast<void*>(static_cast<intptr_t>(entry.shapeType)));
                if (entry.shapeType == m_v.shapeType)
                    names->SetSelection(at);
            }
            if (icons && entry.shapeType == m_v.shapeType)
                icons->SetSelection(static_cast<int>(i));
        }
        // The flips are shown as they came. The handlers that clear them are bound after this and
        // react to the user's choices, not to the selections made above.
        ShowFlips(m_panel, m_v.flips);
        if (names)
            names->Bind(wxEVT_LISTBOX, [this, names, icons](wxCommandEvent&) {
                // The grid follows the list, so that both show the same shape.
                if (icons)
                    icons->SetSelection(names->GetSelection());
                OnShapeChosen();
            });
        if (icons) {
            icons->Bind(wxEVT_LISTBOX, [this, names](wxCommandEvent& e) {
                // Selecting a list row from code sends no event, so OnShapeChosen has to be called
                // here. The comparison avoids clearing the flips when the list already shows that
                // shape.
                if (names && e.GetInt() >= 0 && names->GetSelection() != e.GetInt()) {
                    names->SetSelection(e.GetInt());
                    OnShapeChosen();
                }
            });
        }
    }

    bool Save() override
    {
        auto* names = Control<wxListBox>(m_panel, IDC_SHAPE_NAMES);
        const int at = names ? names->GetSelection() : wxNOT_FOUND;
        // With no row selected, or no list, shape type 3 is stored.
        m_v.shapeType = at == wxNOT_FOUND ? 3 : static_cast<int>(reinterpret_cast<intptr_t>(names->GetClientData(at)));
        SaveFlips(m_panel, m_v.flips);
        return true;
    }

private:
    // The grid takes the layout's placeholder; none when the layout has no placeholder.
    CIconGrid* AttachIcons()
    {
        // The grid gets a bare pointer, so the page keeps the images in a member for as long as
        // the grid may paint.
        m_images = MakeFrameShapeIcons();
        auto* icons = new CIconGrid(m_panel, wxID_ANY, m_images.get(), kFrameShapeIconSide);
        if (wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", IDC_SHAPE_ICONS), icons, m_panel))
            return icons;
        // The grid was already created as a child of the panel and would remain there as a stray
        // window.
        icons->Destroy();
        return nullptr;
    }

    // Another shape: its flips cleared, offered as the shape allows.
    void OnShapeChosen()
    {
        auto* names = Control<wxListBox>(m_panel, IDC_SHAPE_NAMES);
        const int at = names ? names->GetSelection() : wxNOT_FOUND;
        if (at == wxNOT_FOUND)
            return;
        const int type = static_cast<int>(reinterpret_cast<intptr_t>(names->GetClientData(at)));
        m_v.flips.upsideDown = m_v.flips.leftRight = FALSE;
        // The permissions are refreshed before ShowFlips, which sets the check marks and greys the
        // boxes from the same values.
        FrameShapeFlips(type, &m_v.flips.canUpsideDown, &m_v.flips.canLeftRight);
        ShowFlips(m_panel, m_v.flips);
    }

    CShapePageValues& m_v;
    std::unique_ptr<wxImageList> m_images;
};

} // namespace

// A second call returns the same panel without running Load again, which would bind the handlers
// twice and overwrite what the user has entered. After a failed load m_panel is still null, so a
// later call tries again. The panel is a child of the book, which destroys it.
wxPanel* CObjectPropertyPage::Create(wxBookCtrlBase* book)
{
    if (m_panel)
        return m_panel;
    m_panel = wxXmlResource::Get()->LoadPanel(book, wxString::Format("%u", m_templateId));
    if (!m_panel)
        return nullptr;
    // The title is set here, so it is empty until the panel has been made.
    m_title = Text(m_titleId);
    Load();
    return m_panel;
}

// The page classes stay private to these functions. A page made here refers to the values passed
// in, which must outlive it.
std::unique_ptr<CObjectPropertyPage> MakeFillPage(CFillPageValues& v) { return std::make_unique<CFillPage>(v); }
std::unique_ptr<CObjectPropertyPage> MakeShadowPage(CShadowPageValues& v) { return std::make_unique<CShadowDlg>(v); }
std::unique_ptr<CObjectPropertyPage> MakeSizePage(CSizePageValues& v) { return std::make_unique<CDlgObjCoord>(v); }
std::unique_ptr<CObjectPropertyPage> MakeTransparencyPage(int& v) { return std::make_unique<CDlgTransparency>(v); }
std::unique_ptr<CObjectPropertyPage> MakeFrameShapePage(CShapePageValues& v) { return std::make_unique<CShapePage>(v); }
std::unique_ptr<CObjectPropertyPage> MakeMirrorPage(CFlipValues& v) { return std::make_unique<CInvDlg>(v); }
