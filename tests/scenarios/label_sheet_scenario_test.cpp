// Label sheet: ten contacts of a vCard file imported into the address book, a sheet of 3 x 8
// labels chosen in the paper chooser, a text of the recipient's address fields typed with the
// merge field command, printed from the preview for the ten recipients, two labels each, from the
// fifth slot on; then a calibration offset set in the calibration dialog and the same print
// again: every label has moved by that offset.
#include "scenarios/scenario_program.h"
#include "support/scenario_drivers.h"
#include "support/cups_scheduler.h"
#include "support/pdf_words.h"
#include "support/ui_driver.h"

#include "app/core/app_settings.h"
#include "app/draw_document.h"
#include "document/draw_text.h"
#include "document/paper/papier.h"
#include "print/page_preview.h"
#include "resources/text_art_ids.h"
#include "text/field_codes.h"
#include "text/text_buffer.h"
#include "view/core/open_doc_set.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <fstream>
#include <map>

namespace {

enum { kTickAllRecipients = 490, kRecipientList = 485, kCopiesField = 457, kStartSlotField = 473 };
enum { kCalibrationX = 141, kCalibrationY = 142, kCalibrationXDirection = 655, kCalibrationYDirection = 657 };

struct Recipient {
    const char* lastName;
    const char* firstName;
    const char* street;
    const char* postcode;
    const char* city;
};

// In the file's order; the merge prints them by last name. One name and one street have
// accents (UTF-8 in the vCard file).
constexpr Recipient kRecipients[] = {
    {"Rousseau", "Claire", "4 rue des Lilas", "69003", "Lyon"},
    {"Blanc", "Hugo", "18 avenue Foch", "75016", "Paris"},
    {"Martin", "H\xC3\xA9l\xC3\xA8ne", "2 place du March\xC3\xA9", "33000", "Bordeaux"},
    {"Dupont", "Louis", "7 impasse Verte", "44000", "Nantes"},
    {"Garnier", "Sophie", "31 boulevard Carnot", "59000", "Lille"},
    {"Faure", "Paul", "9 chemin des Vignes", "21000", "Dijon"},
    {"Lemoine", "Alice", "5 quai Rambaud", "69002", "Lyon"},
    {"Chevalier", "Marc", "12 rue Haute", "67000", "Strasbourg"},
    {"Roux", "Emma", "3 place Bellecour", "69002", "Lyon"},
    {"Vincent", "Jules", "27 rue Neuve", "31000", "Toulouse"},
};
// A merge prints one label per copy for each recipient, a recipient's copies in consecutive
// slots: ten recipients at two copies from the fifth slot fill the sheet's slots 5 to 24.
constexpr int kCopies = 2;
constexpr int kStartSlot = 4; // slots already used: the print starts in the fifth

// The three lines of a recipient's label, as the text lays them out.
std::vector<std::string> LabelLines(const Recipient& r)
{
    return {std::string(r.firstName) + " " + r.lastName, r.street, std::string(r.postcode) + " " + r.city};
}

// The merge field chosen in the field dialog: the recipient's family, then a double click on
// the field's row, which chooses it.
void InsertRecipientField(ui::ModalDrivers& drivers, int fieldRow)
{
    drivers.Then([fieldRow](wxDialog* dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(IDC_FIELD_LIST));
        ASSERT_NE(list, nullptr);
        ui::Click(dialog->FindWindow(IDC_FIELD_FAMILY_RECIPIENT));
        for (int y = 1; y < list->GetClientSize().y; ++y)
            if (list->HitTest(wxPoint(10, y)) == fieldRow) {
                ui::DoubleClickAt(list->ClientToScreen(wxPoint(20, y + 3)));
                return;
            }
        FAIL() << "no row " << fieldRow << " in sight";
    });
    ui::MenuKeys('R', "TF"); // Format > Texte > Insérer un champ de fusion
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
}

// A slot of the sheet in points from the page's corner, moved by the calibration.
struct SlotBox {
    double x0, y0, x1, y1;
    bool Holds(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

std::vector<SlotBox> SlotBoxes(const CPapier& paper, double dxPt, double dyPt)
{
    std::vector<SlotBox> boxes;
    const auto pt = [](int tenthsOfMm) { return tenthsOfMm * 72.0 / 254.0; };
    for (int k = 0; k < paper.GetSlotCount(0); ++k) {
        POINT p{};
        paper.GetSlotPos(0, k, FALSE, &p);
        boxes.push_back({pt(p.x) + dxPt, pt(p.y) + dyPt, pt(p.x + paper.zones[0].taillex) + dxPt,
                         pt(p.y + paper.zones[0].tailley) + dyPt});
    }
    return boxes;
}

// The words of each slot as lines (words within half a line's height of each other), top to
// bottom; words outside every slot go to the slot -1.
std::map<int, std::vector<std::string>> LinesBySlot(const std::vector<PdfWord>& words, const std::vector<SlotBox>& slots)
{
    std::map<int, std::vector<PdfWord>> bySlot;
    for (const PdfWord& w : words) {
        int slot = -1;
        for (size_t k = 0; k < slots.size() && w.page == 0; ++k)
            if (slots[k].Holds(w.CentreX(), w.CentreY()))
                slot = static_cast<int>(k);
        bySlot[slot].push_back(w);
    }
    std::map<int, std::vector<std::string>> lines;
    for (auto& [slot, list] : bySlot) {
        std::sort(list.begin(), list.end(), [](const PdfWord& a, const PdfWord& b) { return a.CentreY() < b.CentreY(); });
        std::vector<std::vector<PdfWord>> rows;
        for (const PdfWord& w : list) {
            if (rows.empty() || w.CentreY() - rows.back().front().CentreY() > (w.y1 - w.y0) / 2)
                rows.emplace_back();
            rows.back().push_back(w);
        }
        for (std::vector<PdfWord>& row : rows) {
            std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.x0 < b.x0; });
            std::string line;
            for (const PdfWord& w : row)
                line += (line.empty() ? "" : " ") + w.text;
            lines[slot].push_back(line);
        }
    }
    return lines;
}

// Whether any pixel inside the box (less a pixel's border) is darker than paper.
bool HasInk(const RenderedPdf& sheet, const SlotBox& box, double dpi)
{
    const double scale = dpi / 72.0;
    for (int y = int(box.y0 * scale) + 1; y < int(box.y1 * scale) - 1; ++y)
        for (int x = int(box.x0 * scale) + 1; x < int(box.x1 * scale) - 1; ++x)
            if (sheet.Grey(0, x, y) >= 0 && sheet.Grey(0, x, y) < 200)
                return true;
    return false;
}

// The print's file kept in the test output under `name`, and moved aside in the queue's
// folder, so that the next job writes a file of its own.
std::string KeepPrint(const std::string& pdf, const std::string& name)
{
    if (!ui::OutputFolder().empty())
        std::filesystem::copy_file(pdf, ui::OutputFolder() + "/" + name, std::filesystem::copy_options::overwrite_existing);
    const std::string kept = std::filesystem::path(pdf).replace_filename(name).string();
    std::filesystem::rename(pdf, kept);
    return kept;
}

} // namespace

SCENARIO_IN_ITS_OWN_PROCESS(LabelSheetScenario, TenRecipientsFromTheFifthSlotThenEveryLabelMovesByTheCalibration)
{
    ui::StepClock clock("label sheet");
    PrivateCupsScheduler cups;
    REQUIRE_CUPS(cups);
    const std::string pdf = cups.AddQueue("Etiquettes", true);
    ASSERT_FALSE(pdf.empty());
    UserFolders user;
    const std::string vcf = user.dir.File("adresses.vcf");
    {
        std::ofstream out(vcf, std::ios::binary);
        for (const Recipient& r : kRecipients)
            out << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" << r.lastName << ";" << r.firstName << ";;;\r\nFN:" << r.firstName
                << " " << r.lastName << "\r\nADR;TYPE=HOME:;;" << r.street << ";" << r.city << ";;" << r.postcode
                << ";France\r\nEND:VCARD\r\n";
    }
    std::vector<Recipient> byName(std::begin(kRecipients), std::end(kRecipients));
    std::sort(byName.begin(), byName.end(), [](const Recipient& a, const Recipient& b) {
        return std::string(a.lastName) < b.lastName;
    });

    ScenarioProgram program;
    ASSERT_TRUE(program.Started());
    CMainApp& app = program.App();
    ui::ModalDrivers& drivers = program.drivers;

    // Outils > Carnet d'adresses: the ten contacts of the vCard file, imported.
    drivers.Then([&](wxDialog* book) {
        auto* list = dynamic_cast<wxListCtrl*>(book->FindWindow(ui::kContactList));
        ASSERT_NE(list, nullptr);
        ui::ImportThroughTheWizard(drivers, book, 1, vcf, {}, "scenario_labels", 10);
        ASSERT_TRUE(ui::PumpUntil([list] { return list->GetItemCount() == 10; })) << list->GetItemCount();
        ui::Screenshot("scenario_labels_address_book");
        ui::Click(book->FindWindow(wxID_OK));
    });
    ui::MenuKeys('O', "C");
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }, 20000));
    EXPECT_EQ(drivers.messages, std::vector<std::string>{});

    // File > New: the sheet of 3 x 8 labels.
    CDrawView* view = ui::NewDrawingOnPaper(drivers, app, wxString::FromUTF8("\xC3\x89tiquettes 70 x 37 mm (3 x 8)"),
                                            "scenario_labels_paper_chooser");
    ASSERT_NE(view, nullptr);
    CDrawDocument* doc = app.GetOpenDocuments()[0];
    const CPapier& paper = doc->Doc().GetPaper();
    ASSERT_EQ(paper.GetSlotCount(0), 24);

    // A text over the label: the recipient's name, street, postcode and town, each a merge
    // field typed at the caret by Format > Texte > Insérer un champ de fusion.
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ui::MenuItemKeys(frame->GetMenuBar(), "Outils de dessin", "Texte"));
    const auto screen = [view](CPoint p) { return ui::OnScreen(view, p); };
    const CSize page = view->m_sizePage;
    ui::Drag(screen(CPoint(page.cx / 12, page.cy / 8)), screen(CPoint(page.cx * 11 / 12, page.cy * 7 / 8)));
    CDrawText* text = nullptr;
    const CDrawObjList& objects = doc->Doc().GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<CDrawText*>(objects.GetNext(pos)))
            text = t;
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->IsEditingContent());
    constexpr int kFirstName = 3, kLastName = 2, kStreet = 4, kPostcode = 6, kCity = 7; // rows of the field list
    InsertRecipientField(drivers, kFirstName);
    ui::Type(" ");
    InsertRecipientField(drivers, kLastName);
    ui::Key(WXK_RETURN);
    InsertRecipientField(drivers, kStreet);
    ui::Key(WXK_RETURN);
    InsertRecipientField(drivers, kPostcode);
    ui::Type(" ");
    InsertRecipientField(drivers, kCity);
    ui::Screenshot("scenario_labels_text");
    ui::Key(WXK_ESCAPE);
    const CTextBuffer& buffer = *text->GetTextBuffer();
    std::vector<int> codes;
    for (int i = 0; i < buffer.GetLength(); ++i)
        codes.push_back(buffer.CharAt(i));
    EXPECT_EQ(codes, (std::vector<int>{FIELD_CODE_RECIPIENT + kFirstName, ' ', FIELD_CODE_RECIPIENT + kLastName,
                                       PARAGRAPH_BREAK, FIELD_CODE_RECIPIENT + kStreet, PARAGRAPH_BREAK,
                                       FIELD_CODE_RECIPIENT + kPostcode, ' ', FIELD_CODE_RECIPIENT + kCity}));

    // Fichier > Aperçu avant impression: every contact ticked in the recipients chooser; in
    // the preview's bar two copies a recipient, four slots already used; printed.
    const auto openPreview = [&](bool tickAll) {
        drivers.Then([tickAll](wxDialog* recipients) {
            auto* list = dynamic_cast<wxListCtrl*>(recipients->FindWindow(kRecipientList));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetItemCount(), 10);
            if (tickAll)
                ui::Click(recipients->FindWindow(kTickAllRecipients));
            ui::Screenshot(tickAll ? "scenario_labels_recipients" : "scenario_labels_recipients_again");
            ui::Click(recipients->FindWindow(wxID_OK));
        });
        ui::Click(app.GetMainFrame()->GetStatusBar());
        ui::MenuKeys('F', "A");
        ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan() && CPagePreviewView::Current() != nullptr; }))
            << ::testing::PrintToString(drivers.titles);
        ui::Pump(400);
    };
    openPreview(true);
    ASSERT_NE(app.GetOpenDocSet().GetRecipientRefs(), nullptr);
    EXPECT_EQ(app.GetOpenDocSet().GetRecipientRefs()->size(), 10u);
    wxWindow* previewPanel = CPagePreviewView::Current();
    ui::TypeInto(ui::FindShown(previewPanel, kCopiesField), std::to_string(kCopies));
    ui::TypeInto(ui::FindShown(previewPanel, kStartSlotField), std::to_string(kStartSlot));
    ui::Pump(300);
    ui::Screenshot("scenario_labels_preview");
    ui::Click(ui::FindShown(previewPanel, XRCID("preview_print")));
    ASSERT_TRUE(cups.WaitCompletedJobs("Etiquettes", 1));
    ASSERT_TRUE(ui::PumpUntil([] { return CPagePreviewView::Current() == nullptr; }));
    EXPECT_EQ(drivers.messages, std::vector<std::string>{}) << "a message during the print";
    const std::string first = KeepPrint(pdf, "scenario_labels_print.pdf");

    // Sheet 1 only; slots 5 to 24 hold ink, two consecutive ones for each recipient in the
    // order of their names, with that recipient's address; the first four stay blank.
    const std::vector<SlotBox> slots = SlotBoxes(paper, 0, 0);
    const std::vector<PdfWord> words = ReadPdfWords(first, cups.File("tmp"));
    ASSERT_FALSE(words.empty());
    const std::map<int, std::vector<std::string>> lines = LinesBySlot(words, slots);
    EXPECT_EQ(lines.count(-1), 0u) << "words outside the slots of the first sheet: "
                                   << ::testing::PrintToString(lines.count(-1) ? lines.at(-1) : std::vector<std::string>{});
    for (int k = 0; k < 24; ++k) {
        const auto found = lines.find(k);
        if (k < kStartSlot) {
            EXPECT_EQ(found, lines.end()) << "slot " << k + 1 << " is used";
            continue;
        }
        const Recipient& r = byName[(k - kStartSlot) / kCopies];
        ASSERT_NE(found, lines.end()) << "slot " << k + 1 << " is empty";
        EXPECT_EQ(found->second, LabelLines(r)) << "slot " << k + 1;
    }
    constexpr int kDpi = 50;
    {
        RenderedPdf sheet(first, kDpi, cups.File("tmp"));
        ASSERT_EQ(sheet.pages.size(), 1u);
        for (int k = 0; k < 24; ++k)
            EXPECT_EQ(HasInk(sheet, slots[k], kDpi), k >= kStartSlot) << "ink in slot " << k + 1;
    }

    // The calibration dialog from the preview's Calibrage button: 0,76 cm to the right and
    // 0,5 cm down, which the program keeps in hundredths of an inch (30 and 20).
    openPreview(false);
    previewPanel = CPagePreviewView::Current();
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(ui::FindShown(previewPanel, kCopiesField))->GetValue(), std::to_string(kCopies));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(ui::FindShown(previewPanel, kStartSlotField))->GetValue(), std::to_string(kStartSlot));
    drivers.Then([](wxDialog* calibration) {
        // The second choice of each direction, in the right half of its box (GTK's radio
        // buttons are no windows of their own to click).
        for (const int id : {kCalibrationXDirection, kCalibrationYDirection}) {
            auto* box = dynamic_cast<wxRadioBox*>(calibration->FindWindow(id));
            ASSERT_NE(box, nullptr);
            ui::ClickAt(box->ClientToScreen(wxPoint(box->GetClientSize().x * 3 / 4, box->GetClientSize().y * 2 / 3)));
            EXPECT_EQ(box->GetSelection(), 1);
        }
        ui::TypeInto(calibration->FindWindow(kCalibrationX), "0,76");
        ui::TypeInto(calibration->FindWindow(kCalibrationY), "0,5");
        ui::Screenshot("scenario_labels_calibration");
        ui::Click(calibration->FindWindow(wxID_OK));
    });
    ui::Click(ui::FindShown(previewPanel, XRCID("preview_calibration")));
    ASSERT_TRUE(ui::PumpUntil([&] { return drivers.AllRan(); }));
    EXPECT_EQ(PrinterCorrectionCx, 30);
    EXPECT_EQ(PrinterCorrectionCy, 20);
    ui::Pump(300);
    ui::Screenshot("scenario_labels_preview_calibrated");
    ui::Click(ui::FindShown(previewPanel, XRCID("preview_print")));
    ASSERT_TRUE(cups.WaitCompletedJobs("Etiquettes", 2));
    ASSERT_TRUE(ui::PumpUntil([] { return CPagePreviewView::Current() == nullptr; }));
    const std::string second = KeepPrint(pdf, "scenario_labels_print_calibrated.pdf");

    // Every word moved by the offset: 30 and 20 hundredths of an inch, 21.6 and 14.4 points.
    const double dx = 30 * 0.72, dy = 20 * 0.72;
    const std::vector<PdfWord> moved = ReadPdfWords(second, cups.File("tmp"));
    ASSERT_EQ(moved.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(moved[i].text, words[i].text);
        EXPECT_NEAR(moved[i].x0 - words[i].x0, dx, 0.3) << words[i].text;
        EXPECT_NEAR(moved[i].y0 - words[i].y0, dy, 0.3) << words[i].text;
    }
    const std::vector<SlotBox> movedSlots = SlotBoxes(paper, dx, dy);
    EXPECT_EQ(LinesBySlot(moved, movedSlots), lines);
    RenderedPdf sheet(second, kDpi, cups.File("tmp"));
    ASSERT_EQ(sheet.pages.size(), 1u);
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(HasInk(sheet, movedSlots[k], kDpi), k >= kStartSlot) << "ink in moved slot " << k + 1;
    EXPECT_EQ(drivers.messages, std::vector<std::string>{});
    doc->Modify(false);
}

