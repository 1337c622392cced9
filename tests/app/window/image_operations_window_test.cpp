// Picture operations from the drawing window's Image menu: three effects run on a photo, the
// drawing saved and read back to the same pixels, then undone to the photo as it was.
#include "support/application_run.h"

#include "app/core/app_settings.h"
#include "app/draw_document.h"
#include "document/draw_image.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_buffer.h"
#include "platform/kit/kit_formats.h"
#include "resources/command_ids.h"
#include "support/photo_drawing.h"
#include "support/temp_folder.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

TEST(ImageOperationsWindow, EffectsFromTheMenuAreSavedReadBackAndUndone)
{
    UserFolders user;
    const std::string drawing = user.dir.File("photo.tsl");
    WritePhotoDrawing(drawing, user.dir.File("photo.png"));
    ApplicationRun run({"-nosplash", drawing});
    ASSERT_TRUE(run.Started());
    // The effects take their batch values: their dialogs are driven by the effect dialog tests.
    g_bDefGraphicParams = TRUE;
    CDrawDocument* doc = run.App().GetOpenDocuments().at(0);
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return view->GetCanvas()->IsShownOnScreen(); }));
    PumpUntil([] { return false; }, 300);
    auto* image = static_cast<CDrawImage*>(doc->Doc().GetObjects().GetHead());
    wxFrame* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);

    // Nothing selected: the effects are off.
    EXPECT_FALSE(MenuEnabled(frame, 32958));

    ClickOnDrawing(view, POINT{220, 180});
    ASSERT_TRUE(PumpUntil([&] { return view->IsSelected(image); }));
    const std::vector<BYTE> original = Pixels(image);
    ASSERT_FALSE(original.empty());

    // A kit filter (negative), an engine warp (twirl) and the dispatcher's own grey loop, each
    // reached through the Image menu's effects.
    for (int command : {32958, 33008, 32997}) {
        SCOPED_TRACE(command);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(WxCommand(command));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->GetItemLabelText().empty());
        ASSERT_TRUE(MenuEnabled(frame, command));
        RunMenuCommand(frame, command);
        PumpUntil([] { return false; }, 100);
    }
    ASSERT_EQ(image->GetPicture()->GetOperations().GetCount(), 3);
    const std::vector<BYTE> changed = Pixels(image);
    EXPECT_NE(changed, original);
    EXPECT_TRUE(doc->IsModified());
    PumpUntil([] { return false; }, 300);
    SaveScreen("image-operations");

    // Saved and read back, the picture replays its operations to the same pixels.
    const std::string saved = user.dir.File("photo-effects.tsl");
    ASSERT_TRUE(doc->Doc().OnSaveDocument(saved));
    {
        CDrawDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(saved));
        auto* back = dynamic_cast<CDrawImage*>(reopened.GetObjects().GetHead());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetPicture()->GetOperations().GetCount(), 3);
        EXPECT_EQ(Pixels(back), changed);
    }

    // Undone three times, the picture is the photo again.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(view->GetUndo().CanUndo());
        {
            wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
            frame->GetEventHandler()->ProcessEvent(undo);
        }
        PumpUntil([] { return false; }, 100);
    }
    auto* undone = static_cast<CDrawImage*>(doc->Doc().GetObjects().GetHead());
    EXPECT_EQ(undone->GetPicture()->GetOperations().GetCount(), 0);
    EXPECT_EQ(Pixels(undone), original);
    doc->Modify(false);
}
