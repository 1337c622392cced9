// The photo-editor hand-over in the running program: the Image menu's command starts the editor
// named in the settings (a stand-in script here) on the selected photo, the photo stays locked
// while the editor runs, and its edited picture comes back when the editor's process ends.
#include "support/application_run.h"
#include "dialog_script.h"
#include "photo_app.h"
#include "support/photo_drawing.h"

#include "app/draw_document.h"
#include "platform/settings/settings_store.h"
#include "view/draw_view.h"
#include "view/photo_editor_link.h"

#include <wx/menu.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

std::string WriteEditor(const std::string& path, const std::string& action)
{
    std::ofstream(path) << "#!/bin/sh\nsleep 0.5\ndest=$(tr -d '\\r' < \"$1\" | sed -n 's/^Destination \\(.*\\) $/\\1/p')\n"
                        << action << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// An earlier test's wxExecute leaves wx's child-process signal handler installed after its
// application is gone; the editor's end would reach that handler. The view notices the
// editor's end by itself, so the handler is put back to the default here.
class PhotoEditorWindow : public ::testing::Test {
protected:
    PhotoEditorWindow() { std::signal(SIGCHLD, SIG_DFL); }
};

} // namespace

TEST_F(PhotoEditorWindow, TheEditedPhotoComesBackWhenTheEditorEnds)
{
    UserFolders user;
    WritePhotoDrawing(user.dir.File("photo.tsl"), user.dir.File("photo.png"));
    CDibBitmap edited(30, 20, 24);
    edited.Fill(RGB(0, 0, 250), 255);
    ASSERT_TRUE(edited.SaveToFile(user.dir.File("edited.png"), KIT_FORMAT_PNG, 0, 0));
    PhotoSelected app(user.dir.File("photo.tsl"));
    ASSERT_TRUE(app.Start());
    Settings().WriteProfileString("Options", "PhotoEditor",
                                  WriteEditor(user.dir.File("editor.sh"), "cp '" + user.dir.File("edited.png") + "' \"$dest\""));

    ASSERT_NE(app.frame->GetMenuBar()->FindItem(WxCommand(ID_EDIT_IN_PHOTO_EDITOR)), nullptr);
    ASSERT_TRUE(MenuEnabled(app.frame, ID_EDIT_IN_PHOTO_EDITOR));
    RunMenuCommand(app.frame, ID_EDIT_IN_PHOTO_EDITOR);
    // While the editor runs the photo is locked: its commands are off.
    EXPECT_TRUE(app.image->m_bLocked);
    EXPECT_FALSE(MenuEnabled(app.frame, ID_EDIT_IN_PHOTO_EDITOR));
    EXPECT_FALSE(MenuEnabled(app.frame, 32958));
    ASSERT_TRUE(RunUntil([&] { return !app.image->m_bLocked; }, 15000));

    SIZE size{};
    app.image->GetPicture()->GetSize(size);
    EXPECT_EQ(size.cx, 30);
    EXPECT_EQ(size.cy, 20);
    EXPECT_TRUE(app.doc->IsModified());
    EXPECT_TRUE(app.view->GetUndo().CanUndo());
    EXPECT_FALSE(std::filesystem::exists(user.dir.File("data/tessaline/Vireolux.xld")));
    EXPECT_TRUE(MenuEnabled(app.frame, ID_EDIT_IN_PHOTO_EDITOR));
    app.doc->Modify(false);
}

TEST_F(PhotoEditorWindow, AMissingEditorIsToldAndThePhotoStaysFree)
{
    UserFolders user;
    WritePhotoDrawing(user.dir.File("photo.tsl"), user.dir.File("photo.png"));
    PhotoSelected app(user.dir.File("photo.tsl"));
    ASSERT_TRUE(app.Start());
    Settings().WriteProfileString("Options", "PhotoEditor", user.dir.File("no-such-editor"));
    DialogScript script;
    script.Start(10000);
    RunMenuCommand(app.frame, ID_EDIT_IN_PHOTO_EDITOR);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("diteur de photos"), std::string::npos);
    EXPECT_FALSE(app.image->m_bLocked);
    EXPECT_FALSE(app.doc->IsModified());
}
