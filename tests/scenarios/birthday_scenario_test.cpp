// Birthday card: a folded A5 card from the paper chooser, a shipped photo from the picture
// browser given a colour effect and a frame through the effect dialogs, a curved text-art
// title, a greeting with the recipient's first name, three recipients imported into the
// address book; printed into the test queue, one sheet per recipient with their first name;
// saved, closed and opened again: the same drawing.
#include "support/cups_scheduler.h"
#include "support/drawn_text.h"
#include "support/ink_box.h"
#include "scenarios/scenario_program.h"
#include "support/scenario_drivers.h"

#include "addressbook/contact_fields.h"
#include "addressbook/dialogs/recipients_dialog.h"
#include "document/draw_image.h"
#include "imaging/image_buffer.h"
#include "library/dialogs/picture_browser_dialog.h"
#include "library/gallery/thumbnail_gallery.h"
#include "print/page_preview.h"
#include "resources/text_art_ids.h"
#include "text/field_codes.h"
#include "view/preview_tiles.h"

#include <wx/listctrl.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kColourButton = 249; // of the colouring effect's dialog
constexpr int kUpperArcTile = 6;   // of the text-art style dialog

std::string VCard(const std::string& nom, const std::string& prenom)
{
    return "BEGIN:VCARD\r\nVERSION:2.1\r\nN:" + nom + ";" + prenom + "\r\nEND:VCARD\r\n";
}

// The text of one page of a PDF.
std::string PdfPageText(const std::string& pdf, int page, const std::string& out)
{
    if (RunProgram({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", pdf, out}) != 0)
        return {};
    return TempFolder::Read(out);
}

// The bounds of the sepia photo's pixels on a rendered sheet: brown, red above green above blue.
wxRect SepiaArea(const RenderedPdf& sheets, int page)
{
    return InkBox(sheets.Width(page), sheets.Height(page), [&](int x, int y) {
        const uint32_t rgb = sheets.Pixel(page, x, y);
        const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
        return r - g > 15 && g - b > 15;
    });
}

} // namespace

SCENARIO_IN_ITS_OWN_PROCESS(BirthdayScenario, ACardPrintsOneSheetForEachRecipientWithTheirFirstNameAndReopensAsSaved)
{
    ui::StepClock clock("birthday card");
    PrivateCupsScheduler cups;
    REQUIRE_CUPS(cups);
    const std::string pdf = cups.AddQueue("Atelier", true);
    ASSERT_FALSE(pdf.empty());
    UserFolders user;
    const std::string vcf = user.dir.File("amis.vcf");
    std::ofstream(vcf, std::ios::binary) << VCard("Lefort", "Anne") << VCard("Moreau", "Luc") << VCard("Petit", "Marc")
                                         << VCard("Roux", "Claire");

    ScenarioProgram program;
    ASSERT_TRUE(program.Started());
    ui::ModalDrivers& drivers = program.drivers;
    CMainApp& app = program.App();

    // File > New: a folded A5 card, printed on one side.
    CDrawView* view = ui::NewDrawingOnPaper(drivers, app, wxString::FromUTF8("Carte pliée A5 portrait, recto seul"),
                                            "scenario_birthday_paper_chooser");
    ASSERT_NE(view, nullptr);
    CDrawDocument* doc = app.GetOpenDocuments()[0];
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    const auto screen = [&](CPoint p) { return ui::OnScreen(view, p); };
    const CSize page = view->m_sizePage;

    // A shipped photo from the picture browser: the tool, a click on the page, a double click
    // on its thumbnail.
    ui::MenuPathKeys(bar, "Outils de dessin", {wxString::FromUTF8("Image de la bibliothèque")});
    drivers.Then([&](wxDialog* dialog) {
        auto* browser = dynamic_cast<CDlgPictureBrowser*>(dialog);
        ASSERT_NE(browser, nullptr);
        ui::ClickTreeItem(browser->Tree().Tree(), "Vacances");
        CThumbnailGallery* gallery = browser->Gallery();
        ASSERT_TRUE(ui::PumpUntil([&] { return gallery->GetCount() >= 1 && gallery->GetItem(0)->IsLoaded(); }));
        ui::Screenshot("scenario_birthday_picture_browser");
        const auto& m = gallery->Model();
        ui::DoubleClickAt(gallery->ClientToScreen(wxPoint(m.m_nCellWidth / 2, m.m_nCellHeight / 2)));
    });
    ui::ClickAt(screen(CPoint(page.cx / 4, page.cy / 4)));
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));

    // A sepia tone: the photo's area chosen inside the picture (from just inside its corner,
    // clear of the corner's handle), then the colouring effect with a brown.
    CDrawImage* photo = nullptr;
    for (POSITION pos = doc->Doc().GetObjects().GetHeadPosition(); pos;)
        if (auto* image = dynamic_cast<CDrawImage*>(doc->Doc().GetObjects().GetNext(pos)))
            photo = image;
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->HasPicture());
    ui::MenuKeys('R', "C"); // Format > Modifier le contenu
    const CPoint* f = photo->GetFrame();
    ui::Drag(screen(CPoint(f[0].x + 12, f[0].y + 12)), screen(CPoint(f[2].x + 20, f[2].y + 20)));
    drivers.Then([&](wxDialog* effect) {
        // The toolkit's own colour dialog: its colour typed into its "Color name" field.
        bool chosen = false;
        drivers.Then([&chosen](wxDialog* colours) {
            ui::Key('N', wxMOD_ALT);
            ui::Key('A', wxMOD_CONTROL);
            ui::Type("#A0703C");
            ui::Key(WXK_RETURN);
            ui::Key('S', wxMOD_ALT);
            ASSERT_TRUE(ui::PumpUntil([&] { return !colours->IsModal(); }, 3000));
            chosen = true;
        });
        ui::Click(effect->FindWindow(kColourButton));
        ASSERT_TRUE(ui::PumpUntil([&] { return chosen; }));
        ui::Pump(300);
        ui::Screenshot("scenario_birthday_sepia_dialog");
        ui::Click(effect->FindWindow(wxID_OK));
    });
    ui::MenuPathKeys(bar, "Image", {"Effets", "Couleurs", "Colorisation"});
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }, 10000));
    const CImageOpList& ops = photo->GetPicture()->GetOperations();
    ASSERT_EQ(ops.GetCount(), 1) << ::testing::PrintToString(drivers.messages);
    int op = 0, count = 0;
    ImageOpParams values{};
    ASSERT_TRUE(ops.GetAt(0, &op, nullptr, &values, &count, nullptr, nullptr));
    EXPECT_EQ(op, 54);
    EXPECT_EQ(std::vector<int>(values.p, values.p + 3), (std::vector<int>{0xA0, 0x70, 0x3C}));

    // A frame of bleached edges round the photo, through its effect dialog: the area
    // emptied first by a click in it, then the area mode left with Escape.
    ui::ClickAt(screen(CPoint(page.cx / 2, (f[0].y + f[2].y) / 2)));
    ui::Key(WXK_ESCAPE);
    ASSERT_TRUE(ui::PumpUntil([&] { return view->IsSelected(photo) && !photo->IsEditingContent() && !photo->GetPicture()->HasSelection(); }));
    drivers.Then([](wxDialog* effect) { ui::Click(effect->FindWindow(wxID_OK)); });
    ui::MenuPathKeys(bar, "Image", {"Effets", "Artistique", "Bords blanchis"});
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }, 10000));
    ASSERT_EQ(ops.GetCount(), 2) << ::testing::PrintToString(drivers.messages);
    ASSERT_TRUE(ops.GetAt(1, &op, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(op, 103);
    ui::Pump(300);

    // A title in text art along an upper arc, above the photo.
    ui::MenuPathKeys(bar, "Outils de dessin", {"Texte artistique"});
    drivers.Then([](wxDialog* style) {
        auto* tiles = dynamic_cast<CPreviewTiles*>(style->FindWindow(IDC_TEXT_ART_LIST));
        ASSERT_NE(tiles, nullptr);
        const wxRect tile = tiles->TileRect(kUpperArcTile);
        ui::ClickAt(tiles->ClientToScreen(tile.GetPosition() + tile.GetSize() / 2));
        ui::Screenshot("scenario_birthday_text_art");
        ui::Click(style->FindWindow(wxID_OK));
    });
    const size_t before = doc->Doc().GetObjects().GetCount();
    ui::Drag(screen(CPoint(page.cx / 10, page.cy / 40)), screen(CPoint(page.cx * 9 / 10, f[0].y - page.cy / 40)));
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
    ASSERT_EQ(doc->Doc().GetObjects().GetCount(), before + 1);
    auto* title = dynamic_cast<CDrawText*>(doc->Doc().GetObjects().GetTail());
    ASSERT_NE(title, nullptr);
    ui::Type("Joyeux anniversaire");
    ui::Pump(300);
    ui::Key(WXK_ESCAPE);
    ASSERT_FALSE(title->IsEditingContent());
    EXPECT_EQ(TextOf(*title), "Joyeux anniversaire");
    EXPECT_EQ(title->GetTextBuffer()->GetTextArt()->m_nKind, 6);

    // The greeting below the photo, with the recipient's first name from the field dialog.
    ui::MenuPathKeys(bar, "Outils de dessin", {"Texte"});
    ui::Drag(screen(CPoint(page.cx / 10, f[2].y + page.cy / 20)), screen(CPoint(page.cx * 9 / 10, f[2].y + page.cy / 5)));
    auto* greeting = dynamic_cast<CDrawText*>(doc->Doc().GetObjects().GetTail());
    ASSERT_NE(greeting, nullptr);
    ASSERT_NE(greeting, title);
    ASSERT_TRUE(greeting->IsEditingContent());
    ui::Type("Bon anniversaire ");
    drivers.Then([](wxDialog* fields) {
        auto* list = dynamic_cast<wxListBox*>(fields->FindWindow(IDC_FIELD_LIST));
        ASSERT_NE(list, nullptr);
        ui::SelectListRow(list, list->FindString(wxString::FromUTF8("Prénom")));
        ui::Click(fields->FindWindow(IDC_FIELD_FAMILY_RECIPIENT));
        ui::Click(fields->FindWindow(wxID_OK));
    });
    ui::MenuPathKeys(bar, "Format", {"Texte", wxString::FromUTF8("Insérer un champ de fusion...")});
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
    ui::Type(" !");
    ui::Key(WXK_ESCAPE);
    const CTextBuffer& typed = *greeting->GetTextBuffer();
    ASSERT_EQ(typed.GetLength(), 20);
    EXPECT_EQ(typed.CharAt(17), FIELD_CODE_RECIPIENT + (CONTACT_FIELD_PRENOM - 3400));
    ui::Pump(300);
    ui::Screenshot("scenario_birthday_card");

    // Four friends imported into the address book from a vCard file.
    drivers.Then([&](wxDialog* book) {
        ui::ImportThroughTheWizard(drivers, book, 1, vcf, {}, "scenario_birthday", 4);
        auto* list = dynamic_cast<wxListCtrl*>(book->FindWindow(ui::kContactList));
        ASSERT_TRUE(ui::PumpUntil([&] { return list->GetItemCount() == 4; }));
        ui::Click(book->FindWindow(wxID_OK));
    });
    ui::MenuKeys('O', "C"); // Outils > Carnet d'adresses
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); })) << ::testing::PrintToString(drivers.titles);

    // The print preview asks for the recipients first: three of the four ticked.
    drivers.Then([&](wxDialog* dialog) {
        auto* chooser = dynamic_cast<CDlgRecipients*>(dialog);
        ASSERT_NE(chooser, nullptr);
        wxListCtrl* list = chooser->List();
        ASSERT_EQ(list->GetItemCount(), 4);
        for (int row : {0, 1, 3}) {
            wxRect rect;
            ASSERT_TRUE(list->GetItemRect(row, rect));
            ui::ClickAt(list->ClientToScreen(wxPoint(rect.x + 10, rect.y + rect.height / 2)));
        }
        ui::Screenshot("scenario_birthday_recipients");
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(list->IsItemChecked(row), row != 2) << row;
        ui::Click(chooser->FindWindow(wxID_OK));
    });
    ui::Click(app.GetMainFrame()->GetStatusBar()); // the address book took the keyboard focus with it
    ui::MenuKeys('F', "A");                        // Fichier > Aperçu avant impression
    ASSERT_TRUE(ui::PumpUntil([] { return CPagePreviewView::Current() != nullptr; }))
        << ::testing::PrintToString(drivers.titles) << ::testing::PrintToString(drivers.messages);
    ASSERT_TRUE(drivers.AllRan()) << ::testing::PrintToString(drivers.titles);
    CPagePreviewView* preview = CPagePreviewView::Current();
    ui::Pump(400);
    ui::Screenshot("scenario_birthday_preview");
    ui::Click(ui::FindShown(preview->GetParent(), XRCID("preview_print")));
    ASSERT_TRUE(ui::PumpUntil([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }, 60000))
        << ::testing::PrintToString(drivers.titles) << ::testing::PrintToString(drivers.messages);
    ui::Pump(300);
    if (!ui::OutputFolder().empty())
        std::filesystem::copy_file(pdf, ui::OutputFolder() + "/scenario_birthday_print.pdf", std::filesystem::copy_options::overwrite_existing);

    // Three sheets, one for each recipient in the chooser's order, each with its first name and
    // no other; the card's front, photo and all, on its half of the sheet.
    RenderedPdf sheets(pdf, 30, cups.File("tmp"));
    ASSERT_EQ(sheets.pages.size(), 3u);
    const std::vector<std::string> names = {"Anne", "Luc", "Claire"};
    for (int sheet = 0; sheet < 3; ++sheet) {
        const std::string text = PdfPageText(pdf, sheet + 1, cups.File("tmp/sheet.txt"));
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(text.find("Bon anniversaire " + names[other] + " !") != std::string::npos, other == sheet)
                << "sheet " << sheet + 1 << ": " << text;
        EXPECT_EQ(text.find("Marc"), std::string::npos);
        const wxRect photoArea = SepiaArea(sheets, sheet);
        ASSERT_FALSE(photoArea.IsEmpty()) << "sheet " << sheet + 1;
        // The sheet is printed upright: the card's front is its upper half, turned.
        EXPECT_LT(photoArea.GetBottom(), sheets.Height(sheet) / 2) << "sheet " << sheet + 1;
        EXPECT_GT(photoArea.height, sheets.Height(sheet) / 4) << "sheet " << sheet + 1;
    }

    // Saved, closed, opened again: saved once more, the drawing gives the same bytes.
    const std::string saved = user.dir.File("carte.tsl");
    const std::string again = user.dir.File("copie.tsl");
    ui::Click(app.GetMainFrame()->GetStatusBar());
    ui::ChooseFileByName(drivers, saved);
    ui::Key('S', wxMOD_CONTROL);
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && std::filesystem::exists(saved); }))
        << ::testing::PrintToString(drivers.titles) << ::testing::PrintToString(drivers.messages);
    ui::Key('W', wxMOD_CONTROL);
    ASSERT_TRUE(ui::PumpUntil([&] { return app.GetOpenDocuments().empty(); }));
    ui::Click(app.GetMainFrame()->GetStatusBar()); // the window closed took the keyboard focus with it
    ui::ChooseFileByName(drivers, saved);
    ui::Key('O', wxMOD_CONTROL);
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && app.GetOpenDocuments().size() == 1; }))
        << ::testing::PrintToString(drivers.titles) << ::testing::PrintToString(drivers.messages);
    doc = app.GetOpenDocuments()[0];
    ui::Pump(400);
    ui::Screenshot("scenario_birthday_reopened");
    ui::ChooseFileByName(drivers, again);
    ui::MenuKeys('F', "S"); // Fichier > Enregistrer sous
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && std::filesystem::exists(again); }))
        << ::testing::PrintToString(drivers.titles) << ::testing::PrintToString(drivers.messages);
    EXPECT_TRUE(TempFolder::Read(saved) == TempFolder::Read(again)) << "the drawing opened again saves other bytes";
    EXPECT_TRUE(drivers.messages.empty()) << drivers.messages[0];
    doc->Modify(false);
}
