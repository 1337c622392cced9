// The drawing window's context menus: which menu and title a right click chooses (it also
// selects the object clicked), and the commands each menu offers.
#pragma once

#include "platform/core/geometry.h"

#include <span>

class CDrawViewModel;

struct ContextMenuChoice {
    int menuId = 0;      // 0: no menu
    unsigned titleId = 0; // 0: no title
};

// The click at windowPoint (window pixels): the object under it becomes the only selection
// unless it was selected already.
ContextMenuChoice ChooseContextMenu(CDrawViewModel& view, POINT windowPoint);
// The commands of a menu in order; 0 separates groups.
std::span<const int> ContextMenuCommands(int menuId);
