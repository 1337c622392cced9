// What the scenarios do again and again as a user does it: a new drawing on a paper chosen in
// the paper chooser, menu commands reached by keys through their submenus, files chosen by
// typing their path, contacts imported through the address book's wizard, tree items clicked by
// their label. Window tests only; over the shared drivers of ui_driver.h.
#pragma once

#include "support/ui_driver.h"

#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <string>
#include <utility>
#include <vector>
#include <wx/generic/filectrlg.h>
#include <wx/listbox.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/wizard.h>

namespace ui {

// Control ids of the address book and its import wizard.
enum {
    kImportButton = 1004, kContactList = 1011,
    kSourceList = 326, kPathField = 286, kCsvColumns = 329, kContactFields = 330, kVCardEntries = 643,
    kSelectAllEntries = 647,
};

// The first item under parent, at any depth, whose label starts with start.
inline wxTreeItemId TreeItemStartingWith(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& start)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie)) {
        if (tree->GetItemText(child).StartsWith(start))
            return child;
        if (wxTreeItemId found = TreeItemStartingWith(tree, child, start); found.IsOk())
            return found;
    }
    return {};
}

// A tree item clicked as a user does: scrolled into sight, then clicked on its label.
inline void ClickTreeItem(wxTreeCtrl* tree, const wxString& start)
{
    ASSERT_NE(tree, nullptr);
    const wxTreeItemId item = TreeItemStartingWith(tree, tree->GetRootItem(), start);
    ASSERT_TRUE(item.IsOk()) << start.utf8_string();
    tree->EnsureVisible(item);
    Pump(100);
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    ClickAt(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
    ASSERT_TRUE(PumpUntil([&] { return tree->GetSelection() == item; }));
}

// A command reached from the keyboard through its menu and submenus, for items without a
// mnemonic: Alt with the menu's mnemonic, then at each level the arrow keys to the item
// (separators and disabled items are passed over, as the toolkit passes them) and Right into
// a submenu, Enter on the last.
inline void MenuPathKeys(wxMenuBar* bar, const wxString& menuText, const std::vector<wxString>& path)
{
    ASSERT_NE(bar, nullptr);
    const int index = bar->FindMenu(menuText);
    ASSERT_NE(index, wxNOT_FOUND) << menuText.utf8_string();
    const wxString label = bar->GetMenuLabel(static_cast<size_t>(index));
    const int amp = label.Find('&');
    ASSERT_NE(amp, wxNOT_FOUND);
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(index));
    Key(static_cast<int>(wxToupper(label[static_cast<size_t>(amp + 1)])), wxMOD_ALT);
    Pump(150);
    for (size_t level = 0; level < path.size(); ++level) {
        ASSERT_NE(menu, nullptr);
        int steps = 0, enabled = 0;
        wxMenuItem* found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator() || !item->IsEnabled())
                continue;
            if (item->GetItemLabelText() == path[level])
                found = item;
            if (!found)
                ++steps;
            ++enabled;
        }
        ASSERT_NE(found, nullptr) << path[level].utf8_string() << " (or disabled)";
        // The toolkit's menus wrap round: items near the end are reached going up. Menus
        // answer at once, so a short pump per key keeps long menus quick.
        const bool up = enabled - steps < steps;
        wxUIActionSimulator keys;
        for (int i = 0; i < (up ? enabled - steps : steps); ++i) {
            keys.Char(up ? WXK_UP : WXK_DOWN);
            Pump(25);
        }
        if (level + 1 < path.size()) {
            Key(WXK_RIGHT);
            Pump(150);
            menu = found->GetSubMenu();
        } else {
            Key(WXK_RETURN);
        }
    }
    Pump(150);
}

// The open or save dialog answered as a user does: the file's whole path typed into its name
// field, then Enter.
inline void ChooseFileByName(ModalDrivers& drivers, const std::string& path)
{
    drivers.Then([path](wxDialog* dialog) {
        if (auto* files = FindChild<wxGenericFileCtrl>(dialog)) {
            TypeInto(FindChild<wxTextCtrl>(files), path);
        } else {
            // The desktop's own save dialog: its name field has the focus, the name selected.
            Key('A', wxMOD_CONTROL);
            Type(path);
        }
        Key(WXK_RETURN);
        PumpUntil([dialog] { return !dialog->IsShown(); });
    });
}

// The wizard's next page (or its end), by its Next button.
inline void NextPage(wxWizard* wizard)
{
    wxWindow* before = wizard->GetCurrentPage();
    Click(wizard->FindWindow(wxID_FORWARD));
    ASSERT_TRUE(PumpUntil([&] { return !wizard->IsShown() || wizard->GetCurrentPage() != before; }));
}

inline wxWindow* OnPage(wxWizard* wizard, int id) { return wizard->GetCurrentPage()->FindWindow(id); }

inline wxListBox* ListOnPage(wxWizard* wizard, int id) { return dynamic_cast<wxListBox*>(OnPage(wizard, id)); }

// A new drawing from File > New (Ctrl+N) on the paper whose name starts with paper, clicked in
// the paper chooser's tree (its screenshot kept under shot when given); its view once shown.
inline CDrawView* NewDrawingOnPaper(ModalDrivers& drivers, CMainApp& app, const wxString& paper, const std::string& shot = {})
{
    constexpr int kPaperTree = 206;
    drivers.Then([paper, shot](wxDialog* chooser) {
        ClickTreeItem(dynamic_cast<wxTreeCtrl*>(chooser->FindWindow(kPaperTree)), paper);
        if (!shot.empty())
            Screenshot(shot);
        Click(chooser->FindWindow(wxID_OK));
    });
    Click(app.GetMainFrame()->GetStatusBar());
    Key('N', wxMOD_CONTROL);
    if (!PumpUntil([&] { return drivers.AllRan() && app.GetOpenDocuments().size() == 1; }))
        return nullptr;
    auto* view = dynamic_cast<CDrawView*>(app.GetOpenDocuments()[0]->GetFirstView());
    if (!view || !PumpUntil([&] { return view->GetCanvas()->GetClientSize().x > 400; }))
        return nullptr;
    Pump(400);
    return view;
}

// The screen point of a point of the drawing (document units).
inline wxPoint OnScreen(CDrawView* view, CPoint p)
{
    view->DocToClientPoint(p, FALSE);
    return view->GetCanvas()->ClientToScreen(wxPoint(p.x, p.y));
}

// The import wizard from its first page to its end, for the source chosen (0 CSV, 1 vCard of
// `vcardEntries` entries, all read), started from the address book's Import button; a CSV's
// columns are mapped to the contact fields named. Screenshots are named after `shot`.
inline void ImportThroughTheWizard(ModalDrivers& drivers, wxDialog* book, int source, const std::string& path,
                                   const std::vector<std::pair<std::string, std::string>>& columnToField,
                                   const std::string& shot, unsigned vcardEntries = 2)
{
    drivers.Then([source, path, columnToField, shot, vcardEntries](wxDialog* dialog) {
        auto* wizard = dynamic_cast<wxWizard*>(dialog);
        ASSERT_NE(wizard, nullptr);
        NextPage(wizard);
        SelectListRow(ListOnPage(wizard, kSourceList), source);
        NextPage(wizard);
        TypeInto(OnPage(wizard, kPathField), path);
        if (source == 1) {
            wxListBox* entries = ListOnPage(wizard, kVCardEntries);
            ASSERT_TRUE(PumpUntil([entries, vcardEntries] { return entries->GetCount() == vcardEntries; }));
            Click(OnPage(wizard, kSelectAllEntries));
            NextPage(wizard); // reads the chosen entries into the book
            Screenshot(shot + "_vcard_done");
            NextPage(wizard); // Finish
            return;
        }
        NextPage(wizard);
        wxListBox* columns = ListOnPage(wizard, kCsvColumns);
        wxListBox* fields = ListOnPage(wizard, kContactFields);
        ASSERT_TRUE(PumpUntil([columns] { return columns->GetCount() > 0; }));
        for (const auto& [column, field] : columnToField) {
            SelectListRow(columns, columns->FindString(wxString::FromUTF8(column)));
            SelectListRow(fields, fields->FindString(wxString::FromUTF8(field)));
        }
        Screenshot(shot + "_csv_mapping");
        NextPage(wizard); // the end page
        NextPage(wizard); // Finish: the rows are read
    });
    Click(book->FindWindow(kImportButton));
}

} // namespace ui
