// Every operation that spreads its work over the cores gives the pixels it gives on one core:
// each runs once held to one thread and once on every core, from the same random seed.
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/image_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

struct CoresCase {
    int id;
    std::optional<ImageOpParams> params;   // the batch values when not given
};

// Large enough that every one of them leaves the calling thread.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

CRgbaImage RunHeldTo(int threads, const EngineOperation& row, const ImageOpParams& params)
{
    SetEngineThreadLimit(threads);
    SeedEngineRand(1);
    CRgbaImage image = MakePattern(kWidth, kHeight);
    image.SetProcessingRect(0, kWidth, 0, kHeight);
    image.SetSelectionRect(0, 0, kWidth, kHeight);
    CRgbaImage result = row.pfnRun(image, params);
    SetEngineThreadLimit(0);
    return result;
}

class EngineCores : public ::testing::TestWithParam<CoresCase> {};

TEST_P(EngineCores, OneCoreAndEveryCoreGiveTheSamePixels)
{
    if (EngineThreadCount() < 2)
        GTEST_SKIP() << "one core only";
    const CoresCase& c = GetParam();
    const EngineOperation* row = FindEngineOperation(c.id);
    ASSERT_NE(nullptr, row);
    const ImageOpParams params = c.params.value_or(row->batch);
    const CRgbaImage one = RunHeldTo(1, *row, params);
    const CRgbaImage every = RunHeldTo(0, *row, params);
    ASSERT_FALSE(one.IsEmpty());
    ASSERT_EQ(one.m_nWidth, every.m_nWidth);
    ASSERT_EQ(one.m_nHeight, every.m_nHeight);
    EXPECT_EQ(0, std::memcmp(one.GetBits(), every.GetBits(), one.GetPixelCount() * sizeof(RgbaPixel)));
}

ImageOpParams Params(int p0, int p1, int p2)
{
    ImageOpParams p;
    p.p[0] = p0;
    p.p[1] = p1;
    p.p[2] = p2;
    return p;
}

// Neighbour filters; mirrors; tiles and repeats; dabs; brushes; the flare, from the light at
// the centre, a corner and beyond the picture, at full strength; textures; row effects.
const CoresCase kCases[] = {
    {69, {}}, {70, {}}, {80, {}}, {81, {}}, {82, {}}, {79, {}}, {88, {}}, {101, {}}, {110, {}},
    {85, {}}, {86, {}}, {87, {}}, {89, {}}, {90, {}}, {91, {}},
    {100, {}}, {100, Params(400, 0, 0)}, {100, Params(100, 50, 50)}, {100, Params(250, 100, 100)}, {100, Params(150, 180, -40)},
    {102, {}}, {111, {}}, {112, {}}, {113, {}}, {114, {}},
    {103, {}}, {105, {}}, {108, {}}, {108, Params(1, 1, 0)},
};

INSTANTIATE_TEST_SUITE_P(Operations, EngineCores, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::to_string(info.param.id) + "_" + std::to_string(info.index);
});

}  // namespace
