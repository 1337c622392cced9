// The drawing frame's Edit menu (undo, redo, history, paper) and Tools menu and tool bar of the
// tool kinds, made from the tool-command table with their names from the string table.
#pragma once

class wxMenuBar;
class wxToolBar;
class wxWindow;

// Inserts the Edit menu after the first menu and the Tools menu after the second.
void AddDrawingMenus(wxMenuBar* bar);
// A horizontal bar of the commonest tool kinds, as radio tools; owned by parent.
wxToolBar* MakeToolKindBar(wxWindow* parent);
