// The tool-kind commands: which command chooses which tool kind, and whether choosing it has
// the tool palette refreshed. The Tools menu and the tool bar of the drawing frame are made
// from this table; the palettes send the same commands.
#pragma once

#include <span>

struct ToolCommand {
    int commandId;
    int kind;
    bool refreshesPalette;
};

std::span<const ToolCommand> ToolCommands();
// The row of a command id, or nullptr.
const ToolCommand* FindToolCommand(int commandId);
// The string id of a kind's name in the menus (a shape's own name for shape kinds); 0 if none.
unsigned ToolKindNameId(int kind);
