// The picture-operation commands in the drawing window: the effects submenus of the Image
// menu, and the view's handlers and update rules for them.
#pragma once

class CDrawView;
class wxMenuBar;

// Appends the effects submenus to the menu that holds the operation-list command.
void AddImageOperationMenus(wxMenuBar* bar);
void BindImageOperationCommands(CDrawView& view);
