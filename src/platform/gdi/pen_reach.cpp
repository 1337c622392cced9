#include "platform/gdi/pen_reach.h"

#include <algorithm>
#include <cmath>

namespace gdi_detail {

namespace {

// A join's angle is taken from pieces at least this long on the surface: Cairo rounds the
// points to 1/256 pixel, which turns a piece this long by under a thousandth of a radian.
constexpr double kShortestPiece = 8.0;
// Slack on the miter test and on the reach found, for the difference between Cairo's sums and
// these near the limit.
constexpr double kSlack = 1.05;

}  // namespace

double PenReach(const Figure& f, const cairo_matrix_t& m, cairo_line_join_t join, cairo_line_cap_t cap,
                double miterLimit)
{
    // A square cap's corners lie half the square's diagonal from a slanted line's end.
    const double capReach = cap == CAIRO_LINE_CAP_SQUARE ? std::sqrt(2.0) : 1.0;
    if (join != CAIRO_LINE_JOIN_MITER) return capReach;
    const double limit = std::max(miterLimit, 1.0);
    // Angles are the same on the surface only through a turn, a flip and one scale for both axes.
    const bool keepsAngles = (m.xy == 0 && m.yx == 0 && std::fabs(m.xx) == std::fabs(m.yy)) ||
                             (m.xx == m.yy && m.xy == -m.yx) || (m.xx == -m.yy && m.xy == m.yx);
    const double scale = std::sqrt(m.xx * m.xx + m.yx * m.yx);
    if (!keepsAngles || !(scale > 0)) return std::max(capReach, limit);
    double reach = capReach;
    // Cairo mitres a join where the limit is at least 1 / sin(half the angle between its pieces),
    // reaching that many half widths; other joins are bevelled (half a width).
    auto joinOf = [&](double ax, double ay, double bx, double by) {
        const double turn = ax * bx + ay * by;  // cosine of the turn from a to b
        const double halfSine2 = (1 + turn) / 2;
        if (halfSine2 <= 0) return;
        const double ratio = 1 / std::sqrt(halfSine2);
        if (ratio <= limit * kSlack) reach = std::max(reach, std::min(ratio * kSlack, limit));
    };
    bool certain = true;
    const std::size_t n = f.size();
    std::size_t i = 0;
    while (i < n && certain) {
        // One figure: from a move (or the point a closed one returns to) to its close or the
        // next move.
        const double startX = f[i].x, startY = f[i].y;
        double lastX = startX, lastY = startY;
        double firstX = 0, firstY = 0, prevX = 0, prevY = 0;
        bool any = false, closed = false;
        auto piece = [&](double x, double y) {
            const double dx = x - lastX, dy = y - lastY;
            const double length = std::sqrt(dx * dx + dy * dy);  // not finite for far points: then the limit
            if (length == 0) return;  // Cairo leaves out pieces of no length
            if (!std::isfinite(length) || length * scale < kShortestPiece) certain = false;
            const double ux = dx / length, uy = dy / length;
            if (any) joinOf(prevX, prevY, ux, uy);
            else firstX = ux, firstY = uy;
            any = true;
            prevX = ux;
            prevY = uy;
            lastX = x;
            lastY = y;
        };
        ++i;
        for (; i < n; ++i) {
            const BYTE type = f[i].type & ~PT_CLOSEFIGURE;
            if (type == PT_MOVETO) break;
            // A curve is flattened into pieces that join at angles of their own.
            if (type == PT_BEZIERTO) return std::max(capReach, limit);
            piece(f[i].x, f[i].y);
            if (f[i].type & PT_CLOSEFIGURE) {
                closed = true;
                ++i;
                break;
            }
        }
        if (closed) {
            piece(startX, startY);
            if (any) joinOf(prevX, prevY, firstX, firstY);
            // Whatever follows a close without a move starts where the figure began.
            // (the layer's own figures always move first); bounded by the limit.
            if (i < n && (f[i].type & ~PT_CLOSEFIGURE) != PT_MOVETO) return std::max(capReach, limit);
        }
    }
    return certain ? reach : std::max(capReach, limit);
}

}  // namespace gdi_detail
