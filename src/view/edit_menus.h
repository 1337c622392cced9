// The drawing frame's menus of the edit, object, text and page commands (the Edit menu's
// clipboard and selection items, the Format and Page menus), the page bar, and the context
// menus, built from the command table with their texts from the string table.
#pragma once

#include <cstddef>
#include <wx/string.h>

class CDrawViewModel;
class wxMenu;
class wxMenuBar;
class wxToolBar;
class wxWindow;

// The window id of a view command: the framework's own (57600 and up) take wx's ids.
int WxViewCommand(int commandId);
// The command id of a window id.
int ProgramViewCommand(int wxId);

// Appends the clipboard and selection commands to the Edit menu.
void AppendEditCommands(wxMenu* edit);
// Inserts the Format menu and the Page menu after the menu at index after.
void AddObjectMenus(wxMenuBar* bar, std::size_t after);
// The name of page (from 0) in the Page menu and the bars: "Page 1" for page 0.
wxString PageLabel(int page);
// A bar of the six page commands, as radio buttons; owned by parent.
wxToolBar* MakePageBar(wxWindow* parent);
// The context menu of a menu id with its title (0: none); the caller owns it.
wxMenu* MakeContextMenu(int menuId, unsigned titleId);
