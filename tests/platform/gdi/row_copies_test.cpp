// Rows of sections copied straight into a DC from several threads at once give the pixels BitBlt
// gives, inside the target and its clip only; a target or a copy they cannot do says so.
#include "canvas.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 61, kHeight = 47;

// A source whose every pixel differs from its neighbours', with alpha as a section keeps it.
void Pattern(Canvas& source)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            source.dc.SetPixel(x, y, RGB(x * 4, y * 5, (x + y) % 256));
}

struct CopyCase {
    const char* name;
    bool targetTopDown, sourceTopDown;
    CRect clip;  // empty: none
    CPoint from;  // where in the source the copy starts
    int x = 2;    // where in the target
};

class RowCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(RowCopies, GiveWhatBitBltGives)
{
    const CopyCase& c = GetParam();
    Canvas source(kWidth, kHeight, 32, c.sourceTopDown);
    Pattern(source);
    Canvas blitted(kWidth, kHeight, 32, c.targetTopDown), copied(kWidth, kHeight, 32, c.targetTopDown);
    for (Canvas* target : {&blitted, &copied})
        if (!c.clip.IsRectEmpty())
            target->dc.IntersectClipRect(&c.clip);
    // Three bands of rows.
    const int tops[] = {0, 17, 30}, rows[] = {17, 13, 15};
    for (int b = 0; b < 3; ++b)
        blitted.dc.BitBlt(c.x, tops[b], kWidth - 4, rows[b], &source.dc, c.from.x, c.from.y + tops[b], SRCCOPY);
    ASSERT_TRUE(copied.dc.BeginRowCopies());
    std::vector<std::thread> bands;
    for (int b = 0; b < 3; ++b)
        bands.emplace_back([&, b] {
            EXPECT_TRUE(copied.dc.CopyRows(c.x, tops[b], kWidth - 4, rows[b], source.dc, c.from.x, c.from.y + tops[b]));
        });
    for (std::thread& band : bands)
        band.join();
    copied.dc.EndRowCopies();
    const std::vector<COLORREF> a = blitted.Pixels(), b = copied.Pixels();
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && differing++ == 0)
            first = static_cast<int>(i);
    EXPECT_EQ(0, differing) << "first at (" << first % kWidth << ", " << first / kWidth << "): " << std::hex << a[first] << " against " << b[first];
}

INSTANTIATE_TEST_SUITE_P(
    Sections, RowCopies,
    ::testing::Values(CopyCase{"TopDown", true, true, CRect(), CPoint(0, 0)},
                      CopyCase{"BottomUpOntoTopDown", true, false, CRect(), CPoint(3, 0)},
                      CopyCase{"BottomUp", false, false, CRect(), CPoint(0, 2)},
                      CopyCase{"PastTheTargetsSide", true, true, CRect(), CPoint(0, 0), 20},
                      CopyCase{"Clipped", true, true, CRect(9, 5, 40, 38), CPoint(1, 1)}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST(RowCopies, LeaveWhatTheyCannotDoToBitBlt)
{
    Canvas section24(kWidth, kHeight, 24);
    EXPECT_FALSE(section24.dc.BeginRowCopies());
    Canvas section32(kWidth, kHeight, 32);
    Canvas source24(kWidth, kHeight, 24), source32(kWidth, kHeight, 32);
    ASSERT_TRUE(section32.dc.BeginRowCopies());
    EXPECT_FALSE(section32.dc.CopyRows(0, 0, kWidth, kHeight, source24.dc, 0, 0));
    // Past the source's last row, where BitBlt gives black.
    EXPECT_FALSE(section32.dc.CopyRows(0, 10, kWidth, 20, source32.dc, 0, kHeight - 19));
    section32.dc.EndRowCopies();
}

}  // namespace
