// The print command's passes and the test print around the jobs, with a host that records
// what it was asked to do.
#include "print_fixtures.h"

#include "print/core/print_command.h"
#include "resources/print_ids.h"

namespace {

// Runs the print command against a host that prints nothing and only writes down each request as a
// line of text. Comparing the whole list checks both which steps ran and their order. The host
// keeps a reference to the view, because the command passes the pass number and the ink to the job
// through the view's fields.
struct RecordingHost : IPrintCommandHost {
    explicit RecordingHost(CDrawViewModel& v) : view(v) {}
    void SetPrintMode(BOOL fast, BOOL colour) override { calls.push_back(std::string("mode ") + (fast ? "fast" : "best") + (colour ? " colour" : " grey")); }
    void RestorePrintMode() override { calls.push_back("restore"); }
    // Pass and ink are read while the job runs; both are back at 0 once the command returns, so a
    // later look would miss them.
    void RunPrintJob() override { calls.push_back("job pass " + std::to_string(view.m_nPrintPass) + " ink " + std::to_string(view.m_nOpacityThirds)); }
    void RunCalibration() override { calls.push_back("calibration"); }
    void InvalidateView() override { calls.push_back("invalidate"); }
    CDrawViewModel& view;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(PrintTest, APaperPrintedOnBothSidesTakesTwoPassesWithAQuestionBeforeEach)
{
    MakeFoldedCard(doc.GetPaper(), 400, 600, true);
    struct Case {
        std::deque<int> answers;
        std::vector<std::string> calls;
    };
    // One answer is used for each question. With OK then Cancel, pass 1 is printed and the second
    // question stops pass 2: one job, two boxes.
    const Case cases[] = {
        {{IDOK, IDOK}, {"job pass 1 ink 0", "job pass 2 ink 0"}},
        {{IDOK, IDCANCEL}, {"job pass 1 ink 0"}},
        {{IDCANCEL}, {}},
    };
    for (const Case& c : cases) {
        RecordingHost host(view);
        ui.answers = c.answers;
        ui.boxes.clear();
        RunPrintCommand(view, set, host);
        EXPECT_EQ(c.calls, host.calls);
        EXPECT_EQ(c.answers.size(), ui.boxes.size());
        EXPECT_EQ(0, view.m_nPrintPass);
    }
}

TEST_F(PrintTest, ATestPrintLowersTheQualityForItsJobOnlyThenCalibrates)
{
    MakeLabels(doc.GetPaper(), 3, 2, 200, 100);
    set.m_bTestPrint = TRUE;
    set.m_bFastQuality = TRUE;
    set.m_bColour = FALSE;
    set.m_nInkThirds = 2;
    RecordingHost host(view);
    RunPrintCommand(view, set, host);
    // The lowered mode is set before the job and restored before the calibration opens. A
    // one-sided paper runs as pass 0, and the 2 from m_nInkThirds reaches the view for the job
    // only.
    EXPECT_EQ((std::vector<std::string>{"mode fast grey", "job pass 0 ink 2", "restore", "invalidate", "calibration"}),
              host.calls);
    EXPECT_EQ(0, view.m_nOpacityThirds);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PrintTest, PrintingBeforeAnyPreviewPrintsTheViewsDrawing)
{
    // Unlike the fixture's set, this one never had SetReference called, so the command itself has
    // to choose the view's drawing.
    COpenDocSet fresh;
    fresh.Add(&doc);
    MakeLabels(doc.GetPaper(), 1, 1, 200, 100);
    AddBox(doc, CRect(0, 0, 50, 50), 0);
    CSheetPrinter freshPrinter(view, fresh);
    freshPrinter.m_printerOffset = CPoint(0, 0);
    RecordingHost host(view);
    RunPrintCommand(view, fresh, host);
    EXPECT_EQ(&doc, fresh.GetReference());
    CRecordingDC dc;
    // The host only noted the job, so the sheet is drawn here to show that the set is ready to
    // print.
    freshPrinter.PrintSheet(&dc, 1, FALSE, nullptr);
    EXPECT_EQ(1u, CornersOf(dc, RGB(200, 0, 0)).size());
}
