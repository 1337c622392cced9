/*
 * Shows the program's options in a modal tabbed dialog and applies them when the user confirms.
 * RunOptionsSheet reads the settings into a working copy, which COptionsSheet holds by reference:
 * it fills the pages from the copy and, on OK, reads the controls back into it. A refused field
 * keeps the dialog open, and Cancel simply drops the copy, including anything already written to
 * it. Only after an accepted OK does ApplyOptions get the copy, together with CAppOptionsTarget,
 * which carries changes to the drawing, the palettes and the open documents.
 */
#include "app/options_sheet.h"

#include "app/core/app_settings.h"
#include "app/core/options_values.h"
#include "app/core/skin_files.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "document/colour_dialog.h"
#include "document/draw_doc.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/paths/data_paths.h"
#include "resources/object_sheet_ids.h"
#include "ui/decimal_ddx.h"
#include "view/draw_view.h"
#include "library/gallery/window_cdc.h"

#include <wx/bookctrl.h>
#include <wx/docview.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/radiobox.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <strings.h>

namespace {

// String resources are held in code page 1252, so they pass through UTF-8 on their way to wx.
wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// Controls are named in the layouts by their decimal id. Null comes back for a null panel, an
// absent control or one of another class, so callers test the result before using it.
template <class T>
T* Control(wxWindow* panel, int id)
{
    return panel ? dynamic_cast<T*>(panel->FindWindow(wxXmlResource::GetXRCID(wxString::Format("%d", id)))) : nullptr;
}

void SetCheck(wxWindow* panel, int id, BOOL value)
{
    if (auto* box = Control<wxCheckBox>(panel, id))
        box->SetValue(value != FALSE);
}

// The passed value comes back unchanged when the layout has no such box, so a missing control does
// not alter its setting.
BOOL GetCheck(wxWindow* panel, int id, BOOL value)
{
    auto* box = Control<wxCheckBox>(panel, id);
    return box ? box->GetValue() : value;
}

// The colour button: black, and one pixel inside it the colour.
void ShowBackground(wxButton* button, COLORREF colour)
{
    if (!button)
        return;
    wxBitmap swatch(24, 14);
    {
        // The inner block destroys the DC, and so releases the bitmap, before SetBitmap uses it.
        // The fill covers columns 1 to 22 and rows 1 to 12 of the 24 by 14 bitmap, leaving the
        // black edge.
        wxMemoryDC dc(swatch);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour))));
        dc.DrawRectangle(1, 1, 22, 12);
    }
    button->SetBitmap(swatch);
}

// The margins page's fields, in the page's order.
struct MarginField {
    int id;
    // A pointer to member, so that one table serves both the working values and the trial copy
    // made in Save.
    long COptionsValues::*value;
};
constexpr MarginField kMarginFields[] = {
    {IDC_MARGIN_SETUP_BOTTOM, &COptionsValues::marginBottom},
    {IDC_MARGIN_SETUP_LEFT, &COptionsValues::marginLeft},
    {IDC_MARGIN_SETUP_RIGHT, &COptionsValues::marginRight},
    {IDC_MARGIN_SETUP_TOP, &COptionsValues::marginTop},
};

class COptionsSheet {
public:
    COptionsSheet(COptionsValues& v, SIZE page) : m_v(v), m_page(page) {}

    // The pages in their order; false when a layout is missing.
    bool AddPages(wxBookCtrlBase* book)
    {
        m_grid = AddPage(book, IDD_GRID_PAGE, IDS_GRID_PAGE_TITLE);
        m_edit = AddPage(book, IDD_EDIT_OPTIONS_PAGE, IDS_EDIT_PAGE_TITLE);
        m_skins = AddPage(book, IDD_SKINS_PAGE, IDS_SKINS_PAGE_TITLE);
        if (m_v.hasPageSetup)
            m_margins = AddPage(book, IDD_PAGE_SETUP_PAGE, IDS_PAGE_SETUP_PAGE_TITLE);
        // Checked before any loading, since the code below relies on the pages being there. The
        // margins page may be absent only when there is no page setup.
        if (!m_grid || !m_edit || !m_skins || (m_v.hasPageSetup && !m_margins))
            return false;
        LoadGrid();
        LoadEdit();
        LoadSkins();
        // The last argument of DDX_Length gives the direction: false fills the field, true reads
        // it and can refuse it.
        if (m_margins)
            for (const MarginField& f : kMarginFields)
                DDX_Length(m_margins, f.id, m_v.*f.value, TRUE, false);
        return true;
    }

    // OK: every page's values; false, the refused page in front, when a field is refused.
    bool Save(wxBookCtrlBase* book)
    {
        // Read into a local first, so a refused entry leaves the working grid size as it was.
        long gridSize = m_v.gridSize;
        if (!DDX_Length(m_grid, IDC_GRID_SIZE, gridSize, TRUE, true))
            return Refuse(book, m_grid);
        m_v.gridSize = gridSize;
        m_v.magnetique = GetCheck(m_grid, IDC_SNAP, m_v.magnetique);
        m_v.drawMargin = GetCheck(m_grid, IDC_DRAW_MARGIN, m_v.drawMargin);
        if (auto* subdiv = Control<wxChoice>(m_grid, IDC_GRID_SUBDIV); subdiv && subdiv->GetSelection() >= 0)
            m_v.gridSubDiv = subdiv->GetSelection();
        m_v.defGraphicParams = GetCheck(m_edit, IDC_DEF_GRAPHIC_PARAMS, m_v.defGraphicParams);
        // Unlike the other boxes this one falls back to FALSE, not to the present value, when the
        // layout lacks it.
        m_v.admin = GetCheck(m_edit, IDC_OPTIONS_ADMIN, FALSE);
        if (auto* unit = Control<wxRadioBox>(m_edit, IDC_UNIT))
            m_v.unit = unit->GetSelection() == 1 ? 1 : 0;
        // With nothing selected the former skin name stays, even if its folder was not in the
        // list.
        if (auto* list = Control<wxListBox>(m_skins, IDC_SKIN_LIST); list && list->GetSelection() != wxNOT_FOUND)
            m_v.skin = FromWxText(list->GetStringSelection());
        if (auto* style = Control<wxRadioBox>(m_skins, IDC_MENU_STYLE); style && style->GetSelection() >= 0)
            m_v.menuType = style->GetSelection();
        if (m_margins) {
            // The copy already holds what was read from the other pages. Margins go into it alone,
            // so a refusal at any field, or of the four together, leaves the working margins
            // untouched.
            COptionsValues margins = m_v;
            for (const MarginField& f : kMarginFields)
                if (!DDX_Length(m_margins, f.id, margins.*f.value, TRUE, true))
                    return Refuse(book, m_margins);
            // The margins are judged together only once each field has been accepted by itself.
            if (!MarginsFitPage(margins.marginLeft, margins.marginTop, margins.marginRight, margins.marginBottom, m_page)) {
                AfxMessageBox(IDS_MARGINS_TOO_WIDE);
                return Refuse(book, m_margins);
            }
            m_v = margins;
        }
        return true;
    }

private:
    static std::string FromWxText(const wxString& s) { return Utf8ToCp1252(s.utf8_string()); }

    // The panel becomes a tab only if its layout loaded; the null result is what AddPages tests
    // for.
    wxPanel* AddPage(wxBookCtrlBase* book, unsigned templateId, unsigned titleId)
    {
        wxPanel* panel = wxXmlResource::Get()->LoadPanel(book, wxString::Format("%u", templateId));
        if (panel)
            book->AddPage(panel, Text(titleId));
        return panel;
    }

    // The result is false in every case, so that Save can return it directly.
    static bool Refuse(wxBookCtrlBase* book, wxWindow* page)
    {
        const int at = book->FindPage(page);
        if (at != wxNOT_FOUND)
            book->SetSelection(at);
        return false;
    }

    void LoadGrid()
    {
        SetCheck(m_grid, IDC_SNAP, m_v.magnetique);
        SetCheck(m_grid, IDC_DRAW_MARGIN, m_v.drawMargin);
        // A stored index beyond the entries is not forced on the control: with 4 entries, 0 to 3
        // are selected and 4 is skipped.
        if (auto* subdiv = Control<wxChoice>(m_grid, IDC_GRID_SUBDIV); subdiv && m_v.gridSubDiv >= 0 &&
                                                                    m_v.gridSubDiv < static_cast<int>(subdiv->GetCount()))
            subdiv->SetSelection(m_v.gridSubDiv);
        DDX_Length(m_grid, IDC_GRID_SIZE, m_v.gridSize, TRUE, false);
    }

    void LoadEdit()
    {
        SetCheck(m_edit, IDC_DEF_GRAPHIC_PARAMS, m_v.defGraphicParams);
        SetCheck(m_edit, IDC_OPTIONS_ADMIN, m_v.admin);
        if (auto* unit = Control<wxRadioBox>(m_edit, IDC_UNIT))
            unit->SetSelection(m_v.unit == 1 ? 1 : 0);
    }

    void LoadSkins()
    {
        auto* list = Control<wxListBox>(m_skins, IDC_SKIN_LIST);
        if (list) {
            for (const std::string& skin : FindSkinFolders(GetDataPath(kSkinsFolder))) {
                const int at = list->Append(wxString::FromUTF8(skin));
                // Folder names come as UTF-8 but the setting is in code page 1252, so the name is
                // converted before comparing. Case is ignored.
                if (strcasecmp(Utf8ToCp1252(skin).c_str(), m_v.skin.c_str()) == 0)
                    list->SetSelection(at);
            }
        }
        if (auto* style = Control<wxRadioBox>(m_skins, IDC_MENU_STYLE); style && m_v.menuType >= 0 && m_v.menuType < 3)
            style->SetSelection(m_v.menuType);
        auto* colour = Control<wxButton>(m_skins, IDC_BACKGROUND_COLOUR);
        ShowBackground(colour, m_v.background);
        // The chosen colour goes into the working values at once, not at OK. The handler captures
        // this, so the sheet must live as long as the button can be clicked.
        if (colour)
            colour->Bind(wxEVT_BUTTON, [this, colour](wxCommandEvent&) {
                if (ChooseColour(&m_v.background))
                    ShowBackground(colour, m_v.background);
            });
        auto* preview = Control<wxPanel>(m_skins, IDC_PREVIEW);
        if (!preview)
            return;
        // With this style the paint handler is responsible for the whole area, which is why it
        // fills the background before anything else.
        preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
        preview->Bind(wxEVT_PAINT, [preview, list](wxPaintEvent&) {
            PaintThroughCdc(*preview, [preview, list](CDC& dc, const wxSize& size) {
                const wxColour face = preview->GetParent()->GetBackgroundColour();
                dc.FillSolidRect(0, 0, size.x, size.y, RGB(face.Red(), face.Green(), face.Blue()));
                if (!list || list->GetSelection() == wxNOT_FOUND)
                    return;
                // A skin without its preview picture shows none.
                CDibBitmap picture;
                // The list text is used as UTF-8 here, not in the setting's code page. The skin
                // name is appended directly, so the folder path has to end in a separator.
                const std::string path = GetDataPath(kSkinsFolder) + list->GetStringSelection().utf8_string() + "/skin_preview.bmp";
                if (picture.LoadFromFile(path, 0))
                    picture.Draw(&dc, RECT{0, 0, size.x, size.y}, 255, FALSE);
            });
        });
        // Repainting is enough, because the paint handler reads the selection and loads the
        // picture afresh each time.
        if (list)
            list->Bind(wxEVT_LISTBOX, [preview](wxCommandEvent&) { preview->Refresh(); });
    }

    COptionsValues& m_v;
    SIZE m_page;
    wxPanel* m_grid = nullptr;
    wxPanel* m_edit = nullptr;
    wxPanel* m_skins = nullptr;
    // Stays null when there is no page setup; Save then skips the margins.
    wxPanel* m_margins = nullptr;
};

// Applying the options to the windows of the program.
class CAppOptionsTarget : public IOptionsTarget {
public:
    // The view may be null; the margins are then left alone while the other steps still run.
    explicit CAppOptionsTarget(CDrawView* view) : m_view(view) {}
    // This build's menus have one style: the setting is kept for the menu kit.
    void ApplyMenuStyle(int) override {}
    void SetDrawingMargins(const RECT& m) override
    {
        CDrawDoc* doc = m_view ? m_view->GetDrawDoc() : nullptr;
        if (!doc)
            return;
        // The order left, top, right, bottom is that of m_margins. Comparing first keeps a drawing
        // from being marked modified when OK was pressed with the same margins.
        const int margins[4] = {m.left, m.top, m.right, m.bottom};
        if (!std::equal(std::begin(margins), std::end(margins), doc->m_margins)) {
            std::copy(std::begin(margins), std::end(margins), doc->m_margins);
            doc->SetModifiedFlag();
        }
        // The guides the rulers hold go into the drawing first, so that reloading keeps them.
        m_view->SaveGuides();
        // Done even when the margins are unchanged.
        m_view->RecalcLayout();
        m_view->LoadGuides();
    }
    // The skin of the settings, which the sheet may have changed, is played in every palette.
    void ReloadPalettes() override
    {
        if (CMainFrame* main = TheApp().GetMainFrame())
            main->ReloadSkin();
    }
    void UpdateAllDocuments() override
    {
        if (wxDocManager* manager = TheApp().GetDocManager())
            for (wxDocument* doc : manager->GetDocumentsVector())
                doc->UpdateAllViews();
    }

private:
    CDrawView* m_view;
};

} // namespace

// True only when the options were confirmed and applied; Cancel and a missing page layout both
// give false.
bool RunOptionsSheet(wxWindow* parent, CDrawView* activeView)
{
    CDrawDoc* doc = activeView ? activeView->GetDrawDoc() : nullptr;
    COptionsValues values = ReadOptions(doc ? doc->m_margins : nullptr);
    SIZE page{0, 0};
    if (doc) {
        // This is a copy, so the swap leaves the view's own size alone: a landscape page of 297 by
        // 210 is checked as 210 by 297.
        page = activeView->m_sizePage;
        // The margins are kept for the upright page.
        if (doc->m_bLandscape)
            std::swap(page.cx, page.cy);
    }
    wxPropertySheetDialog dialog(parent, wxID_ANY, Text(IDS_OPTIONS_CAPTION));
    dialog.CreateButtons(wxOK | wxCANCEL);
    COptionsSheet sheet(values, page);
    if (!sheet.AddPages(dialog.GetBookCtrl()))
        return false;
    dialog.LayoutDialog();
    // Wide enough for every page's tab.
    dialog.SetSize(std::max(dialog.GetSize().x, 640), -1);
    // The event is not skipped, so the dialog's standard OK handling does not run, and a refused
    // Save leaves the dialog open for correction.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        if (sheet.Save(dialog.GetBookCtrl()))
            dialog.EndModal(wxID_OK);
    }, wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    CAppOptionsTarget target(activeView);
    ApplyOptions(values, target);
    return true;
}
