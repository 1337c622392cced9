// Template: the first birthday card of the template browser opened, its title selected with the
// mouse and typed over, the pages exported as JPEG files and sent by mail to a contact of the
// address book through the mail command of the settings, a script of the test that keeps what
// it receives.
#include "scenarios/scenario_program.h"
#include "support/drawn_text.h"
#include "support/ink_box.h"
#include "support/ui_driver.h"

#include "app/draw_document.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "library/dialogs/template_browser_panel.h"
#include "library/gallery/thumbnail_gallery.h"
#include "view/core/page_export.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/generic/filectrlg.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Control ids of the address book, the contact sheet and the recipients chooser.
enum { kNewContact = 1000, kContactName = 1012, kContactFirstName = 1014, kContactMail = 1037, kTickAll = 490 };

CDrawText* TextOnPage(CDrawDoc& doc, int page, const std::string& text)
{
    const CDrawObjList& objects = doc.GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = dynamic_cast<CDrawText*>(objects.GetNext(pos));
        if (object && object->GetPage() == page && TextOf(*object) == text)
            return object;
    }
    return nullptr;
}

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The stand-in mail program: it writes down its arguments and keeps a copy of every file it is
// given to attach, as a mail program reads them before the message leaves.
std::string WriteMailScript(const TempFolder& work, const std::string& received)
{
    const std::string script = work.File("courrier.sh");
    TempFolder::Write(script, "#!/bin/sh\n"
                              "out='" + received + "'\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out/arguments.txt\"; done\n"
                              "while [ $# -gt 0 ]; do\n"
                              "  if [ \"$1\" = --attach ]; then shift; cp \"$1\" \"$out/\"; fi\n"
                              "  shift\n"
                              "done\n"
                              "touch \"$out/fini\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// Where two pictures of one size differ by more than JPEG noise.
wxRect DifferingArea(const CDibBitmap& a, const CDibBitmap& b)
{
    return InkBox(a.GetWidth(), a.GetHeight(), [&](int x, int y) {
        const COLORREF p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
        const int d = std::abs(GetRValue(p) - GetRValue(q)) + std::abs(GetGValue(p) - GetGValue(q)) +
                      std::abs(GetBValue(p) - GetBValue(q));
        return d > 90;
    });
}

} // namespace

SCENARIO_IN_ITS_OWN_PROCESS(TemplateScenario, AShippedTemplateWithANewTitleIsExportedAsJpegAndMailed)
{
    ui::StepClock clock("template");
    UserFolders user;
    TempFolder work;
    const std::string received = work.File("recu");
    std::filesystem::create_directories(received);
    // The mail command is a setting of the program, as a user sets it in the settings file.
    std::filesystem::create_directories(user.dir.File("config/tessaline"));
    TempFolder::Write(user.dir.File("config/tessaline/settings.ini"),
                      "[Options]\nMailCommand=" + WriteMailScript(work, received) + "\n");

    ScenarioProgram program;
    ASSERT_TRUE(program.Started());
    CMainApp& app = program.App();
    ui::ModalDrivers& drivers = program.drivers;

    // Outils > Carnet d'adresses: the one the card goes to, with her mail address.
    drivers.Then([&](wxDialog* book) {
        drivers.Then([](wxDialog* sheet) {
            ui::TypeInto(sheet->FindWindow(kContactName), "Martin");
            ui::TypeInto(sheet->FindWindow(kContactFirstName), "Camille");
            ui::TypeInto(sheet->FindWindow(kContactMail), "camille@exemple.fr");
            ui::Click(sheet->FindWindow(wxID_OK));
        });
        ui::Click(book->FindWindow(kNewContact));
        ui::Click(book->FindWindow(wxID_OK));
    });
    ui::Click(app.GetMainFrame()->GetStatusBar());
    ui::MenuKeys('O', "C");
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));

    // Fichier > Modèles; the birthday shortcut, then the first template of its gallery.
    ui::MenuKeys('F', "M");
    auto* browser = ui::FindChild<CTemplateBrowserPanel>(app.m_pTemplateBrowserFrame);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return browser->IsShownOnScreen(); }));
    ui::Click(browser->FindWindow(CTemplateBrowserPanel::kFirstShortcut));
    CThumbnailGallery* families = browser->Families();
    ASSERT_TRUE(ui::PumpUntil([&] { return families->GetCount() == 5 && families->GetItem(0)->IsLoaded(); }));
    ui::Screenshot("scenario_template_browser");
    const wxPoint firstCell(families->Model().m_nCellWidth / 2, families->Model().m_nCellHeight / 2);
    ui::DoubleClickAt(families->ClientToScreen(firstCell));
    ASSERT_TRUE(ui::PumpUntil([&] { return app.GetOpenDocuments().size() == 1; }));
    CDrawDocument* doc = app.GetOpenDocuments()[0];
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->GetCanvas()->GetClientSize().x > 400; }));
    ui::Pump(400);
    const int pages = doc->Doc().GetPaper().GetPageCount();
    ASSERT_GT(pages, 1); // a folded card
    CDrawText* title = TextOnPage(doc->Doc(), 0, "Joyeux anniversaire !");
    ASSERT_NE(title, nullptr);

    // Fichier > Exporter en JPEG, the template as it came: the name typed into the save dialog.
    const auto exportAs = [&](const std::string& path, const std::string& shot) {
        drivers.Then([&, path, shot](wxDialog* dialog) {
            auto* files = ui::FindChild<wxGenericFileCtrl>(dialog);
            ASSERT_NE(files, nullptr);
            ui::TypeInto(ui::FindChild<wxTextCtrl>(files), path);
            if (!shot.empty())
                ui::Screenshot(shot);
            ui::Key(WXK_RETURN);
        });
        ui::MenuKeys('F', "x");
        ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }, 20000)) << ::testing::PrintToString(drivers.titles);
    };
    exportAs(work.File("avant.jpg"), "");

    // The title clicked once to select it, once more to type in it; its text typed over.
    const CPoint* frame = title->GetFrame();
    CPoint centre((frame[0].x + frame[2].x) / 2, (frame[0].y + frame[2].y) / 2);
    view->DocToClientPoint(centre, FALSE);
    const wxPoint onTitle = view->GetCanvas()->ClientToScreen(wxPoint(centre.x, centre.y));
    ui::ClickAt(onTitle);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->IsSelected(title); }));
    ui::Pump(600); // a second click at once would be a double click
    ui::ClickAt(onTitle);
    ASSERT_TRUE(ui::PumpUntil([&] { return title->IsEditingContent() != FALSE; }));
    ui::Key('A', wxMOD_CONTROL);
    ui::Type("Bravo Camille !");
    ui::Screenshot("scenario_template_title_typed");
    ui::Key(WXK_ESCAPE);
    EXPECT_EQ(TextOf(*title), "Bravo Camille !");
    EXPECT_FALSE(title->IsEditingContent());

    exportAs(work.File("carte.jpg"), "scenario_template_export_dialog");

    // Fichier > Envoyer par e-mail: send (the choice it starts with), every contact ticked, OK.
    drivers.Then([](wxDialog* choice) { ui::Click(choice->FindWindow(wxID_OK)); });
    drivers.Then([](wxDialog* recipients) {
        ui::Click(recipients->FindWindow(kTickAll));
        ui::Screenshot("scenario_template_recipients");
        ui::Click(recipients->FindWindow(wxID_OK));
    });
    ui::MenuKeys('F', "v");
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && std::filesystem::exists(received + "/fini"); }, 30000))
        << ::testing::PrintToString(drivers.titles) << ::testing::PrintToString(drivers.messages);
    EXPECT_TRUE(drivers.messages.empty()) << ::testing::PrintToString(drivers.messages);

    // Every page written, decoded, at the page's size; only the title changed, and only there.
    const std::string base = JpegBaseName(doc->Doc().GetTitle());
    const std::vector<std::string> mailed = PageJpegNames(base, pages);
    const std::vector<std::string> arguments = Lines(received + "/arguments.txt");
    ASSERT_EQ(arguments.size(), 2u * pages + 1) << ::testing::PrintToString(arguments);
    EXPECT_EQ(arguments.back(), "camille@exemple.fr");
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string suffix = "-p" + std::to_string(page) + ".jpg";
        const std::string before = work.File("avant" + suffix), after = work.File("carte" + suffix);
        CDibBitmap old, now;
        ASSERT_TRUE(old.LoadFromFile(before, 24));
        ASSERT_TRUE(now.LoadFromFile(after, 24));
        const SIZE size = view->GetPageSizeOf(page);
        EXPECT_EQ(now.GetWidth(), size.cx);
        EXPECT_EQ(now.GetHeight(), size.cy);
        ASSERT_EQ(old.GetWidth(), now.GetWidth());
        ASSERT_EQ(old.GetHeight(), now.GetHeight());
        const wxRect changed = DifferingArea(old, now);
        if (page == 0) {
            // The title's band: 70 % to 88 % of the page's height.
            ASSERT_FALSE(changed.IsEmpty());
            EXPECT_GE(changed.GetTop(), now.GetHeight() * 68 / 100);
            EXPECT_LE(changed.GetBottom(), now.GetHeight() * 90 / 100);
        } else {
            EXPECT_TRUE(changed.IsEmpty()) << changed.x << "," << changed.y << " " << changed.width << "x" << changed.height;
        }
        // The mail program was given each page, under the drawing's name, with the exported bytes.
        EXPECT_EQ(arguments[2 * page], "--attach");
        EXPECT_EQ(std::filesystem::path(arguments[2 * page + 1]).filename().string(), mailed[page]);
        EXPECT_EQ(Bytes(received + "/" + mailed[page]), Bytes(after));
    }
    if (!ui::OutputFolder().empty())
        for (const char* name : {"avant-p0.jpg", "carte-p0.jpg"})
            std::filesystem::copy_file(work.File(name), ui::OutputFolder() + "/scenario_template_" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    doc->Modify(false);
}
