// The view's picture-operation commands: which operation each command runs on the selected
// picture, when it is offered, whether it shows the wait cursor and what it records for undo.
#pragma once

#include "platform/core/wintypes.h"

#include <span>

class CDrawViewModel;

// A run of consecutive command ids naming consecutive operation ids.
struct ImageOperationCommand {
    int firstCommand;
    int lastCommand;
    int firstOp;
    bool rasterOnly;   // offered only for raster pictures; else for vector ones as well
    int undoCode;
    bool waitCursor;
};

std::span<const ImageOperationCommand> ImageOperationCommands();
// The run holding the command (and the command's operation in *op); null for another id.
const ImageOperationCommand* FindImageOperationCommand(int commandId, int* op);
// The command that runs the operation; 0 when none does.
int CommandOfImageOperation(int op);

// The update rules: a single selected picture on the current page, stored in the document and
// not locked; raster: holding a raster picture; unrotated: at angle 0.
BOOL CanRunImageCommand(const CDrawViewModel& view, bool rasterOnly);
BOOL CanRunUnrotatedImageCommand(const CDrawViewModel& view);
// Runs the command's operation interactively; on success records its undo code and redraws
// the picture. TRUE when the picture changed.
BOOL RunImageOperationCommand(CDrawViewModel& view, int commandId);
