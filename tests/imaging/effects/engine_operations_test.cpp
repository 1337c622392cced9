/*
 * Holds every row of the engine's operation table to the same contract, by looping over
 * GetEngineOperations and calling each function on small patterns. The loops check size, row
 * orientation, progress and cancelling; separate cases fix known ids, parameter counts and a few
 * computed values. Operations may leave the sampler background changed, and the progress hooks are
 * shared as well, so tests put them back when they finish. A new row in the table is picked up by
 * the loops without a change here.
 */
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Sets every slot, including those beyond the operation's own parameter count.
ImageOpParams Filled(int v)
{
    ImageOpParams params;
    for (auto& p : params.p)
        p = v;
    return params;
}

TEST(EngineOperations, RowsAreOrderedAndFoundById)
{
    const auto rows = GetEngineOperations();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].nId, rows[i].nId);
    for (const EngineOperation& row : rows) {
        // Compares addresses: the lookup must hand back the table's own row, not an equal copy.
        EXPECT_EQ(&row, FindEngineOperation(row.nId));
        EXPECT_NE(nullptr, row.pfnRun);
        EXPECT_GE(row.nParamCount, 0);
        EXPECT_LE(row.nParamCount, 9);
    }
    // 68 is a gap between the ids 67 and 69, while 0 and 119 lie outside the range.
    EXPECT_EQ(nullptr, FindEngineOperation(68));
    EXPECT_EQ(nullptr, FindEngineOperation(0));
    EXPECT_EQ(nullptr, FindEngineOperation(119));
    EXPECT_EQ(15, FindEngineOperation(58)->batch.p[0]);
    EXPECT_EQ(255, FindEngineOperation(78)->batch.p[5]);
}

// Every operation on pictures of one pixel, one row and one column, with its batch values,
// with zeros, with small negatives and with large values: a picture of the same size comes
// back, nothing is read outside the picture (the sanitizer build checks that) and nothing
// divides by zero. At the ends of the int range an operation may also fail (an empty image,
// when what it would need cannot be allocated), but nothing overflows.
TEST(EngineOperations, EveryOperationSurvivesThinPicturesAndExtremeValues)
{
    SeedEngineRand(1);
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 1}, {1, 2}, {3, 3}};
    for (const EngineOperation& row : GetEngineOperations()) {
        const ImageOpParams cases[] = {row.batch, Filled(0), Filled(-3), Filled(1000), Filled(INT_MAX), Filled(INT_MIN)};
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            // Cases 4 and 5 are INT_MAX and INT_MIN. This goes by position in the array, so a case
            // inserted before them would shift which ones count as extreme.
            const bool extreme = c >= 4;
            for (const auto& [w, h] : sizes) {
                CRgbaImage image = MakePattern(w, h);
                image.SetProcessingRect(0, w, 0, h);
                image.SetSelectionRect(0, 0, w, h);
                // The extreme cases also flip the row orientation, so both directions are
                // exercised without doubling the runs.
                image.m_nRowOrientation = extreme ? ROWS_FROM_BOTTOM : ROWS_FROM_TOP;
                const CRgbaImage result = row.pfnRun(image, cases[c]);
                // An empty result is accepted only here; with the four milder cases it fails the
                // size check.
                if (extreme && result.IsEmpty())
                    continue;
                ASSERT_EQ(w, result.m_nWidth) << "operation " << row.nId << " on " << w << "x" << h << ", p0 " << cases[c].p[0];
                ASSERT_EQ(h, result.m_nHeight) << "operation " << row.nId << " on " << w << "x" << h << ", p0 " << cases[c].p[0];
            }
        }
    }
    // Puts back the all-zero background, so that a later test does not inherit a colour set by one
    // of these operations.
    SetSamplerBackground({0, 0, 0, 0});
}

TEST(EngineOperations, AnEmptyPictureGivesAnEmptyPicture)
{
    for (const EngineOperation& row : GetEngineOperations()) {
        CRgbaImage image;
        image.SetProcessingRect(0, 0, 0, 0);
        EXPECT_TRUE(row.pfnRun(image, row.batch).IsEmpty()) << "operation " << row.nId;
    }
    SetSamplerBackground({0, 0, 0, 0});
}

TEST(EngineOperations, ImagesTheEngineMakesCountRowsFromTheTop)
{
    for (const EngineOperation& row : GetEngineOperations()) {
        CRgbaImage image = MakePattern(5, 4);
        image.SetProcessingRect(0, 5, 0, 4);
        // Starts from the opposite flag, so a new image that merely copied it from its source
        // would be caught.
        image.m_nRowOrientation = ROWS_FROM_BOTTOM;
        const CRgbaImage result = row.pfnRun(image, row.batch);
        // In-place effects hand back the working image itself, and the convolution's grid is
        // taken into it: both keep the working image's own flag.
        if (result.GetBits() != image.GetBits() && result.m_nTag != IMAGE_TAG_ASSIGNED) {
            EXPECT_EQ(ROWS_FROM_TOP, result.m_nRowOrientation) << "operation " << row.nId;
        }
    }
    SetSamplerBackground({0, 0, 0, 0});
}

TEST(EngineOperations, ParameterCountsAreTheRecordedCounts)
{
    const std::map<int, int> counts = {{58, 5}, {59, 1}, {60, 2}, {61, 2}, {62, 2}, {63, 2}, {64, 1}, {65, 1}, {66, 5},
                                       {67, 5}, {69, 2}, {70, 2}, {72, 1}, {73, 3}, {74, 4}, {75, 4}, {76, 4}, {77, 6},
                                       {78, 6}, {92, 0}, {93, 0}, {94, 0}, {95, 1}, {96, 2}, {97, 2}, {98, 2}, {99, 2}};
    // Only the ids in the map are compared; a row missing from it passes unchecked here.
    for (const auto& [id, count] : counts) {
        const EngineOperation* row = FindEngineOperation(id);
        ASSERT_NE(nullptr, row) << id;
        EXPECT_EQ(count, row->nParamCount) << id;
    }
}

TEST(EngineOperations, ParametersBecomeTheWarpsArguments)
{
    // Twirl of 0 degrees: p0 x 0.2 = 0, whatever the rest.
    CRgbaImage image = MakePattern(9, 7);
    // The first parameter stays at its default, and the case depends on that being 0. The 50s show
    // that the others have no effect at a zero angle.
    ImageOpParams params;
    params.p[1] = 50;
    params.p[2] = 50;
    params.p[3] = 50;
    EXPECT_TRUE(SameImage(image, FindEngineOperation(58)->pfnRun(image, params)));
    // Sphere index 100 x 0.01 = 1 leaves the inscribed ellipse as it is.
    params.p[0] = 100;
    const CRgbaImage sphere = FindEngineOperation(59)->pfnRun(image, params);
    // In a 9x7 picture (4, 3) is the centre and keeps its pixel. The corner (0, 0) lies outside
    // the inscribed ellipse, so it takes the background colour with alpha 0.
    EXPECT_EQ(*image.PixelAt(4, 3), *sphere.PixelAt(4, 3));
    EXPECT_EQ((RgbaPixel{224, 223, 227, 0}), *sphere.PixelAt(0, 0));
    SetSamplerBackground({0, 0, 0, 0});
}

// The callback is a plain function with no object to carry state, so the log and the cancel switch
// are globals, reset in SetUp.
std::vector<int> g_reports;
bool g_cancelAtStart = false;
void Record(int percent)
{
    g_reports.push_back(percent);
    // The request is raised from within a report, so an operation that reports nothing is not
    // cancelled this way.
    if (g_cancelAtStart)
        RequestProcessingCancel(1);
}

// Installs Record as the progress callback and switches cancelling on for one test, then undoes
// both. The hooks belong to the whole program, so without TearDown later tests would go on
// reporting into this log.
class EngineOperationProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        g_cancelAtStart = false;
        SetProgressCallback(Record);
        EnableProcessingCancel(1);
        // Clears a request left over from earlier, which would stop the first operation at once.
        RequestProcessingCancel(0);
    }
    void TearDown() override
    {
        SetProgressCallback(nullptr);
        EnableProcessingCancel(0);
        RequestProcessingCancel(0);
        // An operation made of several passes may narrow the reported range, so the full range is
        // restored for whatever runs next.
        ResetProgressRange();
        SetSamplerBackground({0, 0, 0, 0});
    }
};

// The edge convolution alone reports nothing and cannot be cancelled.
constexpr int kUncancellable = 72;

TEST_F(EngineOperationProgress, EveryOperationShowsOneRisingBarUpToTheEnd)
{
    for (const EngineOperation& row : GetEngineOperations()) {
        // The log is shared by all operations; without this the 0 that opens the next bar would
        // follow the last 100 and break the order.
        g_reports.clear();
        CRgbaImage image = MakePattern(40, 30);
        image.SetProcessingRect(0, 40, 0, 30);
        ASSERT_FALSE(row.pfnRun(image, row.batch).IsEmpty()) << row.nId;
        if (row.nId == kUncancellable) {
            EXPECT_TRUE(g_reports.empty());
            // Skips the checks below, which need at least one report: front and back must not be
            // called on an empty vector.
            continue;
        }
        ASSERT_FALSE(g_reports.empty()) << row.nId;
        // Equal neighbours count as sorted, so a repeated percentage is allowed but a step back is
        // not.
        EXPECT_TRUE(std::is_sorted(g_reports.begin(), g_reports.end())) << row.nId;
        EXPECT_EQ(0, g_reports.front()) << row.nId;
        EXPECT_EQ(100, g_reports.back()) << row.nId;
    }
}

TEST_F(EngineOperationProgress, ACancelledOperationGivesTheEmptyImage)
{
    g_cancelAtStart = true;
    for (const EngineOperation& row : GetEngineOperations()) {
        CRgbaImage image = MakePattern(40, 30);
        image.SetProcessingRect(0, 40, 0, 30);
        const CRgbaImage result = row.pfnRun(image, row.batch);
        // The expectation flips for operation 72: it makes no report, so Record never raises the
        // request and a full picture comes back.
        EXPECT_EQ(row.nId != kUncancellable, result.IsEmpty()) << row.nId;
        // Withdrawn before the next row, so that each operation is cancelled by its own report and
        // not by the previous one's request.
        RequestProcessingCancel(0);
    }
}

TEST(EngineOperations, PercentPositions)
{
    // 50 percent of 9 is 4.5. PercentOf cuts toward zero, to 4 and -4, while PercentRounded takes
    // the half away from zero, to 5 and -5.
    EXPECT_EQ(4, PercentOf(50, 9));
    EXPECT_EQ(5, PercentRounded(50, 9));
    EXPECT_EQ(-4, PercentOf(-50, 9));
    EXPECT_EQ(-5, PercentRounded(-50, 9));
}

}
