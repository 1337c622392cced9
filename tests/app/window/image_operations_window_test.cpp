// Picture operations from the drawing window's Image menu: three effects run on a photo, the
// drawing saved and read back to the same pixels, then undone to the photo as it was.
#include "support/application_run.h"

#include "app/draw_document.h"
#include "document/draw_image.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_buffer.h"
#include "platform/kit/kit_formats.h"
#include "resources/command_ids.h"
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

namespace {

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < timeoutMs) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return done();
}

// A photo-like gradient of 240 x 160 pixels, so that every effect visibly changes it.
std::string WritePhoto(const std::string& path)
{
    CDibBitmap dib(240, 160, 24);
    for (int y = 0; y < 160; ++y) {
        BYTE* row = dib.GetBits() + (159 - y) * dib.GetRowBytes();
        for (int x = 0; x < 240; ++x) {
            row[3 * x] = static_cast<BYTE>((x * y) % 256);
            row[3 * x + 1] = static_cast<BYTE>(y * 255 / 159);
            row[3 * x + 2] = static_cast<BYTE>(x * 255 / 239);
        }
    }
    EXPECT_TRUE(dib.SaveToFile(path, KIT_FORMAT_PNG, 0, 0));
    return path;
}

// The picture's pixels as rows of bytes, after its rebuild when it is not loaded.
std::vector<BYTE> Pixels(CDrawImage* image)
{
    CImageBuffer* picture = image->GetPicture();
    SIZE size;
    picture->GetSize(size);
    const CDibBitmap& dib = picture->GetBitmap();
    const BYTE* bits = dib.GetBits();
    return bits ? std::vector<BYTE>(bits, bits + static_cast<std::size_t>(dib.GetRowBytes()) * dib.GetHeight()) : std::vector<BYTE>();
}

void SaveScreen(const std::string& name)
{
    if (const char* out = std::getenv("TESS_TEST_OUTPUT")) {
        std::filesystem::create_directories(out);
        const std::string command = "import -window root '" + std::string(out) + "/" + name + ".png' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

bool MenuEnabled(wxFrame* frame, int command)
{
    wxUpdateUIEvent update(WxCommand(command));
    update.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(update);
    return update.GetEnabled();
}

void RunMenuCommand(wxFrame* frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, WxCommand(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(ImageOperationsWindow, EffectsFromTheMenuAreSavedReadBackAndUndone)
{
    UserFolders user;
    const std::string drawing = user.dir.File("photo.tsl");
    {
        CDrawDoc doc;
        doc.OnNewDocument();
        auto image = std::make_unique<CDrawImage>(CRect(100, 100, 340, 260));
        ASSERT_TRUE(image->LoadFromFile(WritePhoto(user.dir.File("photo.png"))));
        doc.Add(std::move(image), 0);
        ASSERT_TRUE(doc.OnSaveDocument(drawing));
    }
    ApplicationRun run({"-nosplash", drawing});
    ASSERT_TRUE(run.Started());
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

    POINT centre{220, 180};
    view->DocToClientPoint(centre, FALSE);
    wxUIActionSimulator sim;
    sim.MouseMove(view->GetCanvas()->ClientToScreen(wxPoint(centre.x, centre.y)));
    PumpUntil([] { return false; }, 100);
    sim.MouseClick();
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
