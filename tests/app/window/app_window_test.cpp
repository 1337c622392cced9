// Starts the application as the program does, with a command line, under the virtual display.
#include "app/child_frames.h"
#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/core/app_settings.h"
#include "app/core/frame_rules.h"
#include "app/core/open_rules.h"
#include "app/core/shell_files.h"
#include "resources/command_ids.h"
#include "app/progress_bar.h"
#include "app/wx_resources.h"
#include "document/draw_image.h"
#include "imaging/image_buffer.h"
#include "document/handle_images.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "app/save_or_send_dialog.h"
#include "app/splash_window.h"
#include "app/wx_text.h"
#include "imaging/engine/progress_hooks.h"
#include "library/text_content_source.h"
#include "platform/archive/byte_array.h"
#include "platform/settings/settings_store.h"
#include "resources/app_ids.h"
#include "support/application_run.h"
#include "support/ui_driver.h"

#include "library/gallery/thumbnail_gallery.h"
#include "support/temp_folder.h"
#include "resources/view_ids.h"
#include "view/doc_strip.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "resources/property_ids.h"
#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <functional>
#include <unistd.h>

namespace {

// Answers every modal dialog with OK without showing it, and keeps the message boxes' texts.
class DialogRecorder : public wxModalDialogHook {
public:
    DialogRecorder() { Register(); }
    ~DialogRecorder() override { Unregister(); }
    std::vector<std::string> messages;
    std::vector<std::string> titles;
    int answer = wxID_OK; // what every dialog answers

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            messages.push_back(box->GetMessage().utf8_string());
        else
            titles.push_back(dialog->GetTitle().utf8_string());
        return answer;
    }
    void Exit(wxDialog*) override {}
};

// An empty drawing saved as the program saves it.
bool SaveNewDrawing(const std::string& path)
{
    CDrawDoc saved;
    saved.OnNewDocument();
    return saved.OnSaveDocument(path);
}

} // namespace

TEST(ApplicationWindow, OpensTheDrawingOfTheCommandLineAndShutsDownInOrder)
{
    UserFolders user;
    const std::string drawing = user.dir.File("carte.tsl");
    ASSERT_TRUE(SaveNewDrawing(drawing));
    DialogRecorder dialogs;
    {
        ApplicationRun run({"-nosplash", drawing});
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.App().RegisteredDrawingCount(), 1);
        EXPECT_EQ(run.App().GetOpenDocSet().GetCount(), 1);
        ASSERT_EQ(run.App().GetOpenDocuments().size(), 1u);
        CDrawDocument* doc = run.App().GetOpenDocuments()[0];
        EXPECT_EQ(doc->Doc().GetPathName(), drawing);
        auto* frame = dynamic_cast<CSplitFrame*>(doc->GetFirstView()->GetFrame());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_NE(frame->GetMenuBar()->FindItem(wxID_FILE1), nullptr); // the recent file, listed
        // The editing view lays the page out and the frame's title shows its zoom.
        for (int i = 0; i < 20; ++i)
            wxYield();
        EXPECT_EQ(frame->GetTitle(), "carte.tsl - " + std::to_string(frame->GetZoomPercent()) + " %");
        frame->SetZoomPercent(75);
        EXPECT_EQ(frame->GetTitle(), "carte.tsl - 75 %");

        // The same file again, by another spelling of its path: no second drawing.
        EXPECT_EQ(run.App().OpenDocumentFile(user.dir.File("./carte.tsl")), doc);
        EXPECT_EQ(run.App().RegisteredDrawingCount(), 1);
        // Database texts in the drawings are read from the content library.
        EXPECT_EQ(TextContent(), &LibraryTextContent());
    }
    EXPECT_EQ(TextContent(), nullptr); // nothing left pointing into the closed program
    EXPECT_TRUE(dialogs.messages.empty());
    // The installed fonts were listed for the palettes.
    EXPECT_EQ(TempFolder::Read(FontListPath()).compare(0, 4, "num="), 0);
    // The orderly shut-down wrote the settings and the recent drawings.
    CSettingsStore store(CSettingsStore::DefaultUserFile(), "");
    EXPECT_EQ(store.GetProfileInt("Options", "GridSize", -1), 157);
    EXPECT_EQ(store.GetProfileString("MRU", "File1", ""), drawing);
}

TEST(ApplicationWindow, AFileThatCannotBeOpenedIsReportedAndTheProgramGoesOn)
{
    UserFolders user;
    DialogRecorder dialogs;
    ApplicationRun run({"-nosplash", user.dir.File("absent.tsl")});
    ASSERT_TRUE(run.Started());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Impossible d'ouvrir le fichier " + user.dir.File("absent.tsl") + ".");
    EXPECT_EQ(run.App().RegisteredDrawingCount(), 0);
    EXPECT_NE(run.App().m_pTemplateBrowserFrame, nullptr);
}

TEST(ApplicationWindow, PicturesLeaveNoEmptyDrawingAndTheLimitIsTwenty)
{
    UserFolders user;
    DialogRecorder dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainApp& app = run.App();
    TempFolder::Write(user.dir.File("photo.JPG"), "not really a picture");
    EXPECT_EQ(app.OpenDocumentFile(user.dir.File("photo.JPG")), nullptr);
    EXPECT_EQ(app.RegisteredDrawingCount(), 0);
    EXPECT_EQ(app.GetDocManager()->GetDocumentsVector().size(), 1u); // the template browser only
    ASSERT_EQ(dialogs.messages.size(), 1u);

    for (int i = 0; i < 20; ++i)
        ASSERT_NE(app.NewDrawing(), nullptr) << i;
    dialogs.messages.clear();
    EXPECT_EQ(app.NewDrawing(), nullptr);
    EXPECT_EQ(app.RegisteredDrawingCount(), 20);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], ResString(5002).utf8_string());

    // A background open is neither limited nor registered, and shows nothing.
    {
        COpenModeScope background(OPEN_BACKGROUND);
        CDrawDocument* doc = app.NewDrawing();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetFirstView()->GetFrame(), nullptr);
        EXPECT_EQ(app.RegisteredDrawingCount(), 20);
        doc->DeleteAllViews();
    }
    // Closing a drawing frees its place.
    app.GetOpenDocuments().back()->DeleteAllViews();
    EXPECT_EQ(app.RegisteredDrawingCount(), 19);
}

TEST(ApplicationWindow, ProgressOfLongWorkInTheStatusBar)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainFrame* frame = run.App().GetMainFrame();
    EXPECT_TRUE(frame->OnImageProgress(-5));
    ASSERT_TRUE(TheProgressBar().IsShown());
    EXPECT_EQ(TheProgressBar().GetPos(), 0);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), ResString(1007));
    EXPECT_TRUE(frame->OnImageProgress(40));
    EXPECT_EQ(TheProgressBar().GetPos(), 40);
    EXPECT_GT(TheProgressBar().LastRect().left, 0); // after the text
    ASSERT_NE(g_pfnImageProgress, nullptr);             // the pixel engine reports to the frame
    g_pfnImageProgress(30);
    EXPECT_EQ(TheProgressBar().GetPos(), 30);
    EXPECT_TRUE(frame->OnImageProgress(150));
    EXPECT_FALSE(TheProgressBar().IsShown());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), ResString(57345));
}

TEST(ApplicationWindow, SplashGoesAtTheFirstKeyWhichItConsumes)
{
    UserFolders user;
    {
        ApplicationRun run({"-nosplash"});
        ASSERT_TRUE(run.Started());
        EXPECT_FALSE(CSplashWindow::IsShown_());
    }
    ApplicationRun run({});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(CSplashWindow::IsShown_());
    EXPECT_FALSE(CSplashWindow::PreTranslateAppMessage(wxMouseEvent(wxEVT_MOTION)));
    EXPECT_TRUE(CSplashWindow::IsShown_());
    EXPECT_TRUE(CSplashWindow::PreTranslateAppMessage(wxKeyEvent(wxEVT_KEY_DOWN)));
    EXPECT_FALSE(CSplashWindow::IsShown_());
}

TEST(ApplicationWindow, HelpPagesOpenInTheHelpFrameOnlyFromTheHelpFolder)
{
    UserFolders user;
    DialogRecorder dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    run.App().ShowHelpPage("../res_fra6218.res");
    EXPECT_EQ(run.App().m_pInternetFrame, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    run.App().ShowHelpPage("index.htm");
    ASSERT_NE(run.App().m_pInternetFrame, nullptr);
    EXPECT_EQ(run.App().m_pInternetFrame->GetTitle(), ResString(72));
    wxFrame* frame = run.App().m_pInternetFrame;
    run.App().ShowHelpPage("visite.htm");
    EXPECT_EQ(run.App().m_pInternetFrame, frame);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(ApplicationWindow, TemplatesFromMemoryAreNumberedUntitledCopies)
{
    UserFolders user;
    CByteArray bytes;
    {
        CDrawDoc source;
        source.OnNewDocument();
        CTemplateBytesScope toMemory(bytes);
        ASSERT_TRUE(source.OnSaveDocument("modele"));
    }
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    wxDocument* first = run.App().OpenDocumentFromMemory("modele", bytes);
    wxDocument* second = run.App().OpenDocumentFromMemory("modele", bytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetUserReadableName(), "Dessin1");
    EXPECT_EQ(second->GetUserReadableName(), "Dessin2");
    EXPECT_FALSE(first->GetDocumentSaved());
    EXPECT_EQ(g_pTemplateBytes, nullptr);
    EXPECT_EQ(run.App().RegisteredDrawingCount(), 2);
    // A new drawing takes the next number of the same counter.
    EXPECT_EQ(run.App().NewDrawing()->GetUserReadableName(), "Dessin3");
}

TEST(ApplicationWindow, DroppedDrawingsOpenAndDroppedNonPicturesAreTold)
{
    UserFolders user;
    DialogRecorder dialogs;
    const std::string drawing = user.dir.File("dessin.tsl");
    ASSERT_TRUE(SaveNewDrawing(drawing));
    TempFolder::Write(user.dir.File("photo.png"), "x");
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    auto* files = new wxString[2]{wxString::FromUTF8(drawing), wxString::FromUTF8(user.dir.File("photo.png"))};
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 2, files); // owns the array
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(drop);
    ASSERT_EQ(run.App().RegisteredDrawingCount(), 1);
    EXPECT_EQ(run.App().GetOpenDocuments()[0]->Doc().GetPathName(), drawing);
    // The "picture" is none: no empty drawing is left behind, and the user is told.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(ApplicationWindow, SaveOrSendAsksWithTheCaptionOfItsUse)
{
    UserFolders user;
    DialogRecorder dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDlgSaveOrSend exportPages(run.App().GetMainFrame());
    exportPages.m_bExport = true;
    exportPages.m_nChoice = 1;
    EXPECT_EQ(exportPages.DoModal(), wxID_OK);
    EXPECT_EQ(exportPages.m_nChoice, 0); // mail is the choice it opens with
    CDlgSaveOrSend send(run.App().GetMainFrame());
    EXPECT_EQ(send.DoModal(), wxID_OK);
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{ResString(3746).utf8_string(), ResString(3747).utf8_string()}));
}

TEST(ApplicationWindow, PicturesOfTheResourceLibraryAreLoadedAtStartUp)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    for (const CDibBitmap* handle : {&g_bmpHandleRotate, &g_bmpHandleCorner, &g_bmpHandleEdge, &g_bmpHandleAdjust})
        EXPECT_FALSE(handle->IsEmpty());
    EXPECT_EQ(g_bmpHandleCorner.GetWidth(), 10);
    EXPECT_EQ(g_bmpHandleAdjust.GetWidth(), 19);
    EXPECT_TRUE(g_hCdPresentIcons[2].IsOk());
    EXPECT_TRUE(g_hCdAbsentIcons[3].IsOk());
    EXPECT_TRUE(g_hCursorText.IsOk());
    EXPECT_TRUE(LoadBitmapResource(538).IsOk());
}

TEST(ApplicationWindow, SplashGoesByItselfAfterItsTimer)
{
    UserFolders user;
    ApplicationRun run({});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(CSplashWindow::IsShown_());
    const wxLongLong start = wxGetLocalTimeMillis();
    while (CSplashWindow::IsShown_() && wxGetLocalTimeMillis() - start < 5000) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_FALSE(CSplashWindow::IsShown_());
    EXPECT_GE((wxGetLocalTimeMillis() - start).GetValue(), 500);
}

TEST(ApplicationWindow, ARelativeCommandLineNameIsKeptWhole)
{
    UserFolders user;
    ASSERT_TRUE(SaveNewDrawing(user.dir.File("carte.tsl")));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(user.dir.Path());
    {
        ApplicationRun run({"-nosplash", "./carte.tsl"});
        ASSERT_TRUE(run.Started());
        ASSERT_EQ(run.App().RegisteredDrawingCount(), 1);
        EXPECT_EQ(run.App().GetOpenDocuments()[0]->Doc().GetPathName(), user.dir.File("carte.tsl"));
    }
    std::filesystem::current_path(previous);
}

TEST(ApplicationWindow, TheDrawingMenusCommandsReachTheEditingView)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDrawDocument* doc = run.App().NewDrawing();
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CSplitFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 20; ++i)
        wxYield();
    ASSERT_NE(frame->GetMenuBar()->FindItem(WxCommand(32860)), nullptr); // "Zoom avant"
    wxCommandEvent actual(wxEVT_MENU, WxCommand(32858));
    frame->GetEventHandler()->ProcessEvent(actual);
    EXPECT_EQ(frame->GetZoomPercent(), 100);
    wxCommandEvent zoomIn(wxEVT_MENU, WxCommand(32860));
    frame->GetEventHandler()->ProcessEvent(zoomIn);
    EXPECT_GT(frame->GetZoomPercent(), 100);
    EXPECT_EQ(frame->GetTitle().utf8_string(), SplitFrameTitle("Dessin1", 0, frame->GetZoomPercent()));
}

TEST(ApplicationWindow, SavingANewDrawingNamesItsFrameAndListsIt)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDrawDocument* doc = run.App().NewDrawing();
    ASSERT_NE(doc, nullptr);
    // The framework's save dialog adds the pattern to the template's name itself.
    EXPECT_EQ(doc->GetDocumentTemplate()->GetDescription().utf8_string(), "Dessins Tessaline");
    auto* frame = dynamic_cast<CSplitFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    const std::string path = user.dir.File("nouvelle carte.tsl");
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path)));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(doc->Doc().GetPathName(), path);
    EXPECT_EQ(frame->GetTitle().utf8_string(), SplitFrameTitle("nouvelle carte.tsl", 0, frame->GetZoomPercent()));
    CDocToolbar* strip = run.App().GetMainFrame()->GetDocStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->GetItemCount(), 1);
    EXPECT_EQ(strip->GetItemName(0).utf8_string(), "nouvelle carte.tsl");
    std::string first;
    int position = -1;
    ASSERT_TRUE(run.App().GetNextRecentPath(position, first));
    EXPECT_EQ(first, path);
}

TEST(ApplicationWindow, ClosingTheMainWindowAsksToSaveAModifiedDrawing)
{
    UserFolders user;
    DialogRecorder dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDrawDocument* doc = run.App().NewDrawing();
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    CMainFrame* frame = run.App().GetMainFrame();

    dialogs.answer = wxID_CANCEL;
    EXPECT_FALSE(frame->Close(false));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(run.App().RegisteredDrawingCount(), 1);
    EXPECT_EQ(run.App().GetMainFrame(), frame);

    dialogs.answer = wxID_NO;
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(run.App().RegisteredDrawingCount(), 0);
}

TEST(ApplicationWindow, TheDocumentStripListsTheDrawingsUnderTheDeskAndFollowsItsCommand)
{
    UserFolders user;
    const std::string first = user.dir.File("anniversaire.tsl"), second = user.dir.File("noel.tsl");
    ASSERT_TRUE(SaveNewDrawing(first));
    ASSERT_TRUE(SaveNewDrawing(second));
    DialogRecorder dialogs;
    {
        ApplicationRun run({"-nosplash", first});
        ASSERT_TRUE(run.Started());
        CMainFrame* frame = run.App().GetMainFrame();
        CDocToolbar* strip = frame->GetDocStrip();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(run.App().GetOpenDocSet().GetStrip(), strip);
        ASSERT_NE(run.App().OpenDocumentFile(second), nullptr);
        ASSERT_EQ(strip->GetItemCount(), 2);
        EXPECT_EQ(strip->GetItem(1), &run.App().GetOpenDocuments()[1]->Doc());

        // Along the bottom of the main window, the whole width, the desk above it.
        wxWindow* desk = frame->GetClientWindow();
        const wxRect deskRect = desk->GetRect(), stripRect = strip->GetRect();
        EXPECT_TRUE(strip->IsShown());
        EXPECT_EQ(stripRect.x, deskRect.x);
        EXPECT_EQ(stripRect.width, deskRect.width);
        EXPECT_EQ(stripRect.y, deskRect.GetBottom() + 1);
        EXPECT_EQ(stripRect.GetBottom() + 1, frame->GetClientSize().y);

        // The view asks the strip to draw its drawing's item again (here after a display
        // command to the active drawing), and the item shows the drawing as it now is.
        CDrawDocument* renamed = run.App().GetOpenDocuments()[1];
        // The thumbnail item keeps what it was made from until it is made again.
        CThumbnailGallery* gallery = strip->GetGallery();
        const auto paintedName = [&] {
            gallery->Refresh(false);
            wxStopWatch watch;
            do {
                wxYield();
                wxMilliSleep(5);
            } while (watch.Time() < 300 && !gallery->GetItem(1)->IsLoaded());
            return std::string(gallery->GetItem(1)->GetNameText());
        };
        EXPECT_EQ(paintedName(), "noel.tsl");
        renamed->Doc().SetPathName(user.dir.File("joyeux.tsl"), FALSE);
        EXPECT_EQ(paintedName(), "noel.tsl");
        for (int i = 0; i < 2; ++i) {
            wxCommandEvent fillHole(wxEVT_MENU, WxCommand(ID_VIEW_FILL_DISC_HOLE));
            renamed->GetFirstView()->GetFrame()->GetEventHandler()->ProcessEvent(fillHole);
        }
        EXPECT_EQ(paintedName(), "joyeux.tsl");
        EXPECT_EQ(strip->GetItemName(1).utf8_string(), "joyeux.tsl");
        EXPECT_TRUE(gallery->GetItem(1)->GetBitmap() != nullptr);

        // Choosing a drawing in the strip makes its window the main window's active one.
        CDrawDocument* chosen = run.App().GetOpenDocuments()[0];
        CDocToolbar::BringToFront(&chosen->Doc());
        EXPECT_EQ(frame->GetActiveChild(), chosen->GetFirstView()->GetFrame());

        // A closed drawing leaves the strip.
        run.App().GetOpenDocuments()[1]->DeleteAllViews();
        EXPECT_EQ(strip->GetItemCount(), 1);

        // The menu command closes the strip and the desk takes its place; the setting follows.
        wxCommandEvent command(wxEVT_MENU, WxCommand(ID_TOGGLE_STRIP));
        frame->GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(g_bAlbum, 0);
        EXPECT_FALSE(strip->IsStripOpen());
        EXPECT_GT(desk->GetSize().y, deskRect.height);
        // The strip's own toggle is the same command.
        wxWindow* toggle = strip->FindWindow(WxCommand(ID_TOGGLE_STRIP));
        ASSERT_NE(toggle, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, toggle->GetId());
        click.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(g_bAlbum, 1);
        EXPECT_TRUE(strip->IsStripOpen());
        EXPECT_EQ(desk->GetSize().y, deskRect.height);
        toggle->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(g_bAlbum, 0);
    }
    // Closed when the program ended, the strip starts closed.
    ApplicationRun run({"-nosplash", first});
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(g_bAlbum, 0);
    EXPECT_FALSE(run.App().GetMainFrame()->GetDocStrip()->IsStripOpen());
    EXPECT_EQ(run.App().GetMainFrame()->GetDocStrip()->GetItemCount(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The drawing's file commands act on the active drawing only: on the templates and the recent
// creations pages they are disabled, and reaching them anyway changes nothing.
TEST(ApplicationWindow, SaveCommandsAreDisabledWhereNoDrawingIsActive)
{
    UserFolders user;
    DialogRecorder dialogs;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainFrame* frame = run.App().GetMainFrame();
    ASSERT_NE(run.App().m_pTemplateBrowserFrame, nullptr);
    for (int page : {ID_SHOW_TEMPLATES, ID_SHOW_RECENT_DOCUMENTS}) {
        wxCommandEvent show(wxEVT_MENU, WxCommand(page));
        frame->GetEventHandler()->ProcessEvent(show);
        for (int i = 0; i < 10; ++i)
            wxYield();
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        for (int id : {wxID_SAVE, wxID_SAVEAS}) {
            wxUpdateUIEvent update(id);
            update.SetEventObject(frame);
            frame->GetEventHandler()->ProcessEvent(update);
            EXPECT_FALSE(update.GetEnabled()) << page << " " << id;
            wxCommandEvent command(wxEVT_MENU, id);
            frame->GetEventHandler()->ProcessEvent(command);
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.titles.empty()); // no save dialog either

    // With a drawing active the commands are there.
    CDrawDocument* doc = run.App().NewDrawing();
    ASSERT_NE(doc, nullptr);
    for (int i = 0; i < 10; ++i)
        wxYield();
    wxUpdateUIEvent saveAs(wxID_SAVEAS);
    saveAs.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(saveAs);
    EXPECT_TRUE(saveAs.GetEnabled());
}

// Commands the program has no action for are shown disabled, never enabled doing nothing.
TEST(ApplicationWindow, CommandsWithoutAnActionAreDisabled)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CMainFrame* frame = run.App().GetMainFrame();
    for (int id : {33256, 33301, 33153, 33353, 33441, 33426, 33352, 33419}) {
        wxUpdateUIEvent update(WxCommand(id));
        update.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(update);
        EXPECT_TRUE(update.GetSetEnabled()) << id;
        EXPECT_FALSE(update.GetEnabled()) << id;
    }
}

namespace {

// The virtual screen as the X server shows it (wx's own screen reading sees nothing on
// GTK 3); an invalid image when it cannot be taken.
wxImage ScreenImage()
{
    const std::string file = (std::filesystem::temp_directory_path() / ("tess-screen-" + std::to_string(::getpid()) + ".png")).string();
    const std::string command = "import -window root '" + file + "' 2>/dev/null";
    wxImage image;
    if (std::system(command.c_str()) == 0)
        image.LoadFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    std::filesystem::remove(file);
    return image;
}

// The virtual screen as it is now, into the test output folder.
void SaveScreen(const std::string& name)
{
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    if (!out)
        return;
    std::filesystem::create_directories(out);
    const wxImage screen = ScreenImage();
    if (screen.IsOk())
        screen.SaveFile(wxString::FromUTF8(std::string(out) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

} // namespace

// The recent creations page follows drawings opened after it, and its "Supprimer" keeps the
// file of a drawing that is open.
TEST(ApplicationWindow, RecentCreationsKeepTheFileOfAnOpenDrawing)
{
    UserFolders user;
    const std::string drawing = user.dir.File("carte.tsl");
    ASSERT_TRUE(SaveNewDrawing(drawing));
    DialogRecorder dialogs;
    dialogs.answer = wxID_YES;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    run.App().ShowRecentDocuments();
    ASSERT_NE(run.App().m_pDocListFrame, nullptr);
    auto* list = dynamic_cast<CThumbnailGallery*>(run.App().m_pDocListFrame->FindWindow(IDC_RECENT_GALLERY));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);

    ASSERT_NE(run.App().OpenDocumentFile(drawing), nullptr);
    ASSERT_EQ(list->GetCount(), 1); // listed without reopening the page
    // A recent item is known by its whole path and shows its thumbnail once painted.
    EXPECT_EQ(std::string(list->GetItem(0)->GetNameText()), drawing);

    // Once the drawing's window has settled, the page comes back to the front.
    ui::Pump(200);
    run.App().ShowRecentDocuments();
    ASSERT_TRUE(ui::PumpUntil([&] { return run.App().GetMainFrame()->GetActiveChild() == run.App().m_pDocListFrame; }));
    ASSERT_TRUE(ui::PumpUntil([&] { return list->GetCount() == 1 && list->GetItem(0)->IsLoaded(); }));
    EXPECT_NE(list->GetItem(0)->GetBitmap(), nullptr);
    list->SelectItem(0);
    wxWindow* remove = run.App().m_pDocListFrame->FindWindow(IDC_RECENT_DELETE);
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return remove->IsEnabled() && remove->IsShownOnScreen(); }));
    wxUIActionSimulator mouse;
    mouse.MouseMove(remove->GetScreenPosition() + wxPoint(remove->GetSize().x / 2, remove->GetSize().y / 2));
    wxYield();
    SaveScreen("recent_creations_before_delete");
    mouse.MouseClick();
    ASSERT_TRUE(ui::PumpUntil([&] { return !dialogs.messages.empty(); }));
    EXPECT_EQ(dialogs.messages[0], "Le document " + drawing + " est ouvert : fermez-le avant de supprimer son fichier.");
    EXPECT_TRUE(std::filesystem::exists(drawing));
    EXPECT_EQ(list->GetCount(), 1);
    // No drawing is active on the page: Save is disabled.
    wxUpdateUIEvent save(wxID_SAVE);
    save.SetEventObject(run.App().GetMainFrame());
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(save);
    EXPECT_FALSE(save.GetEnabled());
    ui::Pump(100);
    SaveScreen("recent_creations_after_delete");
}

// The start picture is on the screen, over the main window, for the time of its timer from
// the moment it is seen; then it goes by itself.
TEST(ApplicationWindow, TheSplashIsSeenForItsTimeAtStartUp)
{
    UserFolders user;
    ApplicationRun run({});
    ASSERT_TRUE(run.Started());
    auto* splash = dynamic_cast<CSplashWindow*>(CSplashWindow::Instance());
    ASSERT_NE(splash, nullptr);
    const wxImage picture = splash->GetBitmap().ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    // Three points of the picture that must show on the screen where the splash stands.
    const wxPoint samples[] = {{picture.GetWidth() / 2, picture.GetHeight() / 2},
                               {picture.GetWidth() / 4, picture.GetHeight() / 3},
                               {picture.GetWidth() * 3 / 4, picture.GetHeight() * 2 / 3}};
    wxLongLong seen = 0;
    auto onScreen = [&] {
        if (!CSplashWindow::IsShown_() || !splash->IsShownOnScreen())
            return false;
        const wxLongLong taken = wxGetLocalTimeMillis();
        const wxImage screen = ScreenImage();
        if (!screen.IsOk())
            return false;
        const wxPoint origin = splash->GetScreenPosition();
        for (const wxPoint& p : samples) {
            const wxPoint at = origin + p;
            if (at.x >= screen.GetWidth() || at.y >= screen.GetHeight())
                return false;
            const int dr = screen.GetRed(at.x, at.y) - picture.GetRed(p.x, p.y),
                      dg = screen.GetGreen(at.x, at.y) - picture.GetGreen(p.x, p.y),
                      db = screen.GetBlue(at.x, at.y) - picture.GetBlue(p.x, p.y);
            if (std::abs(dr) > 8 || std::abs(dg) > 8 || std::abs(db) > 8)
                return false;
        }
        seen = taken;
        return true;
    };
    ASSERT_TRUE(ui::PumpUntil(onScreen, 3000)) << "the start picture never reached the screen";
    SaveScreen("splash_at_start_up");
    ASSERT_TRUE(ui::PumpUntil([] { return !CSplashWindow::IsShown_(); }, 5000));
    // Its time runs from its first paint, which came before the screen was read.
    EXPECT_GE((wxGetLocalTimeMillis() - seen).GetValue(), 500);
}

namespace {

// A 300 x 200 picture of four coloured bands with a dark diagonal, written as PNG: a wrong
// scale, offset or mirror shows in every band.
std::string WriteBandedPicture(const std::string& path)
{
    CDibBitmap dib(300, 200, 24);
    const COLORREF bands[4] = {RGB(220, 30, 30), RGB(30, 180, 40), RGB(30, 60, 220), RGB(240, 200, 20)};
    for (int y = 0; y < 200; ++y) {
        BYTE* row = dib.GetBits() + (199 - y) * dib.GetRowBytes();
        for (int x = 0; x < 300; ++x) {
            const COLORREF c = std::abs(x * 2 / 3 - y) < 4 ? RGB(20, 20, 20) : bands[x / 75];
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    EXPECT_TRUE(dib.SaveToFile(path, KIT_FORMAT_PNG, 0, 0));
    return path;
}

// The canvas as the screen shows it.
wxImage CanvasShot(wxWindow* canvas)
{
    const wxImage screen = ScreenImage();
    if (!screen.IsOk())
        return screen;
    const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
    const wxSize size = canvas->GetClientSize();
    return screen.GetSubImage(wxRect(origin, size));
}

} // namespace

// A drawing holding a picture cut to an ellipse, with a shadow, opened from the command line:
// the window shows what the painter draws off-screen for the same page.
TEST(ApplicationWindow, ADrawingWithAPictureInItsClipShapeShowsWhatThePainterDraws)
{
    UserFolders user;
    DialogRecorder dialogs;
    const std::string drawing = user.dir.File("carte-photo.tsl");
    {
        CDrawDoc doc;
        doc.OnNewDocument();
        auto image = std::make_unique<CDrawImage>(CRect(80, 120, 530, 420));
        ASSERT_TRUE(image->LoadFromFile(WriteBandedPicture(user.dir.File("bandes.png"))));
        image->ExecuteCommand(ID_PROP_PICTURE_SHAPE, "6"); // an ellipse
        image->GetEffect()->m_nShadowDistance = 12;
        image->GetEffect()->m_crShadow = RGB(90, 90, 90);
        doc.Add(std::move(image), 0);
        ASSERT_TRUE(doc.OnSaveDocument(drawing));
    }
    ApplicationRun run({"-nosplash", drawing});
    ASSERT_TRUE(run.Started());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    ASSERT_EQ(run.App().RegisteredDrawingCount(), 1);
    auto* view = dynamic_cast<CDrawView*>(run.App().GetOpenDocuments()[0]->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->GetCanvas()->IsShownOnScreen(); }));
    ui::Pump(400);
    view->GetCanvas()->Refresh();
    ui::Pump(400);

    const wxImage shot = CanvasShot(view->GetCanvas());
    ASSERT_TRUE(shot.IsOk());
    if (const char* out = std::getenv("TESS_TEST_OUTPUT")) {
        std::filesystem::create_directories(out);
        shot.SaveFile(wxString::FromUTF8(std::string(out) + "/picture-in-ellipse.png"), wxBITMAP_TYPE_PNG);
    }
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, shot.GetWidth(), shot.GetHeight()));
    memory.SelectObject(&bitmap);
    view->OnPrepareDC(&memory);
    view->CDrawViewModel::OnDraw(&memory);

    CRect page(view->m_ptPageOffset, view->m_sizeScaled);
    view->DocToClientRect(page, TRUE);
    page.IntersectRect(page, CRect(0, 0, shot.GetWidth(), shot.GetHeight()));
    ASSERT_GT(page.Width(), 100);
    int differing = 0, bandPixels = 0;
    for (int y = page.top; y < page.bottom; ++y)
        for (int x = page.left; x < page.right; ++x) {
            const COLORREF seen = RGB(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
            differing += seen != memory.GetPixel(x, y);
            bandPixels += seen == RGB(30, 60, 220);
        }
    EXPECT_EQ(differing, 0) << "of " << page.Width() * page.Height() << " pixels";
    // The picture is there, not only the page.
    EXPECT_GT(bandPixels, 200);
}

// A picture file given on the command line or dropped on the window becomes a new drawing
// whose page is the picture.
TEST(ApplicationWindow, PictureFilesOpenAsNewDrawingsOfTheirSize)
{
    UserFolders user;
    DialogRecorder dialogs;
    const std::string picture = WriteBandedPicture(user.dir.File("vacances.png"));
    ApplicationRun run({"-nosplash", picture});
    ASSERT_TRUE(run.Started());
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(run.App().RegisteredDrawingCount(), 1);
    CDrawDocument* doc = run.App().GetOpenDocuments()[0];
    ASSERT_EQ(doc->Doc().GetObjects().GetCount(), 1);
    auto* image = dynamic_cast<CDrawImage*>(doc->Doc().GetObjects().GetHead());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->m_bPinned);
    EXPECT_EQ(image->GetFrameSize(), CSize(300, 200));
    EXPECT_FALSE(doc->IsModified());
    // Saving asks for a drawing file rather than writing over the picture.
    EXPECT_FALSE(doc->GetDocumentSaved());
    ui::Pump(400);
    SaveScreen("picture-as-page");

    auto* files = new wxString[1]{wxString::FromUTF8(WriteBandedPicture(user.dir.File("plage.png")))};
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files); // owns the array
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(drop);
    EXPECT_EQ(run.App().RegisteredDrawingCount(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

namespace {

// Answers the dialog of a picture's operations: keeps its entries, unselects the first one and
// confirms; every other dialog is answered with OK.
class OperationsDialogAnswer : public wxModalDialogHook {
public:
    OperationsDialogAnswer() { Register(); }
    ~OperationsDialogAnswer() override { Unregister(); }
    std::vector<std::string> entries;
    std::vector<bool> selected;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(236))) {
            for (unsigned i = 0; i < list->GetCount(); ++i) {
                entries.push_back(list->GetString(i).utf8_string());
                selected.push_back(list->IsSelected(static_cast<int>(i)));
            }
            list->Deselect(0);
            // Seen for a moment, for the test's screenshot.
            dialog->Show();
            ui::Pump(300);
            SaveScreen("operations-dialog");
            dialog->Hide();
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// The picture's recorded operations, from the drawing's Image menu: the list shows them as
// they are and the one the user unselects is switched off.
TEST(ApplicationWindow, TheOperationListOfAPictureSwitchesAnOperationOff)
{
    UserFolders user;
    const std::string drawing = user.dir.File("operations.tsl");
    {
        CDrawDoc doc;
        doc.OnNewDocument();
        auto image = std::make_unique<CDrawImage>(CRect(100, 100, 400, 300));
        ASSERT_TRUE(image->LoadFromFile(WriteBandedPicture(user.dir.File("ops.png"))));
        image->GetPicture()->GetOperations().Add(3, nullptr, 0, nullptr, RECT{});
        image->GetPicture()->GetOperations().Add(43, nullptr, 0, nullptr, RECT{});
        doc.Add(std::move(image), 0);
        ASSERT_TRUE(doc.OnSaveDocument(drawing));
    }
    ApplicationRun run({"-nosplash", drawing});
    ASSERT_TRUE(run.Started());
    CDrawDocument* doc = run.App().GetOpenDocuments().at(0);
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->GetCanvas()->IsShownOnScreen(); }));
    ui::Pump(300);
    auto* image = static_cast<CDrawImage*>(doc->Doc().GetObjects().GetHead());

    // A click on the picture selects it.
    POINT centre{250, 200};
    view->DocToClientPoint(centre, FALSE);
    wxUIActionSimulator sim;
    sim.MouseMove(view->GetCanvas()->ClientToScreen(wxPoint(centre.x, centre.y)));
    ui::Pump(100);
    sim.MouseClick();
    ASSERT_TRUE(ui::PumpUntil([&] { return view->IsSelected(image) && view->CanEditImageOperations(); }));

    wxFrame* frame = view->GetFrame() ? dynamic_cast<wxFrame*>(view->GetFrame()) : nullptr;
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetMenuBar()->FindItem(WxCommand(32890)), nullptr);
    OperationsDialogAnswer answer;
    wxCommandEvent command(wxEVT_MENU, WxCommand(32890));
    frame->GetEventHandler()->ProcessEvent(command);
    ASSERT_EQ(answer.entries.size(), 2u);
    EXPECT_EQ(answer.selected, (std::vector<bool>{true, true}));
    const CImageOpList& ops = image->GetPicture()->GetOperations();
    EXPECT_EQ(ops.At(0)->enabled, 0u);
    EXPECT_EQ(ops.At(1)->enabled, 1u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->GetUndo().CanUndo());
    doc->Modify(false); // closing asks nothing
}

// A picture copied to the system clipboard comes back from it, without emptying what else the
// clipboard holds.
TEST(ApplicationWindow, PicturesTravelThroughTheSystemClipboard)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CDibBitmap dib(6, 4, 24);
    dib.Fill(RGB(10, 150, 240), 255);
    CImageBuffer source;
    ASSERT_TRUE(source.SetFromBitmap(dib));
    ASSERT_TRUE(source.CopyToClipboard());
    ui::Pump(100);
    CImageBuffer pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    EXPECT_EQ(pasted.GetBitmap().GetWidth(), 6);
    EXPECT_EQ(pasted.GetBitmap().GetHeight(), 4);
    EXPECT_EQ(pasted.GetBitmap().GetPixelColor(2, 2), RGB(10, 150, 240));
    EXPECT_TRUE(pasted.IsLoaded());
}
