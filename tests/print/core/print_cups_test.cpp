// Whole print jobs of drawings through a private CUPS queue, read back from the PDF it wrote:
// a folded card, a label sheet from a start slot, a merge over three contacts, and the
// calibration of a printer with its own unprintable corner.
#include "print_fixtures.h"

#include "addressbook/address_book_fixture.h"
#include "addressbook/contact_fields.h"
#include "app/core/merge_contacts.h"
#include "document/draw_text.h"
#include "platform/print/printer_dc.h"
#include "print/core/sheet_job.h"
#include "support/cups_scheduler.h"
#include "text/field_codes.h"
#include "text/field_sequence.h"
#include "text/text_buffer.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// The sheet of the drawing, its ink black; what the queue wrote, at 100 dpi (a pixel per unit).
class CupsPrint : public PrintTest {
protected:
    void SetUp() override
    {
        REQUIRE_CUPS(cups);
        out = cups.AddQueue("Jet", true);
        ASSERT_FALSE(out.empty());
    }
    // Prints the set and waits for the queue; the page count of the job's PDF.
    std::unique_ptr<RenderedPdf> Print(const char* title, int marginLeft = -1, int marginTop = -1)
    {
        Ready();
        CPrinterSettings settings;
        CPrinterDC dc;
        EXPECT_TRUE(dc.CreatePrinterDC(settings));
        if (marginLeft >= 0)
            dc.SetMargins(marginLeft, marginTop, 0, 0);
        EXPECT_EQ(PrintLoopResult::Printed, PrintSheets(dc, printer, title, {}, nullptr));
        EXPECT_TRUE(cups.WaitCompleted("Jet", dc.GetJobId()));
        return std::make_unique<RenderedPdf>(out, 100, cups.File("tmp"));
    }
    // The top-left corner of the first black box met scanning the rows from (x0, y0) over
    // 150 units right; (-1, -1) when none.
    CPoint BoxAt(const RenderedPdf& pdf, int page, int x0, int y0) const
    {
        for (int y = y0; y < pdf.Height(page); ++y)
            for (int x = x0; x < x0 + 150 && x < pdf.Width(page); ++x)
                if (pdf.Grey(page, x, y) < 128) {
                    const int left = pdf.FirstDarkX(page, x0, y + 2);
                    return CPoint(left, y);
                }
        return CPoint(-1, -1);
    }

    PrivateCupsScheduler cups;
    std::string out;
};

} // namespace

TEST_F(CupsPrint, ALabelSheetFromItsFifthSlotTakesTwoSheets)
{
    MakeLabels(doc.GetPaper(), 3, 2, 200, 100); // slots at (100 + 200 col, 100 + 100 row)
    AddBox(doc, CRect(10, 20, 60, 50), 0, kBlack);
    set.m_nStartSlot = 4;
    set.SetCopies(0, 3);
    printer.m_nCorrectionCx = printer.m_nCorrectionCy = 0;
    const auto pdf = Print("Etiquettes");
    ASSERT_EQ(2u, pdf->pages.size());
    // The queue's corner is taken off and put back by the printer: slots land where the paper
    // says.
    EXPECT_EQ(CPoint(310, 220), BoxAt(*pdf, 0, 300, 200));
    EXPECT_EQ(CPoint(510, 220), BoxAt(*pdf, 0, 500, 200));
    EXPECT_EQ(-1, pdf->FirstDarkY(0, 120, 100)); // slot 0 of the first sheet is left free
    EXPECT_EQ(CPoint(110, 120), BoxAt(*pdf, 1, 100, 100));
    EXPECT_EQ(-1, pdf->FirstDarkY(1, 320, 100));
}

TEST_F(CupsPrint, AFoldedCardPrintsItsOuterPageTurnedOnOneSheet)
{
    // A4 folded across its height: page 0 on the lower half, page 1 upside down on the upper.
    MakeFoldedCard(doc.GetPaper(), 827, 1169, false);
    doc.GetPaper().taillex = 2100;
    doc.GetPaper().tailley = 2970;
    doc.GetPaper().zones[0].taillex = 2100;
    doc.GetPaper().zones[0].tailley = 2970;
    SIZE half{};
    int borderless = 0;
    doc.GetPaper().GetPageSize(0, &half, &borderless, FALSE);
    AddBox(doc, CRect(100, 100, 200, 150), 0, kBlack);
    AddBox(doc, CRect(100, 100, 200, 150), 1, kBlack);
    const auto pdf = Print("Carte");
    ASSERT_EQ(1u, pdf->pages.size());
    SIZE fold{};
    POINT slot{};
    doc.GetPaper().SetSlotCounter(0);
    doc.GetPaper().GetCurrentSlotPos(0, &slot, &fold, FALSE);
    EXPECT_EQ(CPoint(100, fold.cy + 100), BoxAt(*pdf, 0, 50, fold.cy + 50));
    // Turned about the page's centre: (100, 100)-(200, 150) becomes (w-200, h-150)-(w-100, h-100).
    const CPoint turned = BoxAt(*pdf, 0, half.cx - 250, 50);
    EXPECT_NEAR(half.cx - 200, turned.x, 1);
    EXPECT_NEAR(half.cy - 150, turned.y, 1);
}

TEST_F(CupsPrint, TheCalibrationMovesTheSlotOnPaper)
{
    // A printer whose unprintable corner is (17, 20) units: 4.32 and 5.08 mm.
    MakeLabels(doc.GetPaper(), 1, 1, 200, 100, 100, 200);
    AddBox(doc, CRect(0, 0, 50, 50), 0, kBlack);
    printer.m_nCorrectionCx = 25;
    printer.m_nCorrectionCy = -10;
    const auto pdf = Print("Calibrage", 432, 508);
    ASSERT_EQ(1u, pdf->pages.size());
    EXPECT_EQ(CPoint(17, 20), printer.m_printerOffset);
    // Drawn from (108, 170) on the printer, whose origin is (17, 20) on the paper.
    EXPECT_EQ(CPoint(125, 190), BoxAt(*pdf, 0, 110, 150));
}

TEST_F(CupsPrint, CancellingTheJobKeepsItsPagesFromThePrinter)
{
    MakeLabels(doc.GetPaper(), 1, 1, 200, 100);
    AddBox(doc, CRect(0, 0, 50, 50), 0, kBlack);
    set.SetCopies(0, 3); // three sheets
    struct CancelAtOnce : ISheetJobUi {
        int pages = 0;
        void OnPageStarting(int) override { ++pages; }
        bool KeepPrinting() override { return false; }
    } cancel;
    Ready();
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(CPrinterSettings{}));
    EXPECT_EQ(PrintLoopResult::Stopped, PrintSheets(dc, printer, "Annulé", {}, &cancel));
    EXPECT_EQ(1, cancel.pages);
    for (int i = 0; i < 50 && cups.JobState("Jet", dc.GetJobId()) < IPP_JSTATE_CANCELED; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(IPP_JSTATE_CANCELED, cups.JobState("Jet", dc.GetJobId()));
}

class CupsMerge : public AddressBookTest {
protected:
    void SetUp() override
    {
        AddressBookTest::SetUp();
        REQUIRE_CUPS(cups);
        out = cups.AddQueue("Jet", true);
        ASSERT_FALSE(out.empty());
    }
    PrivateCupsScheduler cups;
    std::string out;
};

// Merge fields as the application fills them: the print's current recipient while a merge
// runs.
struct MergeSource : IFieldTextSource {
    explicit MergeSource(COpenDocSet& s) : set(s) { previous = SetFieldTextSource(this); }
    ~MergeSource() override { SetFieldTextSource(previous); }
    std::string GetFieldText(int code) override
    {
        return contacts.GetFieldText(code, {}, set.IsMergeRunning(), set.GetCurrentRecipient());
    }
    COpenDocSet& set;
    CPreviewContacts contacts;
    IFieldTextSource* previous = nullptr;
};

TEST_F(CupsMerge, EachOfThreeContactsGetsItsCopiesInTurn)
{
    std::vector<LONG> refs;
    {
        CAddressBook book;
        ASSERT_TRUE(book.Open());
        refs = AddAll(book, {Person("Alarcon", "Anne"), Person("Bellamy", "Luc"), Person("Chevalier", "Zoe")});
    }
    CDrawDoc doc;
    TestView view(&doc);
    COpenDocSet set;
    MakeLabels(doc.GetPaper(), 2, 4, 300, 100);
    auto* text = doc.Add(std::make_unique<CDrawText>(CRect(10, 10, 290, 90)), 0);
    text->GetTextBuffer()->InsertChar(0, FIELD_CODE_RECIPIENT | (CONTACT_FIELD_NOM - 3400));
    set.Add(&doc);
    set.SetCopies(0, 2);
    set.SetRecipientRefs(std::make_unique<std::vector<LONG>>(refs));
    set.SetReference(&doc, TRUE);
    ASSERT_TRUE(set.BeginRecipients());
    MergeSource fields(set);
    BOOL recipient = FALSE, sender = FALSE;
    ASSERT_TRUE(GetDocumentFieldUse(doc, recipient, sender));
    ASSERT_TRUE(set.QueryRecipients());
    CSheetPrinter printer(view, set);
    EXPECT_EQ(1, printer.GetPrintSheetCount()); // 6 of 8 slots
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(CPrinterSettings{}));
    ASSERT_EQ(PrintLoopResult::Printed, PrintSheets(dc, printer, "Publipostage", {}, nullptr));
    set.EndRecipients();
    ASSERT_TRUE(cups.WaitCompleted("Jet", dc.GetJobId()));

    const std::string textFile = cups.File("tmp/merge.txt");
    ASSERT_EQ(0, RunProgram({"pdftotext", "-layout", out, textFile}));
    const std::string printed = TempFolder::Read(textFile);
    // Two slots a row: each contact fills one row, in the order of their names.
    std::vector<size_t> at;
    for (const char* nom : {"Alarcon", "Bellamy", "Chevalier"}) {
        const size_t first = printed.find(nom);
        ASSERT_NE(std::string::npos, first) << printed;
        EXPECT_NE(std::string::npos, printed.find(nom, first + 1)) << nom << " twice";
        at.push_back(first);
    }
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    RenderedPdf pdf(out, 50, cups.File("tmp"));
    EXPECT_EQ(1u, pdf.pages.size());
}

TEST_F(CupsMerge, TextArtOfComposedFieldsPrintsEachRecipientsNameAndTown)
{
    std::vector<LONG> refs;
    {
        CAddressBook book;
        ASSERT_TRUE(book.Open());
        CContact anne = Person("Alarcon", "Anne");
        anne.SetVille("Quimper");
        CContact luc = Person("Bellamy", "Luc");
        luc.SetVille("Valence");
        refs = AddAll(book, {anne, luc});
    }
    CDrawDoc doc;
    TestView view(&doc);
    COpenDocSet set;
    MakeLabels(doc.GetPaper(), 2, 4, 300, 100);
    auto* text = doc.Add(std::make_unique<CDrawText>(CRect(10, 10, 290, 90)), 0);
    CFieldSequence sequence;
    ASSERT_TRUE(sequence.Add(0)); // name and address, for the recipient
    for (WORD code : sequence.Expand(1))
        text->GetTextBuffer()->TypeChar(code);
    CTextArt& art = *text->GetTextBuffer()->GetTextArt();
    art.m_bEnabled = TRUE;
    art.m_nKind = 11;
    set.Add(&doc);
    set.SetCopies(0, 1);
    set.SetRecipientRefs(std::make_unique<std::vector<LONG>>(refs));
    set.SetReference(&doc, TRUE);
    ASSERT_TRUE(set.BeginRecipients());
    MergeSource fields(set);
    ASSERT_TRUE(set.QueryRecipients());
    CSheetPrinter printer(view, set);
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(CPrinterSettings{}));
    ASSERT_EQ(PrintLoopResult::Printed, PrintSheets(dc, printer, "Publipostage", {}, nullptr));
    set.EndRecipients();
    ASSERT_TRUE(cups.WaitCompleted("Jet", dc.GetJobId()));

    const std::string textFile = cups.File("tmp/art.txt");
    ASSERT_EQ(0, RunProgram({"pdftotext", out, textFile}));
    const std::string printed = TempFolder::Read(textFile);
    for (const char* word : {"Anne", "Alarcon", "Quimper", "Luc", "Bellamy", "Valence"})
        EXPECT_NE(std::string::npos, printed.find(word)) << word << " in " << printed;
    EXPECT_EQ(std::string::npos, printed.find('{')) << printed; // values, not placeholders
}
