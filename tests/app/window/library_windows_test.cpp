// The content library in the program's own windows: the template browser at start-up with its
// thumbnails, variants, shortcuts and opening; every shipped template opened; and the picture
// browser, the text chooser and the quotation chooser opened by their tools from the Tools
// menu, each driven with the simulated mouse until what was chosen lands in the drawing.
#include "support/application_run.h"
#include "support/drawn_text.h"
#include "support/ui_driver.h"
#include "drawing_window.h"

#include "app/child_frames.h"
#include "app/draw_document.h"
#include "app/flash_tool_bar.h"
#include "document/draw_image.h"
#include "document/draw_text.h"
#include "imaging/image_buffer.h"
#include "library/dialogs/picture_browser_dialog.h"
#include "library/dialogs/picture_keywords_dialog.h"
#include "library/picture_database.h"
#include "resources/library_window_ids.h"
#include "library/dialogs/template_browser_panel.h"
#include "library/dialogs/text_chooser_dialog.h"
#include "library/dialogs/chooser_list.h"
#include "library/gallery/thumbnail_gallery.h"
#include "library/template_database.h"
#include "resources/command_ids.h"
#include "resources/tool_ids.h"
#include "text/text_buffer.h"
#include "view/core/mouse_tool.h"
#include "view/draw_canvas.h"
#include "view/doc_strip.h"
#include "view/draw_view.h"

#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>

namespace {

using ui::Pump;
using ui::PumpUntil;

// The shown dialog of that class, if any.
template <class T>
T* ShownDialog()
{
    // The list also holds frames and hidden dialogs, so a window must pass both the cast and
    // IsShown. The first match in list order wins, and null means that no such dialog is up yet.
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(top); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

// Takes r in the window's client coordinates and gives the screen point that the simulated mouse
// needs. A rectangle at (120, 0) of 120 by 90 gives the client point (180, 45), which is then
// shifted by the window's place on the screen.
wxPoint Centre(wxWindow* window, const wxRect& r)
{
    return window->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}

// Runs script on a timer while a modal dialog of class T is up; cancels a dialog left open.
template <class T>
bool WhileDialogShows(const std::function<void(T&)>& script, const std::function<void()>& open)
{
    // Works by nesting: open() is expected to stay inside the dialog's modal loop, that loop
    // delivers the timer events, and the script runs from one of them before open() returns. The
    // result says only that the script was started. It is false when no dialog of class T was
    // seen, and it stays true when the script gave up early or the dialog was cancelled.
    bool ran = false;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        T* dialog = ShownDialog<T>();
        if (!dialog)
            return;
        // Only ticks that find the dialog shown are counted. At 250 ms each, the 41st comes about
        // ten seconds after the dialog appeared, and cancelling it then lets open() return instead
        // of hanging the test.
        if (++ticks > 40) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (ran)
            return;
        // Set before the pump and the script, because both can process events: a further tick
        // arriving meanwhile must not start the script a second time.
        ran = true;
        Pump(300);
        script(*dialog);
    });
    // Has to run before open(), which does not come back until the dialog has ended. The handler
    // holds references to the locals here, so the timer is stopped before they go away.
    timer.Start(250);
    open();
    timer.Stop();
    return ran;
}

// Message boxes are counted and answered No without showing (a failed check must not leave a
// question open when the program closes); other dialogs show.
class MessageBoxes : public wxModalDialogHook {
public:
    // The hook is active for exactly the lifetime of this object. The tests declare it before
    // their ApplicationRun, so it is destroyed later and still answers questions asked while the
    // program closes.
    MessageBoxes() { Register(); }
    ~MessageBoxes() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // wxID_NONE tells wxWidgets to show the dialog as usual. Another value makes ShowModal
        // return that value at once, so a message box never starts a modal loop that
        // WhileDialogShows would have to end.
        if (!dynamic_cast<wxMessageDialog*>(dialog))
            return wxID_NONE;
        ++count;
        return wxID_NO;
    }
    void Exit(wxDialog*) override {}
};

// A category of the tree clicked by its name (the tree scrolled to it first).
void ClickCategory(CWxCategoryTree& tree, const wxString& name)
{
    // Searches the tree depth first and takes the first item with exactly this label, so of two
    // categories with the same name the one higher up the tree is clicked. The root's own label is
    // not compared.
    wxTreeCtrl* control = tree.Tree();
    wxTreeItemIdValue cookie;
    // A std::function rather than a plain lambda, because the search calls itself by name for each
    // child.
    std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& parent) -> wxTreeItemId {
        for (wxTreeItemId id = control->GetFirstChild(parent, cookie); id.IsOk(); id = control->GetNextChild(parent, cookie)) {
            if (control->GetItemText(id) == name)
                return id;
            // All levels of the recursion share the one cookie, and the nested GetFirstChild
            // overwrites it. Without putting the saved value back, GetNextChild would go on from
            // the wrong place and could skip siblings or end early.
            wxTreeItemIdValue saved = cookie;
            if (const wxTreeItemId deeper = find(id); deeper.IsOk())
                return deeper;
            cookie = saved;
        }
        return wxTreeItemId();
    };
    const wxTreeItemId item = find(control->GetRootItem());
    // A failed assertion leaves only this helper. The calling script goes on with whatever
    // category was selected before.
    ASSERT_TRUE(item.IsOk()) << name.utf8_string();
    // GetBoundingRect fails for an item that is not visible, so its parents are expanded and it is
    // scrolled into view first, with a pump to let the tree settle.
    control->EnsureVisible(item);
    Pump(100);
    wxRect r;
    // The last argument asks for the rectangle of the label alone, so that the click falls on the
    // text and not on the rest of the row.
    ASSERT_TRUE(control->GetBoundingRect(item, r, true));
    ui::ClickAt(Centre(control, r));
}

} // namespace

// One session goes through the browser in order, and the later steps rest on the earlier ones:
// selecting a family fills the variants, the double click opens the same family, and the palettes
// are compared before and after returning to the browser.
TEST(LibraryWindows, TemplateBrowserShowsThumbnailsAndVariantsAndOpensATemplate)
{
    UserFolders user;
    MessageBoxes boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    run.App().GetMainFrame()->SetSize(1240, 1000);
    Pump(300);
    auto* panel = ui::FindChild<CTemplateBrowserPanel>(run.App().m_pTemplateBrowserFrame);
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(panel->IsDatabaseOpen());
    CThumbnailGallery* families = panel->Families();
    CThumbnailGallery* variants = panel->Variants();
    ASSERT_NE(nullptr, families);
    ASSERT_NE(nullptr, variants);
    // The first top category ("Anniversaire") lists its main templates only.
    EXPECT_EQ(5, families->GetCount());
    for (int i = 0; i < families->GetCount(); ++i)
        EXPECT_EQ('A', families->GetItem(i)->GetNameText()[0]);
    EXPECT_TRUE(PumpUntil([&] { return families->GetItem(0)->IsLoaded(); }));
    // Cells are laid out from the gallery's top left corner, so the rectangle at (0, 0) with the
    // size of one cell is item 0 as long as the gallery is not scrolled.
    ui::ClickAt(Centre(families, wxRect(0, 0, families->Model().m_nCellWidth, families->Model().m_nCellHeight)));
    EXPECT_EQ(0, families->GetSelected());
    // Nine variant names are tried; those that do not exist leave as their cells are painted,
    // the three that exist stay.
    EXPECT_EQ(9, variants->GetCount());
    // A missing variant is dropped only when its cell is painted, so each cell has to come into
    // view. The gallery is moved one line at a time with a pump for painting, and the loop ends
    // early once nothing is left to scroll.
    for (int step = 0; step < 9 && variants->Model().CanScroll(1); ++step) {
        variants->Model().OnScroll(SB_LINEDOWN, 0);
        Pump(100);
    }
    // Returns to the top before the wait. Of the nine names tried, six should have gone, which
    // leaves the count at three.
    variants->Model().OnScroll(SB_THUMBPOSITION, 0);
    EXPECT_TRUE(PumpUntil([&] { return variants->GetCount() == 3; })) << variants->GetCount();
    // The name is held in a single-byte encoding, where \xE2 is the letter â, and not in UTF-8.
    // The escape ends by itself before the t, which is not a hexadecimal digit.
    EXPECT_STREQ("B101_anni_01_G\xE2teau d'anniversaire.tsl", variants->GetItem(0)->GetNameText());
    EXPECT_TRUE(variants->GetItem(2)->IsLoaded());
    EXPECT_NE(nullptr, families->GetItem(0)->GetBitmap());
    Pump(300);
    ui::Screenshot("template-browser");

    // A double click opens the template as a new untitled drawing.
    ui::DoubleClickAt(Centre(families, wxRect(0, 0, families->Model().m_nCellWidth, families->Model().m_nCellHeight)));
    EXPECT_TRUE(PumpUntil([&] { return run.App().GetOpenDocuments().size() == 1; }));
    // Repeats the count as an assertion, since the wait above only records a failure and the next
    // line would index an empty list.
    ASSERT_EQ(1u, run.App().GetOpenDocuments().size());
    CDrawDocument* opened = run.App().GetOpenDocuments()[0];
    EXPECT_EQ(4, opened->Doc().GetObjects().GetCount());
    EXPECT_EQ(1002, opened->Doc().GetPaper().id);
    Pump(500);
    ui::Screenshot("template-opened");

    // Back on the templates, neither the drawing tools nor the styles are shown.
    CMainFrame* main = run.App().GetMainFrame();
    // Both palettes are first seen shown with the drawing open. Otherwise the checks after
    // ShowTemplateBrowser would also pass for palettes that had never appeared.
    ASSERT_NE(nullptr, main->GetToolPalette());
    EXPECT_TRUE(main->GetToolPalette()->IsShown());
    EXPECT_TRUE(main->GetPropertyPalette()->IsShown());
    run.App().ShowTemplateBrowser();
    Pump(200);
    EXPECT_FALSE(main->GetToolPalette()->IsShown());
    EXPECT_FALSE(main->GetPropertyPalette()->IsShown());

    // A shortcut button shows its top category.
    auto* second = dynamic_cast<wxWindow*>(panel->FindWindow(CTemplateBrowserPanel::kFirstShortcut + 1));
    ASSERT_NE(nullptr, second);
    ui::Click(second);
    EXPECT_TRUE(PumpUntil([&] { return families->GetCount() == 4; })) << families->GetCount();
    EXPECT_EQ('A', families->GetItem(0)->GetNameText()[0]);
    // The names of both categories begin with A, so the letter alone would not prove the switch.
    // The longer prefix does.
    EXPECT_EQ(std::string("A801"), std::string(families->GetItem(0)->GetNameText()).substr(0, 4));
    // A document still marked as modified would raise the save question when it is closed.
    opened->Modify(false);
}

// Bypasses the browser: each name is read from the database and its bytes go straight to
// OpenDocumentFromMemory, variants included. One template is closed before the next is opened.
TEST(LibraryWindows, EveryShippedTemplateOpensWithItsPicturesAndTexts)
{
    UserFolders user;
    MessageBoxes boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    CTemplateDatabase db;
    ASSERT_TRUE(db.Open("", TRUE));
    std::vector<std::string> names;
    ASSERT_TRUE(db.QueryNameContains(""));
    // The names are all collected before the same database object is asked for file contents, so
    // the name query and the reads do not interleave.
    for (std::string name; db.FetchName(name);)
        names.push_back(name);
    int main = 0;
    for (const std::string& name : names) {
        // The bool adds 0 or 1, which makes this the number of main templates among all the names.
        main += IsMainTemplateName(name);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(db.GetFileBytes(name, bytes)) << name;
        CByteArray array;
        array.Bytes() = bytes;
        wxDocument* doc = nullptr;
        {
            // The braces limit the background mode to this one call. It ends before the result is
            // examined.
            COpenModeScope background(OPEN_BACKGROUND);
            doc = run.App().OpenDocumentFromMemory(name, array);
        }
        auto* drawing = dynamic_cast<CDrawDocument*>(doc);
        ASSERT_NE(nullptr, drawing) << name;
        int pictures = 0, texts = 0;
        POSITION pos = drawing->Doc().GetObjects().GetHeadPosition();
        // GetNext returns the current object and moves pos on, and pos is null after the last one.
        // Only objects standing directly in the document's list are counted; the loop does not
        // descend into an object that holds others.
        while (pos) {
            CDrawObj* obj = drawing->Doc().GetObjects().GetNext(pos);
            if (auto* image = dynamic_cast<CDrawImage*>(obj)) {
                EXPECT_TRUE(image->HasPicture()) << name;
                ++pictures;
            }
            if (auto* text = dynamic_cast<CDrawText*>(obj)) {
                EXPECT_FALSE(TextOf(*text).empty()) << name;
                ++texts;
            }
        }
        EXPECT_GE(pictures, 1) << name;
        EXPECT_GE(texts, 1) << name;
        // The order matters: the flag is cleared first so that closing the views asks nothing, and
        // deleting the last view also deletes the document, so drawing must not be used
        // afterwards.
        drawing->Modify(false);
        drawing->DeleteAllViews();
    }
    EXPECT_GE(main, 40);
    db.Close();
}

TEST(LibraryWindows, ClipArtChosenInTheBrowserLandsInTheDrawing)
{
    UserFolders user;
    MessageBoxes boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
    ASSERT_NE(nullptr, w.frame);
    std::string chosen;
    // The menu command only picks the tool. The dialog comes up on the click in the drawing, which
    // is why that click is passed as the open step below.
    w.Menu(ID_TOOL_CLIPART_LIBRARY);
    const bool ran = WhileDialogShows<CDlgPictureBrowser>(
        [&](CDlgPictureBrowser& dialog) {
            ClickCategory(dialog.Tree(), wxString::FromUTF8("Fleurs"));
            CThumbnailGallery* gallery = dialog.Gallery();
            // The count is tested first, so item 1 is not asked for until all six pictures of the
            // category are listed.
            EXPECT_TRUE(PumpUntil([&] { return gallery->GetCount() == 6 && gallery->GetItem(1)->IsLoaded(); }));
            ui::Screenshot("picture-browser");
            const auto& m = gallery->Model();
            // Inside the script an assertion leaves only the lambda. The dialog then stays up
            // until the tick limit in WhileDialogShows cancels it.
            ASSERT_NE(nullptr, gallery->GetItem(1));
            chosen = gallery->GetItem(1)->GetNameText();
            // Starting one cell width to the right selects the second cell of the first row, the
            // same item 1 whose name was just kept for the comparison after the dialog has gone.
            ui::DoubleClickAt(Centre(gallery, wxRect(m.m_nCellWidth, 0, m.m_nCellWidth, m.m_nCellHeight)));
        },
        [&] { ui::ClickAt(w.Screen(CPoint(200, 200))); });
    EXPECT_TRUE(ran);
    auto* image = dynamic_cast<CDrawImage*>(w.Last());
    ASSERT_NE(nullptr, image);
    ASSERT_TRUE(image->HasPicture());
    EXPECT_EQ(chosen, image->GetPicture()->GetDatabaseName());
    // Placing the picture also ends the library tool and gives the selection tool back.
    EXPECT_EQ(TOOL_SELECT, g_nCurrentTool);
    w.doc->Modify(false);
}

TEST(LibraryWindows, TextChosenInTheChooserLandsAsADatabaseText)
{
    UserFolders user;
    MessageBoxes boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
    ASSERT_NE(nullptr, w.frame);
    LONG number = 0;
    std::string start;
    w.Menu(ID_TOOL_TEXT_DATABASE);
    const bool ran = WhileDialogShows<CDlgTextChooser>(
        [&](CDlgTextChooser& dialog) {
            ClickCategory(dialog.Tree(), wxString::FromUTF8("Noël"));
            CChooserList* list = dialog.TextList();
            EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() >= 2; })) << list->GetItemCount();
            ui::ClickAt(list->ClientToScreen(wxPoint(40, 20)));
            EXPECT_EQ(0, list->GetSelection());
            // Copied out while the dialog is still up, because the checks on the drawing run after
            // it has closed.
            number = dialog.m_nTextNumber;
            ASSERT_FALSE(dialog.Texts().empty());
            EXPECT_EQ(dialog.Texts()[0].number, number);
            // Only the first 20 characters are kept, or the whole wording if it is shorter, as
            // substr stops at the end of the string.
            start = ShownWording(dialog.Texts()[0], dialog.m_nTextWording).substr(0, 20);
            ui::Screenshot("text-chooser");
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            ASSERT_TRUE(ok && ok->IsEnabled());
            ui::Click(ok);
        },
        [&] { ui::ClickAt(w.Screen(CPoint(150, 150))); });
    EXPECT_TRUE(ran);
    // Zero is the starting value, so this fails when the script left before it had read a number.
    EXPECT_NE(0, number);
    // The chosen text went in with its title: the body is the newest object, a database text
    // that keeps its reference.
    auto* text = dynamic_cast<CDrawText*>(w.Last());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(TEXT_KIND_DATABASE, text->GetTextSource());
    EXPECT_EQ(number, text->GetTextBuffer()->m_nNumber);
    // An empty string is found at position 0 of any text, so without this check the next one could
    // pass without comparing anything.
    EXPECT_FALSE(start.empty());
    EXPECT_NE(std::string::npos, TextOf(*text).find(start)) << TextOf(*text);
    EXPECT_EQ(2, w.doc->Doc().GetObjects().GetCount());
    w.doc->Modify(false);
}

TEST(LibraryWindows, QuotationChosenInTheChooserLandsAsAQuotation)
{
    UserFolders user;
    MessageBoxes boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
    ASSERT_NE(nullptr, w.frame);
    w.Menu(ID_TOOL_QUOTATION);
    const bool ran = WhileDialogShows<CDlgQuoteChooser>(
        [&](CDlgQuoteChooser& dialog) {
            ClickCategory(dialog.Tree(), wxString::FromUTF8("Amour"));
            CChooserList* list = dialog.List();
            // Waits for the list to fill after the category click. The double click that follows
            // both picks the first row and closes the dialog, with no OK button involved.
            EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() > 1; }));
            ui::Screenshot("quote-chooser");
            ui::DoubleClickAt(list->ClientToScreen(wxPoint(40, 20)));
        },
        [&] { ui::ClickAt(w.Screen(CPoint(150, 150))); });
    EXPECT_TRUE(ran);
    auto* text = dynamic_cast<CDrawText*>(w.Last());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(TEXT_KIND_QUOTATION, text->GetTextSource());
    // The phrase is fixed here rather than read from the dialog, so the test also depends on which
    // quotation comes first under this category.
    EXPECT_NE(std::string::npos, TextOf(*text).find("regarder ensemble"));
    w.doc->Modify(false);
}

TEST(LibraryWindows, KeywordEditorStoresTypedAndImportedKeywords)
{
    UserFolders user;
    MessageBoxes boxes;
    // The editor writes into the picture index: it works on a copy of the data folder.
    const std::filesystem::path data = user.dir.Path() / "data6218";
    // /proc/self/exe is Linux's link to the running program, so the data folder is looked for
    // beside the test binary, whatever the current directory is.
    std::filesystem::copy(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data6218", data,
                          std::filesystem::copy_options::recursive);
    // Set before the program starts and removed only after the inner block has closed it, so the
    // whole run sees the copy.
    setenv("TESS_DATA_DIR", data.c_str(), 1);
    {
        ApplicationRun run({"-nosplash"});
        ASSERT_TRUE(run.Started());
        DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
        ASSERT_NE(nullptr, w.frame);
        std::string first, second;
        // Here the menu command itself opens the dialog, so it is the open step and no click in
        // the drawing is needed.
        const bool ran = WhileDialogShows<CDlgPictureKeywords>(
            [&](CDlgPictureKeywords& dialog) {
                ClickCategory(dialog.Tree(), wxString::FromUTF8("Dégradés"));
                // The script needs two pictures: the first gets typed keywords, the second gets
                // them from the imported file.
                ASSERT_GE(dialog.Names().size(), 2u);
                CChooserList* list = dialog.List();
                ui::ClickAt(list->ClientToScreen(wxPoint(60, 50)));
                first = dialog.CurrentPicture();
                EXPECT_EQ(dialog.Names()[0], first);
                auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(249));
                ASSERT_TRUE(edit && edit->IsEnabled());
                ui::Click(edit);
                ui::Type("doux");
                Pump(200);
                // Choosing the next picture stores the first one's keywords.
                ui::ClickAt(list->ClientToScreen(wxPoint(60, 150)));
                second = dialog.CurrentPicture();
                const std::string csv = user.dir.File("motscles.csv");
                // The line names the picture by a Windows path whose last part is the second
                // picture's name. For a picture called x.jpg it would read
                // C:\images\x.jpg;soleil;1, and the word is later expected under x.jpg alone.
                TempFolder::Write(csv, "C:\\images\\" + second + ";soleil;1\r\n");
                dialog.ImportCsvFile(csv);
                ui::Screenshot("picture-keywords");
                wxWindow* ok = dialog.FindWindow(wxID_OK);
                ASSERT_NE(nullptr, ok);
                ui::Click(ok);
            },
            [&] { w.Menu(ID_PICTURE_KEYWORDS); });
        EXPECT_TRUE(ran);
        // The import told its count.
        EXPECT_EQ(1, boxes.count);
        // A separate database object is opened once the dialog has ended, so the checks read what
        // was stored and not what the dialog held in memory. They compare the whole keyword text,
        // so an extra word would fail them.
        CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
        ASSERT_TRUE(index.Open("", TRUE));
        std::string text;
        ASSERT_TRUE(index.GetKeywordText(first, text));
        EXPECT_EQ("doux", text);
        ASSERT_TRUE(index.GetKeywordText(second, text));
        EXPECT_EQ("soleil", text);
        index.Close();
        w.doc->Modify(false);
    }
    // The tests share one process, so a variable left set would point later ones at this test's
    // temporary folder.
    unsetenv("TESS_DATA_DIR");
}

TEST(LibraryWindows, ATemplateDraggedOntoTheDocumentStripOpens)
{
    UserFolders user;
    MessageBoxes boxes;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    run.App().GetMainFrame()->SetSize(1240, 1000);
    Pump(300);
    auto* panel = ui::FindChild<CTemplateBrowserPanel>(run.App().m_pTemplateBrowserFrame);
    ASSERT_NE(nullptr, panel);
    CThumbnailGallery* families = panel->Families();
    // The strip may have been left closed by an earlier run of the program in this process.
    run.App().GetMainFrame()->GetDocStrip()->ShowStrip(true);
    CThumbnailGallery* strip = run.App().GetMainFrame()->GetDocStrip()->GetGallery();
    ASSERT_TRUE(families && strip);
    // The drop point is worked out from the strip's place on the screen, so the strip has to be
    // visible before the coordinates are taken.
    ASSERT_TRUE(PumpUntil([&] { return strip->IsShownOnScreen(); }));
    ASSERT_TRUE(PumpUntil([&] { return families->GetCount() > 1 && families->GetItem(1)->IsLoaded(); }));
    const auto& m = families->Model();
    const wxPoint from = Centre(families, wxRect(m.m_nCellWidth, 0, m.m_nCellWidth, m.m_nCellHeight));
    const wxPoint to = Centre(strip, wxRect(wxPoint(0, 0), strip->GetSize()));
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Pump(100);
    sim.MouseDown();
    Pump(100);
    // The gallery counts as dragging from the press itself, before the mouse has moved.
    EXPECT_TRUE(families->IsDragging());
    for (int step = 1; step <= 5; ++step) {
        // The multiplication comes before the integer division. For a distance of 303 the steps
        // give 60, 121, 181, 242 and finally 303, so the last move lands exactly on the target,
        // whereas dividing step by 5 first would give 0 until the end.
        sim.MouseMove(from + (to - from) * step / 5);
        Pump(60);
    }
    sim.MouseUp();
    sim.MouseMove(to + wxPoint(1, 0));
    EXPECT_TRUE(PumpUntil([&] { return run.App().GetOpenDocuments().size() == 1; }));
    // Releasing the button must also clear the drag state in the gallery where the drag began,
    // although the drop happened over another window.
    EXPECT_FALSE(families->IsDragging());
    ASSERT_EQ(1u, run.App().GetOpenDocuments().size());
    // The second birthday template is the rainbow postcard.
    EXPECT_EQ("A102", std::string(families->GetItem(1)->GetNameText()).substr(0, 4));
    EXPECT_EQ(1008, run.App().GetOpenDocuments()[0]->Doc().GetPaper().id);
    // The strip now shows the new drawing's thumbnail.
    EXPECT_EQ(1, strip->GetCount());
    run.App().GetOpenDocuments()[0]->Modify(false);
}
