/*
 * Exercises the process-wide progress and cancel hooks, then the engine's random generator.
 * Reports travel from ReportProgress through the installed callback into g_reports, where a case
 * compares the whole sequence. Cancelling takes three steps in order: enable, request, poll.
 * Because the hooks are globals, the fixture resets them before and after each case.
 */
#include "imaging/engine/engine_random.h"
#include "imaging/engine/progress_hooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_reports;
void Record(int percent) { g_reports.push_back(percent); }

// Puts the hooks back into their start-up state around each case.
class ProgressHooks : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore()
    {
        // Written directly, so that a case starts with a null pointer; the first report then puts
        // an empty callback there.
        g_pfnImageProgress = nullptr;
        g_bImageCancelEnabled = 0;
        g_bImageCancelRequested = 0;
        ResetProgressRange();
        g_reports.clear();
    }
};

TEST_F(ProgressHooks, NothingIsReportedBeforeACallbackIsInstalled)
{
    ReportProgress(40);
    EXPECT_NE(nullptr, g_pfnImageProgress);   // an empty callback is in place now
    SetProgressCallback(Record);
    ReportProgress(40);
    EXPECT_EQ(std::vector<int>{40}, g_reports);
    SetProgressCallback(nullptr);
    ReportProgress(50);
    EXPECT_EQ(std::vector<int>{40}, g_reports);
}

TEST_F(ProgressHooks, ReportsAreScaledIntoTheRangeAndClamped)
{
    SetProgressCallback(Record);
    SetProgressRange(25, 50);
    ReportProgress(50);
    ReportProgress(150);
    ReportProgress(-10);
    ResetProgressRange();
    ReportProgress(99);
    // 25 + 50 * 25 / 100 = 37.5 is cut to 37; 150 and -10 stop at the ends of the range, 50 and
    // 25. After the reset 99 passes unchanged.
    EXPECT_EQ((std::vector<int>{37, 50, 25, 99}), g_reports);
}

TEST_F(ProgressHooks, ARequestIsConsumedByTheFirstPoll)
{
    EnableProcessingCancel(1);
    RequestProcessingCancel(1);
    EXPECT_FALSE(ContinueProcessing());
    EXPECT_TRUE(ContinueProcessing());
}

TEST_F(ProgressHooks, ARequestIsIgnoredWhileCancellingIsDisabled)
{
    // Dropped rather than kept for later: enabling afterwards does not bring the request back.
    RequestProcessingCancel(1);
    EXPECT_EQ(0, g_bImageCancelRequested);
    EnableProcessingCancel(1);
    EXPECT_TRUE(ContinueProcessing());
    RequestProcessingCancel(1);
    // Disabling after a request also voids it: the poll lets work go on and the flag ends at 0.
    EnableProcessingCancel(0);
    EXPECT_TRUE(ContinueProcessing());
    EXPECT_EQ(0, g_bImageCancelRequested);
}

TEST_F(ProgressHooks, RowProgressRisesAndStopsWithOneHundredWhenCancelled)
{
    SetProgressCallback(Record);
    EnableProcessingCancel(1);
    CRowProgress progress(3);
    EXPECT_TRUE(progress.RowDone());
    RequestProcessingCancel(1);
    EXPECT_FALSE(progress.RowDone());
    // 2 of 3 rows is 66.7, rounded to 67. The cancelled row still reports its own share before the
    // closing 100.
    EXPECT_EQ((std::vector<int>{0, 33, 67, 100}), g_reports);
}

TEST(EngineRand, StaysInFifteenBitsAndRepeatsAfterASeed)
{
    SeedEngineRand(7);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int v = EngineRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, ENGINE_RAND_MAX);
        first.push_back(v);
    }
    SeedEngineRand(7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(first[i], EngineRand());
    // Repeating after a seed would hold for many generators; this pins the sequence itself.
    SeedEngineRand(1);
    EXPECT_EQ(41, EngineRand());   // the first value of an unseeded generator
}

}  // namespace
