// Steps that several scenarios take on their way, as a user takes them: a new drawing on a paper
// chosen in the paper chooser's tree, contacts imported through the address book's wizard.
#pragma once

#include "support/ui_driver.h"

#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/wizard.h>

#include <string>
#include <utility>
#include <vector>

namespace scenario {

// Control ids of the paper chooser, the address book and its import wizard.
enum {
    kPaperTree = 206,
    kImportButton = 1004, kContactList = 1011,
    kSourceList = 326, kPathField = 286, kCsvColumns = 329, kContactFields = 330, kSelectAllEntries = 647,
};

inline wxTreeItemId ItemStartingWith(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& start)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie)) {
        if (tree->GetItemText(child).StartsWith(start))
            return child;
        if (wxTreeItemId found = ItemStartingWith(tree, child, start); found.IsOk())
            return found;
    }
    return {};
}

// Drives the paper chooser (File > New): the paper whose name starts with `paper` clicked in
// its tree, a screenshot, then OK.
inline void ChoosePaper(wxDialog* chooser, const std::string& paper, const std::string& screenshot)
{
    auto* tree = dynamic_cast<wxTreeCtrl*>(chooser->FindWindow(kPaperTree));
    ASSERT_NE(tree, nullptr);
    const wxTreeItemId item = ItemStartingWith(tree, tree->GetRootItem(), wxString::FromUTF8(paper));
    ASSERT_TRUE(item.IsOk()) << paper;
    tree->EnsureVisible(item);
    ui::Pump(100);
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    ui::ClickAt(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
    ASSERT_TRUE(ui::PumpUntil([&] { return tree->GetSelection() == item; }));
    ui::Screenshot(screenshot);
    ui::Click(chooser->FindWindow(wxID_OK));
}

// File > New (Ctrl+N) on the paper named, the program's first drawing; its view once its
// window is laid out.
inline void NewDrawing(CMainApp& app, ui::ModalDrivers& drivers, const std::string& paper, const std::string& screenshot,
                       CDrawView*& view)
{
    drivers.Then([paper, screenshot](wxDialog* chooser) { ChoosePaper(chooser, paper, screenshot); });
    ui::Click(app.GetMainFrame()->GetStatusBar());
    ui::Key('N', wxMOD_CONTROL);
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && app.GetOpenDocuments().size() == 1; }));
    view = dynamic_cast<CDrawView*>(app.GetOpenDocuments()[0]->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->GetCanvas()->GetClientSize().x > 400; }));
    ui::Pump(400);
}

// The screen point of a point of the drawing, for the mouse.
inline wxPoint ScreenPoint(CDrawView* view, CPoint p)
{
    view->DocToClientPoint(p, FALSE);
    return view->GetCanvas()->ClientToScreen(wxPoint(p.x, p.y));
}

inline void Next(wxWizard* wizard)
{
    wxWindow* before = wizard->GetCurrentPage();
    ui::Click(wizard->FindWindow(wxID_FORWARD));
    ASSERT_TRUE(ui::PumpUntil([&] { return !wizard->IsShown() || wizard->GetCurrentPage() != before; }));
}

inline wxWindow* OnPage(wxWizard* wizard, int id) { return wizard->GetCurrentPage()->FindWindow(id); }

inline wxListBox* ListOnPage(wxWizard* wizard, int id) { return dynamic_cast<wxListBox*>(OnPage(wizard, id)); }

// The import wizard from its first page to its end, for the source chosen (0 CSV, 1 vCard of
// `vcardEntries` entries, all read), started from the address book's Import button; a CSV's
// columns are mapped to the contact fields named. Screenshots are named after `shot`.
inline void ImportThroughTheWizard(ui::ModalDrivers& drivers, wxDialog* book, int source, const std::string& path,
                                   const std::vector<std::pair<std::string, std::string>>& columnToField,
                                   const std::string& shot, unsigned vcardEntries = 2)
{
    drivers.Then([&, source, path, columnToField, shot, vcardEntries](wxDialog* dialog) {
        auto* wizard = dynamic_cast<wxWizard*>(dialog);
        ASSERT_NE(wizard, nullptr);
        Next(wizard);
        ui::SelectListRow(ListOnPage(wizard, kSourceList), source);
        Next(wizard);
        ui::TypeInto(OnPage(wizard, kPathField), path);
        if (source == 1) {
            wxListBox* entries = ListOnPage(wizard, 643);
            ASSERT_TRUE(ui::PumpUntil([entries, vcardEntries] { return entries->GetCount() == vcardEntries; }));
            ui::Click(OnPage(wizard, kSelectAllEntries));
            Next(wizard); // reads the chosen entries into the book
            ui::Screenshot(shot + "_vcard_done");
            Next(wizard); // Finish
            return;
        }
        Next(wizard);
        wxListBox* columns = ListOnPage(wizard, kCsvColumns);
        wxListBox* fields = ListOnPage(wizard, kContactFields);
        ASSERT_TRUE(ui::PumpUntil([columns] { return columns->GetCount() > 0; }));
        for (const auto& [column, field] : columnToField) {
            ui::SelectListRow(columns, columns->FindString(wxString::FromUTF8(column)));
            ui::SelectListRow(fields, fields->FindString(wxString::FromUTF8(field)));
        }
        ui::Screenshot(shot + "_csv_mapping");
        Next(wizard); // the end page
        Next(wizard); // Finish: the rows are read
    });
    ui::Click(book->FindWindow(kImportButton));
}

} // namespace scenario
