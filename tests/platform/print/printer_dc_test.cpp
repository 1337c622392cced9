// Jobs through a private CUPS queue: what the queue says of itself, pages placed from the
// printable corner at the queue's resolution, draft and black-and-white kept to one job,
// cancelling, and printing to a file without a queue.
#include "platform/gdi/gdi_objects.h"
#include "platform/print/printer_dc.h"
#include "support/cups_scheduler.h"

#include <gtest/gtest.h>

namespace {

// One hundredth of an inch per logical unit, as printing maps the printer.
void MapHundredthsOfInch(CDC& dc)
{
    // GDI heeds the extents only in the scalable modes, so the mode comes first. 100 logical units
    // then span one inch of device pixels: at 300 dpi, 100 units are 300 pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

void BlackBox(CDC& dc, const CRect& r)
{
    CBrush black(RGB(0, 0, 0));
    dc.FillRect(&r, &black);
}

// Gives each test its own scheduler with a single queue, Bureau, whose printed output lands in the
// file named by out.
class PrinterDcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_CUPS(cups);
        out = cups.AddQueue("Bureau", true);
        ASSERT_FALSE(out.empty());
    }
    CPrinterSettings A4() const
    {
        CPrinterSettings s;
        // Tenths of a millimetre: 210 by 297 mm.
        s.paperWidth = 2100;
        s.paperHeight = 2970;
        return s;
    }

    PrivateCupsScheduler cups;
    std::string out;
};

} // namespace

TEST_F(PrinterDcTest, TheDefaultQueueTellsItsResolutionAndMargins)
{
    EXPECT_EQ("Bureau", GetDefaultQueueName());
    PrinterQueueInfo info;
    // An empty name asks for the default queue.
    ASSERT_TRUE(ReadQueueInfo("", &info));
    EXPECT_EQ("Bureau", info.name);
    EXPECT_EQ("Generic PDF Printer", info.driverName);
    EXPECT_EQ("file://" + out, info.port);
    EXPECT_GT(info.dpiX, 0);
    // The generic driver's default media keeps a quarter inch at the sides and half an inch
    // at the top.
    EXPECT_EQ(25, HundredthsMmToDoc(info.marginLeft));
    EXPECT_EQ(50, HundredthsMmToDoc(info.marginTop));
    EXPECT_FALSE(ReadQueueInfo("Absente", &info));
}

TEST_F(PrinterDcTest, PagesGoToTheQueueDrawnFromThePrintableCorner)
{
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(A4()));
    const int job = dc.StartDoc("Deux pages");
    ASSERT_GT(job, 0);
    EXPECT_EQ(job, dc.GetJobId());
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        MapHundredthsOfInch(dc);
        // The box is 100 units further right on the second page, so swapped or repeated pages
        // would show.
        BlackBox(dc, CRect(100 + 100 * page, 200, 150 + 100 * page, 250));
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    // The output file is written by the queue after EndDoc, so it is read only once the job has
    // completed.
    ASSERT_TRUE(cups.WaitCompleted("Bureau", job));

    // At 100 dpi one rendered pixel is one logical unit, so positions compare directly.
    RenderedPdf pdf(out, 100, cups.File("tmp"));
    ASSERT_EQ(2u, pdf.pages.size());
    // 210 mm / 25.4 * 100 = 826.8, rounded to 827.
    EXPECT_EQ(827, pdf.Width(0)); // A4 at 100 dpi
    const int left = 25, top = 50;   // the queue's unprintable corner
    for (int page = 0; page < 2; ++page) {
        // Row 275 and, on the first page, column 150 pass through the box, which should begin at x
        // 125 and y 250 once the margins are added. One pixel is allowed for rounding.
        EXPECT_NEAR(100 + 100 * page + left, pdf.FirstDarkX(page, 0, 225 + top), 1) << page;
        EXPECT_NEAR(200 + top, pdf.FirstDarkY(page, 125 + 100 * page + left, 0), 1) << page;
    }
}

TEST_F(PrinterDcTest, DraftAndBlackAndWhiteAreOptionsOfOneJobOnly)
{
    // The queue hands its printer the job's settings in the job header.
    for (const bool test : {true, false}) {
        // The run with both options comes first, so the second would show it if they had stuck to
        // the queue.
        CPrinterSettings s = A4();
        s.blackAndWhite = test;
        s.draftQuality = test;
        CPrinterDC dc;
        ASSERT_TRUE(dc.CreatePrinterDC(s));
        const int job = dc.StartDoc(test ? "Essai" : "Couleur");
        ASSERT_GT(job, 0);
        dc.StartPage();
        MapHundredthsOfInch(dc);
        CBrush red(RGB(255, 0, 0));
        CRect r(100, 100, 300, 300);
        dc.FillRect(&r, &red);
        dc.EndPage();
        ASSERT_GT(dc.EndDoc(), 0);
        ASSERT_TRUE(cups.WaitCompleted("Bureau", job));
        const std::string header = TempFolder::Read(out).substr(0, 600);
        EXPECT_NE(std::string::npos, header.find(test ? "RENDERMODE=GRAYSCALE" : "RENDERMODE=COLOR")) << header;
        RenderedPdf pdf(out, 50, cups.File("tmp"));
        ASSERT_EQ(1u, pdf.pages.size());
        // At 50 dpi this pixel is 2 inches from each edge, or 175, 150 in logical units after the
        // margins, inside the square. It is red in both runs: grey is asked of the printer in the
        // header and not drawn into the page.
        EXPECT_EQ(0xFF0000u, pdf.Pixel(0, 100, 100));
    }
}

TEST_F(PrinterDcTest, AnAbortedJobNeverPrints)
{
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(A4()));
    const int job = dc.StartDoc("Abandon");
    ASSERT_GT(job, 0);
    dc.StartPage();
    dc.AbortDoc();
    // Cancelling takes effect in the scheduler a little later, so the state is polled for up to 50
    // times 100 ms.
    for (int i = 0; i < 50 && cups.JobState("Bureau", job) < IPP_JSTATE_CANCELED; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_GE(cups.JobState("Bureau", job), IPP_JSTATE_CANCELED);
    // The completed state has a higher number than the cancelled one and would pass the check
    // above, so it is excluded separately.
    EXPECT_NE(IPP_JSTATE_COMPLETED, cups.JobState("Bureau", job));
}

TEST(PrinterDcFile, WithoutAQueueTheJobIsAPdfFileAndAFailedOneLeavesTheOldFile)
{
    TempFolder dir;
    // No socket exists at this path, so no scheduler answers. The variable and the CUPS library's
    // own setting are both changed, as the library may already hold a server from an earlier test.
    setenv("CUPS_SERVER", dir.File("none.sock").c_str(), 1);
    cupsSetServer(dir.File("none.sock").c_str());
    CPrinterDC dc;
    CPrinterSettings s;
    EXPECT_FALSE(dc.CreatePrinterDC(s));
    // With no queue, a job needs a file name; the same object then accepts one although
    // CreatePrinterDC failed.
    EXPECT_EQ(SP_ERROR, dc.StartDoc("Sans imprimante"));
    const std::string file = dir.File("sortie.pdf");
    // The old text shows whether the target was touched: an aborted job must leave it, and only
    // the finished one replaces it.
    TempFolder::Write(file, "ancien");
    ASSERT_GT(dc.StartDoc("Sans imprimante", file), 0);
    dc.StartPage();
    dc.AbortDoc();
    EXPECT_EQ("ancien", TempFolder::Read(file));
    // The same object starts a new job after the abort, without being created again.
    ASSERT_GT(dc.StartDoc("Sans imprimante", file), 0);
    dc.StartPage();
    MapHundredthsOfInch(dc);
    BlackBox(dc, CRect(100, 100, 200, 200));
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    // A match at position 0 means the file begins with the PDF signature.
    EXPECT_EQ(0u, TempFolder::Read(file).rfind("%PDF", 0));
    // Both settings are undone so that later tests in the process find the usual server again.
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}
