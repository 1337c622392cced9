/*
 * Turns lists of command ids into menus and a page bar, and translates between the program's
 * command ids and the window ids that wx sends. Items are made with WxViewCommand; the view binds
 * its handlers to the same ids and uses ProgramViewCommand to get back to the command. The two
 * lookups must therefore stay inverse to each other. Nothing here enables or marks an item: that
 * is left to the view's update handler, which runs the rule of each command.
 */
#include "view/edit_menus.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/command_ids.h"
#include "resources/edit_ids.h"
#include "resources/view_ids.h"
#include "view/core/context_menus.h"
#include "view/core/view_commands.h"

#include <wx/defs.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

// The framework's commands and wx's ids for them.
constexpr struct {
    int command;
    int wx;
} kFrameworkIds[] = {
    {ID_EDIT_CLEAR, wxID_DELETE}, {ID_EDIT_COPY, wxID_COPY},           {ID_EDIT_CUT, wxID_CUT},
    {ID_EDIT_PASTE, wxID_PASTE},  {ID_EDIT_SELECT_ALL, wxID_SELECTALL},
};

wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// Commands whose items carry a mark.
bool IsMarked(int id)
{
    // An id that is not in the view-command table gets a plain item, even if the switch below
    // names it.
    if (!FindViewCommand(id))
        return false;
    // A rule needs a view to answer; the commands whose rules set a mark are named here.
    switch (id) {
    case ID_TEXT_BOLD: case ID_TEXT_ITALIC: case ID_TEXT_UNDERLINE: case ID_TEXT_ALIGN_LEFT: case ID_TEXT_ALIGN_CENTRE:
    case ID_TEXT_ALIGN_RIGHT: case ID_TEXT_ALIGN_JUSTIFY: case ID_TOGGLE_FIELD_VALUES: case ID_VIEW_GRID:
    case ID_VIEW_GUIDE_LINES: case ID_ZOOM_ACTUAL: case ID_ZOOM_FIT: case ID_VIEW_SPREAD: case ID_VIEW_FILL_DISC_HOLE:
        return true;
    default:
        // The page commands carry a mark as well; a negative page means that the id is not one of
        // them.
        return PageOfCommand(id) >= 0;
    }
}

// The text of a command's item: its own string, or the command's name in the other menus.
wxString CommandLabel(int id)
{
    // Page commands share one numbered string, so their label is made from the page and not looked
    // up by command id.
    if (const int page = PageOfCommand(id); page >= 0)
        return PageLabel(page);
    return Text(static_cast<unsigned>(id));
}

// An id of 0 stands for a separator in the lists. The choice between a check item and a plain one
// matters later: the view's update handler sets a mark only where the item is checkable, so a
// command whose rule gives a mark must also be known to IsMarked.
void AppendCommand(wxMenu* menu, int id)
{
    if (id == 0) {
        menu->AppendSeparator();
        return;
    }
    if (IsMarked(id))
        menu->AppendCheckItem(WxViewCommand(id), CommandLabel(id));
    else
        menu->Append(WxViewCommand(id), CommandLabel(id));
}

void AppendCommands(wxMenu* menu, std::initializer_list<int> ids)
{
    for (int id : ids)
        AppendCommand(menu, id);
}

wxMenu* MakeFormatMenu()
{
    auto* menu = new wxMenu;
    auto* order = new wxMenu;
    AppendCommands(order, {ID_BRING_TO_FRONT, ID_SEND_TO_BACK, ID_BRING_FORWARD, ID_SEND_BACKWARD});
    menu->AppendSubMenu(order, Text(IDS_ORDER_MENU));
    auto* align = new wxMenu;
    AppendCommands(align, {ID_ALIGN_LEFT, ID_ALIGN_CENTRE_H, ID_ALIGN_RIGHT, 0, ID_ALIGN_TOP, ID_ALIGN_CENTRE_V,
                           ID_ALIGN_BOTTOM});
    menu->AppendSubMenu(align, Text(IDS_ALIGN_MENU));
    menu->AppendSeparator();
    // The closing 0 separates these items from the text submenu, which is filled next and appended
    // last.
    AppendCommands(menu, {ID_ROTATE_90, ID_ROTATE_180, ID_ROTATE_270, ID_ROTATE_DIALOG, ID_FIT_SELECTION_TO_PAGE, 0,
                          ID_TOGGLE_LOCK, ID_EDIT_CONTENT, 0});
    auto* text = new wxMenu;
    AppendCommands(text, {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_COLOUR, 0, ID_TEXT_ALIGN_LEFT,
                          ID_TEXT_ALIGN_CENTRE, ID_TEXT_ALIGN_RIGHT, ID_TEXT_ALIGN_JUSTIFY, 0, ID_TEXT_LINE_SPACING,
                          ID_TEXT_PARAGRAPH_SPACING, 0, ID_TEXT_MERGE_FIELD, ID_TEXT_PARAGRAPH_BREAK,
                          ID_TEXT_ART_WIZARD, 0, ID_TOGGLE_FIELD_VALUES});
    menu->AppendSubMenu(text, Text(IDS_TEXT_MENU));
    return menu;
}

constexpr int kPageCommands[] = {ID_PAGE_1, ID_PAGE_2, ID_PAGE_3, ID_PAGE_4, ID_PAGE_5, ID_PAGE_6};

wxMenu* MakePageMenu()
{
    auto* menu = new wxMenu;
    // Pages count from 0 but their keys from 1, so the command of page 0 gets Ctrl+1.
    for (int id : kPageCommands)
        menu->AppendCheckItem(WxViewCommand(id), PageLabel(PageOfCommand(id)) +
                                                     wxString::Format("\tCtrl+%d", PageOfCommand(id) + 1));
    return menu;
}

} // namespace

// Looks for the command among the framework's pairs first and falls back to the general mapping.
// For example, ID_EDIT_COPY gives wxID_COPY, the id that wx itself uses for copying.
int WxViewCommand(int commandId)
{
    for (const auto& row : kFrameworkIds)
        if (row.command == commandId)
            return row.wx;
    return WxCommand(commandId);
}

// The way back, for ids that arrive in events: wxID_COPY gives ID_EDIT_COPY again. A pair added to
// the table serves both directions, so neither column may hold a value twice.
int ProgramViewCommand(int wxId)
{
    for (const auto& row : kFrameworkIds)
        if (row.wx == wxId)
            return row.command;
    return ProgramCommand(wxId);
}

void AppendEditCommands(wxMenu* edit)
{
    if (!edit)
        return;
    // The commands follow whatever the caller has already put into the menu, hence the separator
    // first.
    edit->AppendSeparator();
    AppendCommands(edit, {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, ID_EDIT_SELECT_ALL,
                          ID_SELECT_NONE, ID_SELECT_NEXT, ID_SELECT_PREVIOUS});
}

void AddObjectMenus(wxMenuBar* bar, size_t after)
{
    if (!bar)
        return;
    // With after = 2 in a bar of five menus, Format goes to index 3 and Page to index 4. An index
    // past the end is clamped, which appends the menus.
    const size_t at = std::min(after + 1, bar->GetMenuCount());
    bar->Insert(at, MakeFormatMenu(), Text(IDS_FORMAT_MENU));
    bar->Insert(std::min(at + 1, bar->GetMenuCount()), MakePageMenu(), Text(IDS_PAGE_MENU));
}

wxString PageLabel(int page)
{
    // The number is put in by replacing text, so the string from the table is never used as a
    // format string.
    wxString label = Text(IDS_PAGE_N);
    label.Replace("%d", wxString::Format("%d", page + 1));
    return label;
}

wxToolBar* MakePageBar(wxWindow* parent)
{
    auto* bar = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS | wxTB_FLAT | wxTB_NODIVIDER);
    // The tools have the same ids as the items of the Page menu, so one binding in the view serves
    // both.
    for (int id : kPageCommands)
        bar->AddRadioTool(WxViewCommand(id), PageLabel(PageOfCommand(id)), wxNullBitmap);
    bar->Realize();
    return bar;
}

wxMenu* MakeContextMenu(int menuId, unsigned titleId)
{
    auto* menu = new wxMenu(titleId ? Text(titleId) : wxString());
    for (int id : ContextMenuCommands(menuId))
        AppendCommand(menu, id);
    return menu;
}
