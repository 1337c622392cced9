// The printing windows in the running program: the drawing's print menu, the preview with its
// options bar typed into and clicked, printing from the preview and from the keyboard, list
// printing, and the calibration's printer hints; every job goes through a private CUPS queue
// and is read back from the PDF it wrote.
#include "addressbook/address_book.h"
#include "addressbook/dialogs/address_book_dialog.h"
#include "addressbook/contact_fields.h"
#include "addressbook/dialogs/recipients_dialog.h"
#include "app/draw_document.h"
#include "document/draw_text.h"
#include "text/field_codes.h"
#include "text/text_buffer.h"
#include "document/draw_rect.h"
#include "app/core/app_settings.h"
#include "platform/print/printer_settings.h"
#include "print/calibration_dialog.h"
#include "print/list_print_task.h"
#include "print/page_preview.h"
#include "print/print_options_bar.h"
#include "resources/print_ids.h"
#include "support/application_run.h"
#include "support/cups_scheduler.h"
#include "view/core/open_doc_set.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <thread>

namespace {

// Answers every modal dialog with OK without showing it; keeps the message boxes' texts.
class MessageRecorder : public wxModalDialogHook {
public:
    MessageRecorder() { Register(); }
    ~MessageRecorder() override { Unregister(); }
    std::vector<std::string> messages;
    std::vector<std::string> titles; // the other dialogs
    // What a dialog does before it answers OK (the test's hand in it).
    std::function<void(wxDialog*)> inside;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            messages.push_back(box->GetMessage().utf8_string());
        else
            titles.push_back(dialog->GetTitle().utf8_string());
        if (inside)
            inside(dialog);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

void Pump(int ms = 100)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The whole virtual screen into the test's output folder.
std::string SaveScreen(const std::string& name)
{
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    const std::filesystem::path folder = std::filesystem::path(out ? out : "/tmp/tess-test-output") / "print";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    RunProgram({"import", "-window", "root", path});
    return path;
}

void ClickOn(wxWindow* window)
{
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, window->GetSize().y / 2));
    Pump(100);
    sim.MouseClick();
    Pump(200);
}

// Types text into an edit field over what it holds.
void TypeInto(wxTextCtrl* edit, const std::string& text)
{
    ClickOn(edit);
    edit->SetFocus();
    edit->SelectAll();
    Pump(50);
    wxUIActionSimulator sim;
    sim.Text(text.c_str());
    Pump(200);
}

// The drawing window's preview command, as a click on its menu item sends it.
void OpenPreview(CDrawView* view)
{
    wxCommandEvent preview(wxEVT_MENU, wxID_PREVIEW);
    view->GetFrame()->GetEventHandler()->ProcessEvent(preview);
    Pump(200);
}

// Contacts of the address book, each a recipient.
bool AddRecipients(std::initializer_list<const char*> noms)
{
    CAddressBook book;
    if (!book.Open())
        return false;
    for (const char* nom : noms) {
        CContact c;
        c.SetNom(nom);
        c.SetDestinataire(1);
        if (!book.AddContact(&c))
            return false;
    }
    return true;
}

int CompletedJobs(const std::string& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    cupsFreeJobs(n, jobs);
    return n;
}

// The program running in private user folders, its modal dialogs answered by the recorder.
struct Program {
    UserFolders user;
    MessageRecorder dialogs;
    ApplicationRun run{{"-nosplash"}};
};

class PrintWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_CUPS(cups);
        out = cups.AddQueue("Atelier", true);
        ASSERT_FALSE(out.empty());
        ThePrinterSettings() = CPrinterSettings{};
    }
    // A new drawing on the shipped sheet of 3 x 8 labels with a red box on its label.
    CDrawView* NewLabelDrawing(ApplicationRun& run)
    {
        CDrawDocument* doc = run.App().NewDrawing();
        if (!doc)
            return nullptr;
        CDrawDoc& drawing = doc->Doc();
        drawing.GetPaper().Load(1010, TRUE);
        auto* box = drawing.Add(std::make_unique<CDrawRect>(CRect(20, 20, 120, 80)), 0);
        box->CreateShape(3);
        box->GetEffect()->m_nFillType = FILL_SOLID;
        box->GetEffect()->m_crFill1 = RGB(220, 20, 20);
        box->GetEffect()->m_nShadowDistance = 0;
        auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
        if (view)
            view->OnUpdate(nullptr, nullptr);
        Pump(200);
        return view;
    }

    PrivateCupsScheduler cups;
    std::string out;
};

} // namespace

// First of the file: the toolkit's list header renderer does not survive an earlier run of
// the application in the same process, and the address book's list shows its header.
TEST_F(PrintWindow, TheAddressBookPrintsItsContactList)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(AddRecipients({"Balzac", "Hugo", "Zola"}));
    // Shown without its own loop, so that the test's hand can press its button.
    auto* dialog = new CDlgAddressBook(run.App().GetMainFrame());
    dialog->Show();
    Pump(300);
    wxWindow* print = dialog->FindWindow(1025);
    ASSERT_NE(nullptr, print);
    EXPECT_TRUE(print->IsEnabled());
    ClickOn(print);
    ASSERT_TRUE(PumpUntil([&] { return CompletedJobs("Atelier") >= 1; }));
    const std::string text = cups.File("tmp/contacts.txt");
    ASSERT_EQ(0, RunProgram({"pdftotext", "-layout", out, text}));
    const std::string printed = TempFolder::Read(text);
    for (const char* nom : {"Balzac", "Hugo", "Zola", "Carnet d'adresses"})
        EXPECT_NE(std::string::npos, printed.find(nom)) << nom << "\n" << printed;
    dialog->Destroy();
    Pump(100);
}

TEST_F(PrintWindow, ThePreviewShowsTheSheetsTakesTheOptionsAndPrintsThem)
{
    Program program;
    ApplicationRun& run = program.run;
    MessageRecorder& dialogs = program.dialogs;
    ASSERT_TRUE(run.Started());
    CDrawView* view = NewLabelDrawing(run);
    ASSERT_NE(nullptr, view);
    wxFrame* child = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(nullptr, child);
    // The drawing window's own menus.
    wxMenuBar* menus = child->GetMenuBar() ? child->GetMenuBar() : run.App().GetMainFrame()->GetMenuBar();
    ASSERT_NE(nullptr, menus);
    for (const int id : {wxID_PRINT, wxID_PREVIEW, wxID_PRINT_SETUP})
        EXPECT_NE(nullptr, menus->FindItem(id)) << id;

    // The menu's preview command, as a click on the item sends it.
    wxCommandEvent preview(wxEVT_MENU, wxID_PREVIEW);
    child->GetEventHandler()->ProcessEvent(preview);
    Pump(300);
    CPagePreviewView* shown = CPagePreviewView::Current();
    ASSERT_NE(nullptr, shown);
    EXPECT_FALSE(run.App().GetMainFrame()->GetClientWindow()->IsShown());
    // The desk's room and the palettes' and the strip's, which make way while it is shown.
    EXPECT_EQ(wxRect(wxPoint(0, 0), run.App().GetMainFrame()->GetClientSize()), shown->GetRect());
    EXPECT_EQ(1, shown->GetPageCount());

    // Three copies from slot 22 of 24 run onto a second sheet.
    auto* copies = dynamic_cast<wxTextCtrl*>(shown->GetBar()->FindWindow(IDC_BAR_COPIES_0));
    auto* start = dynamic_cast<wxTextCtrl*>(shown->GetBar()->FindWindow(IDC_BAR_START_SLOT));
    ASSERT_TRUE(copies && start);
    COpenDocSet& set = run.App().GetOpenDocSet();
    TypeInto(copies, "3");
    ASSERT_TRUE(PumpUntil([&] { return set.GetCopies(0) == 3; }, 3000)) << set.GetCopies(0);
    TypeInto(start, "22");
    ASSERT_TRUE(PumpUntil([&] { return set.m_nStartSlot == 22; }, 3000)) << set.m_nStartSlot;
    EXPECT_EQ(2, shown->GetPageCount());
    auto* mirror = dynamic_cast<wxCheckBox*>(shown->GetBar()->FindWindow(IDC_BAR_MIRROR));
    ASSERT_NE(nullptr, mirror);
    ClickOn(mirror);
    ASSERT_TRUE(PumpUntil([&] { return set.m_bMirror != FALSE; }, 3000));
    ClickOn(mirror);
    ASSERT_TRUE(PumpUntil([&] { return set.m_bMirror == FALSE; }, 3000));
    // The slot outlines take a click on their box as well, off and on again.
    auto* outlines = dynamic_cast<wxCheckBox*>(shown->GetBar()->FindWindow(IDC_BAR_OUTLINES));
    ASSERT_NE(nullptr, outlines);
    const BOOL initially = set.m_bShowSlotOutlines;
    for (const BOOL shownAfter : {BOOL(!initially), initially}) {
        ClickOn(outlines);
        ASSERT_TRUE(PumpUntil([&] { return set.m_bShowSlotOutlines == shownAfter; }, 3000)) << shownAfter;
        EXPECT_EQ(shownAfter != FALSE, outlines->GetValue());
    }
    Pump(300);
    SaveScreen("preview.png");
    // A click zooms in about the point, two more bring the fitted sheet back.
    wxWindow* canvas = shown->GetCanvas();
    ClickOn(canvas);
    EXPECT_EQ(1, shown->GetZoomStep());
    Pump(200);
    SaveScreen("preview-zoomed.png");
    ClickOn(canvas);
    ClickOn(canvas);
    EXPECT_EQ(0, shown->GetZoomStep());

    // Print: the preview closes first, then the job goes to the queue.
    wxWindow* printButton = shown->FindWindow(XRCID("preview_print"));
    ASSERT_NE(nullptr, printButton);
    ClickOn(printButton);
    ASSERT_TRUE(PumpUntil([&] { return CPagePreviewView::Current() == nullptr && CompletedJobs("Atelier") >= 1; }));
    EXPECT_TRUE(run.App().GetMainFrame()->GetClientWindow()->IsShown());
    RenderedPdf pdf(out, 50, cups.File("tmp"));
    EXPECT_EQ(2u, pdf.pages.size());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

TEST_F(PrintWindow, AMergeDrawingPrintsOnceForEachRecipientTickedBeforeThePreview)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(AddRecipients({"Arnaud", "Bertin", "Chauvet"}));
    CDrawView* view = NewLabelDrawing(run);
    ASSERT_NE(nullptr, view);
    auto* name = view->GetDrawDoc()->Add(std::make_unique<CDrawText>(CRect(20, 90, 250, 140)), 0);
    name->GetTextBuffer()->InsertChar(0, FIELD_CODE_RECIPIENT | (CONTACT_FIELD_NOM - 3400));
    // The recipients chooser comes before the preview: every contact ticked.
    program.dialogs.inside = [](wxDialog* dialog) {
        if (auto* chooser = dynamic_cast<CDlgRecipients*>(dialog)) {
            chooser->OnTickAll(true);
            chooser->CollectChecked();
        }
    };
    OpenPreview(view);
    program.dialogs.inside = nullptr;
    CPagePreviewView* shown = CPagePreviewView::Current();
    ASSERT_NE(nullptr, shown);
    COpenDocSet& set = run.App().GetOpenDocSet();
    ASSERT_NE(nullptr, set.GetRecipientRefs());
    EXPECT_EQ(3u, set.GetRecipientRefs()->size());
    EXPECT_EQ(3, set.GetRecipientCount());
    ClickOn(shown->FindWindow(XRCID("preview_print")));
    ASSERT_TRUE(PumpUntil([&] { return CompletedJobs("Atelier") >= 1; }));
    const std::string text = cups.File("tmp/merge.txt");
    ASSERT_EQ(0, RunProgram({"pdftotext", "-layout", out, text}));
    const std::string printed = TempFolder::Read(text);
    const size_t a = printed.find("Arnaud"), b = printed.find("Bertin"), c = printed.find("Chauvet");
    ASSERT_NE(std::string::npos, a) << printed;
    ASSERT_NE(std::string::npos, b) << printed;
    ASSERT_NE(std::string::npos, c) << printed;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // The print released the address book it merged from.
    EXPECT_EQ(1, set.GetRecipientCount());
}

TEST_F(PrintWindow, PrintingBeforeAnyPreviewPrintsTheDrawingFromTheKeyboard)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    CDrawView* view = NewLabelDrawing(run);
    ASSERT_NE(nullptr, view);
    run.App().GetOpenDocSet().SetReference(nullptr, FALSE);
    view->GetCanvas()->SetFocus();
    ClickOn(view->GetCanvas());
    wxUIActionSimulator keys;
    keys.Char('p', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return CompletedJobs("Atelier") >= 1; }));
    RenderedPdf pdf(out, 100, cups.File("tmp"));
    ASSERT_EQ(1u, pdf.pages.size());
    // The red box of the first label: the sheet was not printed empty.
    bool red = false;
    for (int y = 0; y < pdf.Height(0) && !red; y += 2)
        for (int x = 0; x < pdf.Width(0) && !red; x += 2)
            red = pdf.Pixel(0, x, y) == 0xDC1414;
    EXPECT_TRUE(red);
}

TEST_F(PrintWindow, ATestPrintFromThePreviewPrintsTheOutlinesThenCalibrates)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    CDrawView* view = NewLabelDrawing(run);
    ASSERT_NE(nullptr, view);
    OpenPreview(view);
    CPagePreviewView* shown = CPagePreviewView::Current();
    ASSERT_NE(nullptr, shown);
    // The calibration button opens its dialog; answered without a change, nothing moves.
    PrinterCorrectionCx = -12;
    ClickOn(shown->FindWindow(XRCID("preview_calibration")));
    ASSERT_TRUE(PumpUntil([&] { return !program.dialogs.titles.empty(); }, 3000));
    EXPECT_EQ("Calibrage de l'imprimante", program.dialogs.titles.back());
    EXPECT_EQ(-12, PrinterCorrectionCx);
    PrinterCorrectionCx = 0;

    COpenDocSet& set = run.App().GetOpenDocSet();
    set.m_bColour = FALSE;
    program.dialogs.titles.clear();
    ClickOn(shown->FindWindow(XRCID("preview_test_print")));
    ASSERT_TRUE(PumpUntil([&] { return CompletedJobs("Atelier") >= 1 && program.dialogs.titles.size() >= 2; }));
    EXPECT_EQ(nullptr, CPagePreviewView::Current());
    // The options, then the calibration after the job; the printer's own settings come back.
    EXPECT_EQ("Test d'impression", program.dialogs.titles[0]);
    EXPECT_EQ("Calibrage de l'imprimante", program.dialogs.titles[1]);
    EXPECT_FALSE(ThePrinterSettings().blackAndWhite);
    EXPECT_NE(std::string::npos, TempFolder::Read(out).substr(0, 600).find("RENDERMODE=GRAYSCALE"));
    // The slot outlines are on the paper: the label edges of the sheet's first row.
    RenderedPdf pdf(out, 100, cups.File("tmp"));
    ASSERT_EQ(1u, pdf.pages.size());
    int dark = 0;
    for (int x = 0; x < pdf.Width(0); ++x) {
        bool edge = false;
        for (int y = pdf.Height(0) / 2; y < pdf.Height(0) / 2 + 12; ++y)
            edge = edge || pdf.Grey(0, x, y) < 160;
        dark += edge;
    }
    EXPECT_GE(dark, 2);
}

TEST_F(PrintWindow, PageSetupTurnsTheDrawingToThePrintersOrientationAndCanBeUndone)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    CDrawView* view = NewLabelDrawing(run);
    ASSERT_NE(nullptr, view);
    ThePrinterSettings().landscape = TRUE;
    wxCommandEvent setup(wxEVT_MENU, wxID_PRINT_SETUP);
    view->GetFrame()->GetEventHandler()->ProcessEvent(setup);
    Pump(100);
    ASSERT_EQ(1u, program.dialogs.titles.size());
    EXPECT_TRUE(view->GetDrawDoc()->m_bLandscape);
    EXPECT_TRUE(view->GetUndo().CanUndo());
}

TEST_F(PrintWindow, ClosingTheDrawingUnderThePreviewClosesThePreview)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    CDrawView* view = NewLabelDrawing(run);
    ASSERT_NE(nullptr, view);
    OpenPreview(view);
    ASSERT_NE(nullptr, CPagePreviewView::Current());
    wxDocument* doc = view->GetDocument();
    doc->Modify(false);
    ASSERT_TRUE(doc->Close());
    doc->DeleteAllViews();
    ASSERT_TRUE(PumpUntil([] { return CPagePreviewView::Current() == nullptr; }, 3000));
    EXPECT_TRUE(run.App().GetMainFrame()->GetClientWindow()->IsShown());
}

TEST_F(PrintWindow, AListPrintsAsARuledTableOverItsPages)
{
    Program program;
    ApplicationRun& run = program.run;
    ASSERT_TRUE(run.Started());
    auto* frame = new wxFrame(run.App().GetMainFrame(), wxID_ANY, "Liste");
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxLC_REPORT);
    list->AppendColumn("Nom", wxLIST_FORMAT_LEFT, 150);
    list->AppendColumn("Ville", wxLIST_FORMAT_LEFT, 150);
    list->AppendColumn("Code", wxLIST_FORMAT_RIGHT, 60);
    for (int i = 0; i < 150; ++i) {
        const long row = list->InsertItem(i, wxString::Format("Contact%03d", i));
        list->SetItem(row, 1, "Lyon");
        list->SetItem(row, 2, wxString::Format("%d", 69000 + i));
    }
    // Not shown: the toolkit's header renderer does not survive the earlier runs of the
    // application in this process, and the list prints from its data alone.
    CListPrinter printer;
    printer.m_strHeader = "Carnet d'adresses\r\n";
    printer.m_strPageFormat = "Page %d";
    CPrintTask task;
    task.m_strTitle = "Carnet d'adresses";
    ASSERT_TRUE(task.PrintList(frame, list, printer, true));
    ASSERT_TRUE(PumpUntil([&] { return CompletedJobs("Atelier") >= 1; }));
    const int perPage = printer.GetRowsPerPage();
    RenderedPdf pdf(out, 30, cups.File("tmp"));
    EXPECT_EQ(static_cast<size_t>(150 / perPage + 1), pdf.pages.size());
    const std::string text = cups.File("tmp/list.txt");
    ASSERT_EQ(0, RunProgram({"pdftotext", "-layout", out, text}));
    const std::string printed = TempFolder::Read(text);
    EXPECT_NE(std::string::npos, printed.find("Contact149"));
    EXPECT_NE(std::string::npos, printed.find("Page 2"));
    frame->Destroy();
}

TEST_F(PrintWindow, TheCalibrationNamesThePrinterByItsDriverWhenOnlyTheDriverHasHints)
{
    TempFolder data;
    TempFolder::Write(data.File("printer.dat"), "Generic PDF Printer;Papier photo;brillant;x;y\r\n"
                                                "Generic PDF Printer;A4;ordinaire;x;y\r\nAutre;a;b;c;d\r\n");
    const char* previous = std::getenv("TESS_DATA_DIR");
    const std::string saved = previous ? previous : "";
    setenv("TESS_DATA_DIR", data.Path().c_str(), 1);
    std::string name, entries;
    EXPECT_TRUE(CDlgCalibration::DescribePrinter(&name, &entries));
    EXPECT_EQ("Generic PDF Printer", name);
    EXPECT_EQ("Papier photo : brillant,  A4 : ordinaire", entries);
    if (previous)
        setenv("TESS_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("TESS_DATA_DIR");
}
