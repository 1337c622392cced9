// The editing view's commands as rows of id, action and update rule: the edit, selection,
// order, turn, alignment, lock, text-object and page commands, and the update rules of the
// view commands whose actions the window binds itself (zoom, grid, guides, spread, disc hole).
// The window binds every row; menus, keys, context menus and palettes reach the same rows.
#pragma once

#include <span>
#include <string>

class CDrawViewModel;

// What an update rule says of a command's menu item or button.
struct CommandState {
    bool enabled = true;
    int check = -1;      // 0 or 1 to set the mark; -1 leaves it
    unsigned textId = 0; // a string of the table to show as the item's text; 0 leaves it
    bool leave = false;  // the rule says nothing: the item keeps its state
};

struct ViewCommand {
    int commandId;
    // Null for a command whose action the window binds elsewhere.
    void (*run)(CDrawViewModel& view);
    CommandState (*update)(const CDrawViewModel& view);
};

std::span<const ViewCommand> ViewCommands();
const ViewCommand* FindViewCommand(int commandId);
// Runs the command when its rule enables it; false when it was not run.
bool RunViewCommand(CDrawViewModel& view, int commandId);
CommandState ViewCommandState(const CDrawViewModel& view, int commandId);
