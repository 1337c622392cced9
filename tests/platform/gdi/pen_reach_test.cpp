// A stroke's reach bounds the scratch Cairo draws a figure into: a reach too short cuts the tip
// off a mitred corner. Checked against the pixels Cairo's own stroke covers for random figures of
// every join, cap and miter limit; and it must be short where the joins are not sharp (a box
// grown by the miter limit everywhere costs every stroke).
#include "platform/gdi/pen_reach.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace {

using gdi_detail::Figure;
using gdi_detail::PathPoint;

constexpr int kSize = 600;

cairo_matrix_t Identity()
{
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    return m;
}

// How far past the points' box the pixels Cairo covers reach, in pixels (0 when inside it).
double Overshoot(const Figure& f, const cairo_matrix_t& m, double width, cairo_line_join_t join, cairo_line_cap_t cap,
                 double limit)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, join);
    cairo_set_line_cap(cr, cap);
    cairo_set_miter_limit(cr, limit);
    for (const PathPoint& p : f) {
        if ((p.type & ~PT_CLOSEFIGURE) == PT_MOVETO) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        if (p.type & PT_CLOSEFIGURE) cairo_close_path(cr);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const PathPoint& p : f) {
        double x = p.x, y = p.y;
        cairo_matrix_transform_point(&m, &x, &y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    double over = 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (data[y * stride + x]) {
                // The pixel's farthest corner from the box.
                over = std::max({over, x0 - x, x + 1 - x1, y0 - y, y + 1 - y1});
            }
    cairo_surface_destroy(surface);
    return over;
}

Figure Polygon(std::initializer_list<std::pair<double, double>> points, bool closed)
{
    Figure f;
    for (const auto& [x, y] : points) f.push_back({x, y, f.empty() ? BYTE(PT_MOVETO) : BYTE(PT_LINETO)});
    if (closed) f.back().type |= PT_CLOSEFIGURE;
    return f;
}

}  // namespace

// Whatever the figure, the pixels stay within the reach (and the pixel Cairo rounds to).
TEST(PenReach, BoundsWhatCairoCoversForRandomFigures)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> coord(150, 450), small(-6, 6);
    std::uniform_int_distribution<int> count(2, 7), width(1, 14), kind(0, 2);
    const double limits[] = {1, 1.5, 2, 4, 10, 30};
    const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_JOIN_ROUND};
    const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_CAP_ROUND};
    cairo_matrix_t flipped;
    cairo_matrix_init(&flipped, 1, 0, 0, -1, 0, kSize);
    for (int i = 0; i < 600; ++i) {
        Figure f;
        const int n = count(rng);
        // Some figures have short pieces, whose angles Cairo's rounding turns.
        const bool tiny = i % 5 == 0;
        double x = coord(rng), y = coord(rng);
        for (int k = 0; k < n; ++k) {
            f.push_back({x, y, k ? BYTE(PT_LINETO) : BYTE(PT_MOVETO)});
            x = tiny ? x + small(rng) : coord(rng);
            y = tiny ? y + small(rng) : coord(rng);
        }
        if (i % 2) f.back().type |= PT_CLOSEFIGURE;
        const double w = width(rng), limit = limits[i % 6];
        const cairo_line_join_t join = joins[i % 7 < 5 ? 0 : kind(rng)];
        const cairo_line_cap_t cap = caps[kind(rng)];
        const cairo_matrix_t m = i % 3 ? Identity() : flipped;
        const double reach = gdi_detail::PenReach(f, m, join, cap, limit) * w / 2;
        std::ostringstream what;
        what << "figure " << i << ": width " << w << ", limit " << limit << ", join " << join << ", cap " << cap;
        EXPECT_LE(Overshoot(f, m, w, join, cap, limit), reach + 1) << what.str();
    }
}

TEST(PenReach, IsShortWhereNoJoinIsSharp)
{
    const Figure square = Polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, true);
    const Figure spike = Polygon({{100, 300}, {300, 290}, {100, 280}}, false);  // about 5.7 degrees
    const cairo_matrix_t m = Identity();
    struct Case {
        const char* name;
        const Figure& f;
        cairo_line_join_t join;
        cairo_line_cap_t cap;
        double limit, least, most;
    } cases[] = {
        {"square, mitred", square, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_CAP_BUTT, 10, std::sqrt(2.0), 1.5},
        {"square, round", square, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_CAP_BUTT, 10, 1, 1},
        {"square, bevelled, square caps", square, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_CAP_SQUARE, 10, std::sqrt(2.0),
         std::sqrt(2.0)},
        // The spike's miter is about 20 half widths long: past a limit of 10 it is bevelled.
        {"spike under a limit of 10", spike, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_CAP_BUTT, 10, 1, 1},
        {"spike under a limit of 30", spike, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_CAP_BUTT, 30, 20, 21.1},
    };
    for (const Case& c : cases) {
        const double reach = gdi_detail::PenReach(c.f, m, c.join, c.cap, c.limit);
        EXPECT_GE(reach, c.least) << c.name;
        EXPECT_LE(reach, c.most) << c.name;
    }
    // The spike's tip does reach that far.
    EXPECT_GT(Overshoot(spike, m, 8, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_CAP_BUTT, 30), 60);
}

// Where the reach cannot be known from the points (curves, which Cairo flattens into pieces of
// its own; a matrix that changes angles) it is the miter limit's.
TEST(PenReach, FallsBackToTheLimitWhereAnglesAreNotKnown)
{
    const Figure square = Polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, true);
    Figure curve{{100, 100, PT_MOVETO}, {200, 100, PT_BEZIERTO}, {200, 200, PT_BEZIERTO}, {300, 300, PT_BEZIERTO}};
    cairo_matrix_t stretched;
    cairo_matrix_init_scale(&stretched, 1, 3);
    EXPECT_EQ(gdi_detail::PenReach(curve, Identity(), CAIRO_LINE_JOIN_MITER, CAIRO_LINE_CAP_BUTT, 10), 10);
    EXPECT_EQ(gdi_detail::PenReach(curve, Identity(), CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_CAP_ROUND, 10), 1);
    EXPECT_EQ(gdi_detail::PenReach(square, stretched, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_CAP_BUTT, 10), 10);
}
