// A thin line's pixels found from its outline must be exactly those Cairo's aliased stroke
// covers: compared pixel for pixel with Cairo on an A8 surface over every slope, pen width and
// length, under the identity and under whole-pixel moves.
#include "platform/gdi/aliased_segment.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 480;

struct Segment {
    double ax, ay, bx, by;
    int width;
    int moveX = 0, moveY = 0;  // the context's whole-pixel move
};

std::string Describe(const Segment& s)
{
    std::ostringstream out;
    out << "(" << s.ax << ", " << s.ay << ") to (" << s.bx << ", " << s.by << "), width " << s.width << ", moved "
        << s.moveX << ", " << s.moveY;
    return out.str();
}

class AliasedSegment : public ::testing::Test {
protected:
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize);
    ~AliasedSegment() override { cairo_surface_destroy(surface); }

    // Pixels where the model and Cairo disagree; -1 when the model declines the segment.
    int Differences(const Segment& s)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_translate(cr, s.moveX, s.moveY);
        cairo_set_line_width(cr, s.width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, s.ax, s.ay);
        cairo_line_to(cr, s.bx, s.by);
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        gdi_detail::SegmentRuns runs;
        if (!gdi_detail::AliasedSegmentRuns(s.ax + s.moveX, s.ay + s.moveY, s.bx + s.moveX, s.by + s.moveY, s.width,
                                            s.moveX == 0 && s.moveY == 0, runs))
            return -1;
        std::vector<unsigned char> model(kSize * kSize, 0);
        for (std::size_t i = 0; i < runs.rows.size(); ++i) {
            const int y = runs.top + static_cast<int>(i);
            for (int x = runs.rows[i].first; x < runs.rows[i].second; ++x) {
                if (x < runs.left || x >= runs.right) return 1000000;  // outside its own bounds
                if (x >= 0 && x < kSize && y >= 0 && y < kSize) model[y * kSize + x] = 1;
            }
        }
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) differing += (data[y * stride + x] != 0) != (model[y * kSize + x] != 0);
        return differing;
    }
};

// Whole device points, shifted by half a pixel for odd widths, as the drawing layer strokes them;
// ends past the surface's edges too.
TEST_F(AliasedSegment, CoversThePixelsCairoCovers)
{
    std::mt19937 rng(31);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 3000; ++round) {
        Segment s;
        s.width = round % 5 == 0 ? pick(2, 14) : pick(1, 3);
        const double shift = (s.width & 1) ? 0.5 : 0.0;
        s.ax = pick(-20, kSize + 20) + shift;
        s.ay = pick(-20, kSize + 20) + shift;
        // Short and long, steep and nearly level.
        const int reach = round % 3 == 0 ? 8 : kSize;
        s.bx = s.ax + pick(-reach, reach);
        s.by = s.ay + (round % 7 == 0 ? pick(-2, 2) : pick(-reach, reach));
        if (round % 2) {
            s.moveX = pick(-9, 9);
            s.moveY = pick(-9, 9);
        }
        const int differing = Differences(s);
        if (differing < 0) {
            // Only a point or an axis-aligned line is declined.
            EXPECT_TRUE(s.ax == s.bx || s.ay == s.by) << Describe(s);
            continue;
        }
        ASSERT_EQ(differing, 0) << Describe(s);
    }
}

// Lines that run one pixel across over hundreds down: their ends' offsets round to nothing
// across, so the outline's top and bottom fall exactly on the rows' sampling points.
TEST_F(AliasedSegment, SamplesRowsWhereTheOutlineStartsExactly)
{
    for (int dy = 257; dy < 460; dy += 7)
        for (int dx : {-1, 1}) {
            const Segment s{100.5, 10.5, 100.5 + dx, 10.5 + dy, 1};
            ASSERT_EQ(Differences(s), 0) << Describe(s);
        }
}

TEST_F(AliasedSegment, DeclinesWhatItWasNotCheckedFor)
{
    gdi_detail::SegmentRuns runs;
    EXPECT_FALSE(gdi_detail::AliasedSegmentRuns(10.5, 10.5, 10.5, 90.5, 1, true, runs));   // upright
    EXPECT_FALSE(gdi_detail::AliasedSegmentRuns(10.5, 10.5, 90.5, 10.5, 1, true, runs));   // level
    EXPECT_FALSE(gdi_detail::AliasedSegmentRuns(10.25, 10.5, 90.5, 40.5, 1, true, runs));  // off the grid
    EXPECT_FALSE(gdi_detail::AliasedSegmentRuns(10.5, 10.5, 90.5, 40.5, 1.5, true, runs)); // part width
    EXPECT_FALSE(gdi_detail::AliasedSegmentRuns(10.5, 10.5, 1e300, 40.5, 1, true, runs));  // far off
}

}  // namespace
