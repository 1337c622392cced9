/*
 * Maps the picture commands to operation ids through one table and runs them on the view's
 * selected picture. The lookups translate in both directions by an offset within a run, so no
 * command is listed singly. The two rule functions only answer whether a command may be offered.
 * The run function looks up the row, lets the picture apply the operation, then records undo and
 * repaints if something changed.
 */
#include "view/core/image_operation_commands.h"

#include "document/draw_image.h"
#include "document/undo_op.h"
#include "platform/core/ui_services.h"
#include "view/core/draw_view_model.h"

namespace {

constexpr int kEffect = UNDO_IMAGE_EFFECT;
constexpr int kGeometry = UNDO_IMAGE_GEOMETRY;

// The rows overlap neither in command ids nor in operation ids, so the first match in either
// lookup is the only one. A new row must keep both spans free of the others.
constexpr ImageOperationCommand kCommands[] = {
    {32882, 32889, 1, true, kEffect, true},
    {32906, 32906, 19, true, kEffect, true},
    {32907, 32907, 16, true, kEffect, true},
    {32908, 32909, 21, true, kGeometry, false},
    {32910, 32910, 17, true, kEffect, true},
    {32952, 32957, 9, true, kEffect, true},
    {32958, 32958, 15, false, kEffect, true},
    {32959, 32959, 18, true, kEffect, true},
    {32960, 32960, 20, true, kEffect, true},
    {32961, 32962, 23, false, kGeometry, true},
    {32968, 32973, 30, true, kEffect, true},
    {32976, 32977, 52, true, kEffect, true},
    {32981, 32982, 50, true, kGeometry, true},
    {32983, 32988, 44, true, kEffect, true},
    {32989, 32989, 54, true, kEffect, true},
    {32990, 32996, 36, true, kEffect, true},
    {32997, 32997, 43, false, kEffect, true},
    {32998, 32998, 56, true, kEffect, true},
    {32999, 32999, 55, true, kEffect, true},
    {33006, 33006, 117, false, kEffect, true},
    {33008, 33009, 58, false, kEffect, true},
    {33011, 33018, 60, false, kEffect, true},
    {33019, 33020, 69, false, kEffect, true},
    {33021, 33021, 68, false, kEffect, true},
    {33023, 33030, 71, false, kEffect, true},
    {33031, 33033, 80, false, kEffect, true},
    {33034, 33034, 79, false, kEffect, true},
    {33035, 33035, 118, false, kEffect, false},
    {33037, 33037, 84, false, kEffect, true},
    {33040, 33054, 85, false, kEffect, true},
    {33057, 33057, 100, false, kEffect, true},
    {33060, 33060, 101, false, kEffect, true},
    {33065, 33068, 102, false, kEffect, true},
    {33070, 33074, 106, false, kEffect, true},
    {33114, 33117, 111, false, kEffect, true},
    {33140, 33140, 115, false, kEffect, true},
    {33144, 33144, 116, false, kEffect, true},
};

} // namespace

std::span<const ImageOperationCommand> ImageOperationCommands() { return kCommands; }

const ImageOperationCommand* FindImageOperationCommand(int commandId, int* op)
{
    for (const ImageOperationCommand& row : kCommands)
        if (commandId >= row.firstCommand && commandId <= row.lastCommand) {
            // Command 32985 lies in the run 32983 to 32988, which starts at operation 44, so it
            // yields 44 + 2 = 46.
            if (op)
                *op = row.firstOp + (commandId - row.firstCommand);
            return &row;
        }
    return nullptr;
}

int CommandOfImageOperation(int op)
{
    for (const ImageOperationCommand& row : kCommands) {
        // The row stores no last operation; it follows from the length of the command run.
        // Operation 46 lies in 44 to 49 and leads back to 32985, while 57 falls between rows and
        // gives 0.
        const int last = row.firstOp + (row.lastCommand - row.firstCommand);
        if (op >= row.firstOp && op <= last)
            return row.firstCommand + (op - row.firstOp);
    }
    return 0;
}

BOOL CanRunImageCommand(const CDrawViewModel& view, bool rasterOnly)
{
    const CDrawImage* p = view.m_pImageObj;
    if (!p || view.GetSelection().GetCount() != 1 || p->GetPage() != view.m_nCurrentPage || p->m_bLinked || p->m_bLocked)
        return FALSE;
    return !rasterOnly || p->IsRasterPicture();
}

BOOL CanRunUnrotatedImageCommand(const CDrawViewModel& view)
{
    // The shared rule comes first because it rejects a null picture; only then may the angle be
    // read.
    return CanRunImageCommand(view, false) && view.m_pImageObj->GetAngle() == 0;
}

BOOL RunImageOperationCommand(CDrawViewModel& view, int commandId)
{
    int op = 0;
    const ImageOperationCommand* row = FindImageOperationCommand(commandId, &op);
    CDrawImage* picture = view.m_pImageObj;
    // Only the row and the picture's presence are checked here. Selection, page, link, lock and
    // rasterOnly are left to the update rules, which this function does not call.
    if (!row || !picture)
        return FALSE;
    // Undo needs the picture as it was: a drawing's history may hold no state of it yet.
    if (!view.GetUndo().FindPreviousState(picture->GetId()))
        view.GetUndo().Record(UNDO_BASELINE, picture);
    BOOL changed;
    if (row->waitCursor) {
        // The wait cursor lasts until the end of this block, so it is gone before undo is recorded
        // and the picture redrawn.
        CWaitCursor wait;
        changed = picture->ApplyImageOperation(op, &view);
    } else {
        changed = picture->ApplyImageOperation(op, &view);
    }
    if (!changed)
        return FALSE;
    // Recorded after the operation, so this entry takes the changed picture, whereas the baseline
    // above had to be taken before it.
    view.GetUndo().Record(row->undoCode, picture);
    view.InvalidateObject(picture);
    return TRUE;
}
