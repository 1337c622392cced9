/*
 * Checks the table that ties menu commands to image operations, and the conditions under which
 * such a command is offered. The table is read both ways, from command to operation and back, so
 * the two directions must agree. The second test spoils one condition at a time on a selected
 * picture and repairs it before the next, so each refusal has a single cause.
 */
#include "view_fixtures.h"

#include "document/draw_image.h"
#include "document/draw_rect.h"
#include "document/undo_op.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "view/core/image_operation_commands.h"

#include <gtest/gtest.h>

TEST(ImageOperationCommands, CommandsNameTheirOperationsUndoCodesAndCursor)
{
    struct Row {
        int command, op, undo;
        bool raster, wait;
    };
    const Row rows[] = {
        {32882, 1, UNDO_IMAGE_EFFECT, true, true},    {32889, 8, UNDO_IMAGE_EFFECT, true, true},
        {32908, 21, UNDO_IMAGE_GEOMETRY, true, false}, {32909, 22, UNDO_IMAGE_GEOMETRY, true, false},
        {32958, 15, UNDO_IMAGE_EFFECT, false, true},  {32957, 14, UNDO_IMAGE_EFFECT, true, true},
        {32961, 23, UNDO_IMAGE_GEOMETRY, false, true}, {33035, 118, UNDO_IMAGE_EFFECT, false, false},
        {33023, 71, UNDO_IMAGE_EFFECT, false, true},  {33117, 114, UNDO_IMAGE_EFFECT, false, true},
        {33144, 116, UNDO_IMAGE_EFFECT, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        int op = 0;
        // The operation number comes back through the pointer, the undo code and flags through the
        // row.
        const ImageOperationCommand* row = FindImageOperationCommand(r.command, &op);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(op, r.op);
        EXPECT_EQ(row->undoCode, r.undo);
        EXPECT_EQ(row->rasterOnly, r.raster);
        EXPECT_EQ(row->waitCursor, r.wait);
        EXPECT_EQ(CommandOfImageOperation(r.op), r.command);
    }
    int commands = 0;
    for (const ImageOperationCommand& row : ImageOperationCommands())
        commands += row.lastCommand - row.firstCommand + 1;
    EXPECT_EQ(commands, 111);
    // These operations have no menu command; 0 is the answer for that.
    for (int op : {25, 26, 27, 28, 29, 57, 83})
        EXPECT_EQ(CommandOfImageOperation(op), 0) << op;
    EXPECT_EQ(FindImageOperationCommand(32890, nullptr), nullptr);
}

TEST(ImageOperationCommands, OfferedForOneUnlockedStoredPictureOnTheCurrentPage)
{
    TempFolder folder;
    CDrawDoc doc;
    TestView view(&doc);
    view.OnInitialUpdate();
    auto owned = std::make_unique<CDrawImage>(CRect(10, 10, 110, 110));
    ASSERT_TRUE(owned->LoadFromFile(WriteSolidPng(folder, "p.png", 8, 8, RGB(1, 2, 3))));
    // The document takes ownership below, so the plain pointer is taken before the move.
    CDrawImage* image = owned.get();
    doc.Add(std::move(owned), 0);
    auto box = std::make_unique<CDrawRect>(CRect(200, 200, 300, 300));
    CDrawObj* other = box.get();
    doc.Add(std::move(box), 0);

    EXPECT_FALSE(CanRunImageCommand(view, false));
    view.Select(image);
    EXPECT_TRUE(CanRunImageCommand(view, false));
    EXPECT_TRUE(CanRunImageCommand(view, true));
    EXPECT_TRUE(CanRunUnrotatedImageCommand(view));

    image->m_bLocked = TRUE;
    EXPECT_FALSE(CanRunImageCommand(view, false));
    image->m_bLocked = FALSE;
    image->m_bLinked = TRUE;
    EXPECT_FALSE(CanRunImageCommand(view, false));
    image->m_bLinked = FALSE;
    // The picture is still selected but lies on another page than the current one, and that alone
    // refuses the command.
    image->SetPage(1);
    EXPECT_FALSE(CanRunImageCommand(view, false));
    image->SetPage(0);

    view.Select(other, TRUE);
    EXPECT_FALSE(CanRunImageCommand(view, false));
}
