/*
 * Runs the property sheet as a modal dialog on a copy of the caller's values. It makes the pages
 * the object calls for, adds those whose panel loads, and on OK lets them save in turn. The
 * caller's sheet is replaced only when the saves succeed and the dialog ends with OK; a cancelled
 * sheet, or one without a loadable page, returns false.
 */
#include "document/dialogs/object_property_sheet_dialog.h"

#include "document/dialogs/object_property_pages.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/object_sheet_ids.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <algorithm>
#include <vector>

// The parent is given as a function and asked for at each Run, so the window need not exist yet.
CObjectPropertySheetDialog::CObjectPropertySheetDialog(std::function<wxWindow*()> parent, std::function<bool()> inch)
    : m_parent(std::move(parent)), m_inch(std::move(inch))
{
}

bool CObjectPropertySheetDialog::Run(CObjectPropertySheet& sheet)
{
    // The pages work on a copy, so that a cancelled sheet leaves the values as they came.
    CObjectPropertySheet edited = sheet;
    // Declared after the copy and before the dialog: the dialog goes first, then the pages its
    // handlers and icon grid point to, then the values the pages refer to.
    std::vector<std::unique_ptr<CObjectPropertyPage>> pages;
    pages.push_back(MakeFillPage(edited.fill));
    pages.push_back(MakeShadowPage(edited.shadow));
    if (edited.hasSize)
        pages.push_back(MakeSizePage(edited.size));
    if (edited.hasTransparency)
        pages.push_back(MakeTransparencyPage(edited.transparency));
    size_t first = 0;
    if (edited.hasShape) {
        // The size before the push is the shape page's index: after fill, shadow and size it is 3.
        if (edited.shapePageFirst)
            first = pages.size();
        pages.push_back(MakeFrameShapePage(edited.shape));
    }
    if (edited.hasMirror)
        pages.push_back(MakeMirrorPage(edited.mirror));

    wxPropertySheetDialog dialog(m_parent ? m_parent() : nullptr, wxID_ANY,
                                 wxString::FromUTF8(Cp1252ToUtf8(LoadResString(IDS_OBJECT_PROPERTIES_CAPTION))));
    dialog.CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    for (auto& page : pages)
        if (wxPanel* panel = page->Create(book))
            book->AddPage(panel, page->Title());
    if (book->GetPageCount() == 0)
        return false;
    dialog.LayoutDialog();
    // Wide enough for every page's tab.
    dialog.SetSize(std::max(dialog.GetSize().x, 640), -1);
    // Pages without a panel are not in the book, so the index is held within its count.
    book->SetSelection(std::min(first, book->GetPageCount() - 1));
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        for (auto& page : pages) {
            // A page without a panel has no controls to read, and its values stay as they came.
            if (page->Panel() && !page->Save()) {
                // The refused field's page stays in front.
                const int at = book->FindPage(page->Panel());
                if (at != wxNOT_FOUND)
                    book->SetSelection(at);
                // Returning without Skip keeps the dialog open. Pages saved earlier have changed
                // the copy alone, and the next OK saves them again.
                return;
            }
        }
        dialog.EndModal(wxID_OK);
    }, wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    sheet = edited;
    return true;
}
