/*
 * Builds the Edit and Tools menus and the bar of tool kinds as wx objects that carry only window
 * ids; no handler is attached here. A tool item goes from its kind number through the tool-command
 * table to a command id, and a kind without a row in that table is left out. The finished menus go
 * to the menu bar, which owns them from then on.
 */
#include "view/drawing_menus.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/app_ids.h"
#include "resources/command_ids.h"
#include "resources/object_sheet_ids.h"
#include "resources/objects_ids.h"
#include "resources/tool_ids.h"
#include "view/core/tool_commands.h"
#include "view/edit_menus.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

wxString Text(unsigned id) { return wxString::FromUTF8(Cp1252ToUtf8(LoadResString(id))); }

// A tool kind's menu label: its name without the menu's mnemonic marks.
wxString KindLabel(int kind)
{
    const unsigned id = ToolKindNameId(kind);
    return id ? Text(id) : wxString();
}

// Both ends of each range count. 46 lies between the last two ranges and is no shape, so it is
// offered only through the main list.
bool IsShapeKind(int kind) { return (kind >= 3 && kind <= 7) || (kind >= 16 && kind <= 45) || (kind >= 47 && kind <= 86); }

// The kinds on the tool bar and at the top of the Tools menu; the other shapes go into the
// shapes submenu.
constexpr int kMainKinds[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 46, 87, 90, 91};

bool IsMainKind(int kind)
{
    for (int k : kMainKinds)
        if (k == kind)
            return true;
    return false;
}

const ToolCommand* CommandOfKind(int kind)
{
    for (const ToolCommand& row : ToolCommands())
        if (row.kind == kind)
            return &row;
    return nullptr;
}

wxMenu* MakeEditMenu()
{
    auto* menu = new wxMenu;
    menu->Append(wxID_UNDO, Text(IDS_UNDO_PLAIN) + "\tCtrl+Z");
    menu->Append(wxID_REDO, Text(IDS_REDO_PLAIN) + "\tCtrl+Y");
    menu->Append(WxCommand(ID_EDIT_HISTORY), Text(IDS_HISTORY_COMMAND));
    AppendEditCommands(menu);
    menu->AppendSeparator();
    menu->Append(WxCommand(ID_CHOOSE_PAPER), Text(IDS_CHOOSE_PAPER_COMMAND));
    menu->Append(WxCommand(ID_EDIT_PROPERTIES), Text(IDS_PROPERTIES_COMMAND));
    return menu;
}

wxMenu* MakeToolsMenu()
{
    auto* menu = new wxMenu;
    for (int kind : kMainKinds)
        if (const ToolCommand* row = CommandOfKind(kind))
            menu->AppendRadioItem(WxCommand(row->commandId), KindLabel(kind));
    // In wx a radio group is a run of neighbouring radio items in one menu, so the shapes form a
    // group apart from the main kinds.
    auto* shapes = new wxMenu;
    for (int kind = 3; kind <= 86; ++kind) {
        // Kind 5 passes this test; 6 is a shape as well but already stands among the main kinds.
        if (!IsShapeKind(kind) || IsMainKind(kind))
            continue;
        if (const ToolCommand* row = CommandOfKind(kind); row && !KindLabel(kind).empty())
            shapes->AppendRadioItem(WxCommand(row->commandId), KindLabel(kind));
    }
    menu->AppendSeparator();
    menu->AppendSubMenu(shapes, Text(IDS_SHAPES_MENU));
    return menu;
}

} // namespace

void AddDrawingMenus(wxMenuBar* bar)
{
    if (!bar)
        return;
    // The positions are clamped so that a short bar works too. A bar of A, B, C becomes A, Edit,
    // B, Tools, C and then A, Edit, B, Format, Page, Tools, C; an empty one ends as Edit, Tools,
    // Format, Page.
    const size_t count = bar->GetMenuCount();
    bar->Insert(std::min<size_t>(1, count), MakeEditMenu(), Text(IDS_EDIT_MENU));
    bar->Insert(std::min<size_t>(3, bar->GetMenuCount()), MakeToolsMenu(), Text(IDS_TOOLS_MENU));
    // Format and Page after the View menu, which follows Edit.
    AddObjectMenus(bar, std::min<size_t>(2, bar->GetMenuCount() - 1));
}

wxToolBar* MakeToolKindBar(wxWindow* parent)
{
    auto* bar = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS | wxTB_FLAT | wxTB_NODIVIDER);
    // A label is cut at its first tab, since accelerator text belongs in a menu and not on a
    // button.
    for (int kind : kMainKinds)
        if (const ToolCommand* row = CommandOfKind(kind))
            bar->AddRadioTool(WxCommand(row->commandId), KindLabel(kind).BeforeFirst('\t'), wxNullBitmap);
    bar->Realize();
    return bar;
}
