// The hand-over to the photo editor without a window: the hand-over file's bytes, the desktop
// entries the default editor comes from, and the picture's round trip through a stand-in
// editor, locked while it runs and unlocked when its process ends.
#include "document/draw_doc.h"
#include "document/draw_image.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_buffer.h"
#include "platform/kit/kit_formats.h"
#include "support/temp_folder.h"
#include "view/core/photo_editor_handover.h"
#include "view/core/photo_editor_sessions.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

TEST(PhotoEditorHandOver, TheFileReadsAsTheEditorExpectsIt)
{
    // The picture's path stands on both the Source and Destination lines. Each line but the last
    // ends with a space before its line break, and the handle ends the text without one.
    EXPECT_EQ(PhotoEditorHandOverText("/tmp/p/~zenik1.png", 4242),
              "Version 1 \r\nSender Tessaline \r\nSource /tmp/p/~zenik1.png \r\nDestination /tmp/p/~zenik1.png \r\nHandle 4242");
    // A handle with its high bit set reads as a negative number.
    EXPECT_EQ(PhotoEditorHandOverText("a", -2147483647 - 1),
              "Version 1 \r\nSender Tessaline \r\nSource a \r\nDestination a \r\nHandle -2147483648");
}

TEST(PhotoEditorHandOver, DesktopCommandsGetThePictureWithoutAShell)
{
    struct Row {
        const char* exec;
        bool ok;
        std::vector<std::string> argv;
    };
    // The picture's path holds a space and must still arrive as one argument. It replaces %U, %f
    // or %F, also inside a word as in --file=%f, and is appended when the command has no such
    // code. %i and %c vanish and %% becomes a single percent sign. An open quote, an empty
    // command, or one with nothing left after its codes are dropped, as with %k, gives false.
    const Row rows[] = {
        {"gimp-2.10 %U", true, {"gimp-2.10", "/p/a b.png"}},
        {"eog", true, {"eog", "/p/a b.png"}},
        {"\"/opt/My Editor/run\" --new-window %f", true, {"/opt/My Editor/run", "--new-window", "/p/a b.png"}},
        {"viewer %i %c --file=%f 100%%", true, {"viewer", "--file=/p/a b.png", "100%"}},
        {"sh -c \"echo \\\"$1\\\"\" %F", true, {"sh", "-c", "echo \"$1\"", "/p/a b.png"}},
        {"broken \"quote", false, {}},
        {"", false, {}},
        {"%k", false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.exec);
        std::vector<std::string> argv;
        EXPECT_EQ(DesktopExecArguments(r.exec, "/p/a b.png", argv), r.ok);
        // The arguments are compared only on success; what a failed call leaves in argv is not
        // fixed by this test.
        if (r.ok)
            EXPECT_EQ(argv, r.argv);
    }
}

TEST(PhotoEditorHandOver, DesktopEntriesAreReadFromTheirApplicationsFolders)
{
    // The later group has an Exec line too, so the result shows that only the [Desktop Entry]
    // group counts and that the carriage return is not kept.
    EXPECT_EQ(DesktopEntryExec("[Desktop Entry]\r\nName=Editor\r\nExec=editor %U\r\n[Desktop Action new]\nExec=editor --new\n"),
              "editor %U");
    EXPECT_EQ(DesktopEntryExec("[Desktop Action new]\nExec=editor --new\n"), "");

    TempFolder dir;
    std::filesystem::create_directories(dir.File("share/applications"));
    std::ofstream(dir.File("share/applications/editor.desktop")) << "[Desktop Entry]\nExec=editor %f\n";
    // The first folder does not exist, so finding the entry in the second shows that the search
    // goes on past a missing one.
    const std::vector<std::string> dirs = {dir.File("none"), dir.File("share")};
    EXPECT_EQ(FindDesktopEntry("editor.desktop", dirs), dir.File("share/applications/editor.desktop"));
    EXPECT_EQ(FindDesktopEntry("other.desktop", dirs), "");
    // Joined to share/applications, this name would lead to the entry that exists, yet it is not
    // found: a name that climbs out of the folder is refused.
    EXPECT_EQ(FindDesktopEntry("../applications/editor.desktop", dirs), "");

    // A chosen editor wins over the desktop's command and receives the hand-over file; the
    // desktop's default receives the picture itself. With neither, the list is empty.
    EXPECT_EQ(PhotoEditorArguments("/opt/editor", "eog %f", "/u/Vireolux.xld", "/t/p.png"),
              (std::vector<std::string>{"/opt/editor", "/u/Vireolux.xld"}));
    EXPECT_EQ(PhotoEditorArguments("", "eog %f", "/u/Vireolux.xld", "/t/p.png"), (std::vector<std::string>{"eog", "/t/p.png"}));
    EXPECT_TRUE(PhotoEditorArguments("", "", "/u/Vireolux.xld", "/t/p.png").empty());
}

namespace {

// A drawing with one 40 x 30 photo, selected in a view.
class PhotoEditorSession : public ::testing::Test {
protected:
    PhotoEditorSession()
    {
        doc.OnNewDocument();
        view.OnInitialUpdate();
        CDibBitmap dib(40, 30, 24);
        dib.Fill(RGB(10, 200, 30), 255);
        auto picture = std::make_unique<CDrawImage>(CRect(100, 100, 500, 400));
        picture->SetImageFromDib(dib);
        // The raw pointer is taken before the document becomes the owner, and is good for as long
        // as the object lives.
        image = picture.get();
        doc.Add(std::move(picture), 0);
        view.Select(image);
    }
    // A stand-in editor: a script that waits a little, then does what it is told with the
    // picture named on the hand-over file's Destination line.
    std::string Editor(const std::string& action)
    {
        const std::string path = dir.File("editor.sh");
        // The script gets the hand-over file as $1, strips the carriage returns, and takes the
        // path between "Destination " and the space that ends the line. The sleep leaves the test
        // time to see the picture locked while the editor runs.
        std::ofstream(path) << "#!/bin/sh\nsleep 0.3\ndest=$(tr -d '\\r' < \"$1\" | sed -n 's/^Destination \\(.*\\) $/\\1/p')\n"
                            << action << "\n";
        // The script must be executable to be started. Its stream was a temporary, so the file is
        // already complete and closed.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    bool WaitForEnd()
    {
        // The end of the editor is noticed by polling, at most 200 times with 25 ms between, about
        // 5 seconds. An editor that hangs thus fails the test instead of blocking it.
        for (int i = 0; i < 200 && sessions.IsRunning(); ++i) {
            sessions.Poll(view);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return !sessions.IsRunning();
    }
    SIZE PictureSize()
    {
        SIZE size{};
        image->GetPicture()->GetSize(size);
        return size;
    }

    // Members are destroyed in reverse order: the sessions go before the view and drawing they
    // work on, and the folder goes last.
    TempFolder dir;
    CDrawDoc doc;
    TestView view{&doc};
    CDrawImage* image = nullptr;
    CPhotoEditorSessions sessions;
};

} // namespace

TEST_F(PhotoEditorSession, AnEditedPictureComesBackWhenTheEditorEnds)
{
    // The size and colour both differ from the fixture's 40 x 30 green photo, so either one shows
    // whether the edited file was read back.
    CDibBitmap edited(20, 10, 24);
    edited.Fill(RGB(250, 0, 0), 255);
    ASSERT_TRUE(edited.SaveToFile(dir.File("edited.png"), KIT_FORMAT_PNG, 0, 0));
    const std::string handOver = dir.File("Vireolux.xld");
    // The single quotes protect the folder's path in the shell, and $dest is filled in by the
    // script from the hand-over file.
    PhotoEditorChoice editor{Editor("cp '" + dir.File("edited.png") + "' \"$dest\""), ""};

    ASSERT_EQ(sessions.Start(view, editor, handOver, 7), CPhotoEditorSessions::StartResult::Started);
    EXPECT_TRUE(image->m_bLocked);
    EXPECT_TRUE(std::filesystem::exists(handOver));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(image->m_bLocked);
    EXPECT_EQ(PictureSize().cx, 20);
    EXPECT_EQ(PictureSize().cy, 10);
    EXPECT_EQ(image->GetPicture()->GetBitmap().GetPixelColor(5, 5), RGB(250, 0, 0));
    EXPECT_TRUE(view.GetUndo().CanUndo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(std::filesystem::exists(handOver));
}

TEST_F(PhotoEditorSession, AnEditorThatChangesNothingOrDiesOnlyUnlocks)
{
    // The first script ends normally without touching the picture; in the second the shell kills
    // itself, $$ being its own process id.
    for (const char* action : {"true", "kill -9 $$"}) {
        SCOPED_TRACE(action);
        // Building the fixture may have marked the drawing as modified, so the flag is cleared for
        // the check below to speak of the session alone.
        doc.SetModifiedFlag(FALSE);
        const std::string handOver = dir.File("Vireolux.xld");
        ASSERT_EQ(sessions.Start(view, PhotoEditorChoice{Editor(action), ""}, handOver, 7), CPhotoEditorSessions::StartResult::Started);
        EXPECT_TRUE(image->m_bLocked);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_FALSE(image->m_bLocked);
        EXPECT_EQ(PictureSize().cx, 40);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(std::filesystem::exists(handOver));
        image->m_bLocked = FALSE;
    }
}

TEST_F(PhotoEditorSession, NoEditorOrNoHandOverFileLeavesTheObjectUnlocked)
{
    EXPECT_EQ(sessions.Start(view, PhotoEditorChoice{dir.File("no-such-editor"), ""}, dir.File("Vireolux.xld"), 7),
              CPhotoEditorSessions::StartResult::NoEditor);
    EXPECT_FALSE(image->m_bLocked);
    EXPECT_FALSE(std::filesystem::exists(dir.File("Vireolux.xld")));
    EXPECT_EQ(sessions.Start(view, PhotoEditorChoice{"", ""}, dir.File("Vireolux.xld"), 7),
              CPhotoEditorSessions::StartResult::NoEditor);
    // The editor exists this time, but the folder "missing" was never made, so the hand-over file
    // cannot be written and the picture must not stay locked.
    EXPECT_EQ(sessions.Start(view, PhotoEditorChoice{Editor("true"), ""}, dir.File("missing/Vireolux.xld"), 7),
              CPhotoEditorSessions::StartResult::NoHandOverFile);
    EXPECT_FALSE(image->m_bLocked);
    EXPECT_FALSE(sessions.IsRunning());
}

TEST_F(PhotoEditorSession, APictureThatLeftTheDrawingIsNotTouchedWhenItsEditorEnds)
{
    ASSERT_EQ(sessions.Start(view, PhotoEditorChoice{Editor("true"), ""}, dir.File("Vireolux.xld"), 7),
              CPhotoEditorSessions::StartResult::Started);
    view.Deselect(image);
    // Remove passes ownership to the test, which keeps the object alive outside the drawing so
    // that its lock can still be read after the editor ends.
    std::unique_ptr<CDrawObj> removed = doc.Remove(image);
    ASSERT_TRUE(WaitForEnd());
    // The lock set by Start is still there because the session leaves a removed picture alone, yet
    // the hand-over file is deleted all the same.
    EXPECT_TRUE(static_cast<CDrawImage*>(removed.get())->m_bLocked);
    EXPECT_FALSE(std::filesystem::exists(dir.File("Vireolux.xld")));
}
