#include "platform/gdi/aliased_segment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gdi_detail {

namespace {

using Fixed = std::int64_t;  // 1/256 pixel, as Cairo's coordinates

// Cairo's conversion: the nearest 1/256, halves to even (the default rounding of nearbyint).
Fixed ToFixed(double v) { return static_cast<Fixed>(std::nearbyint(v * 256.0)); }

Fixed FloorDiv(Fixed a, Fixed b)  // b > 0
{
    const Fixed q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

void Normalise(double& dx, double& dy)
{
    const double length = std::hypot(dx, dy);
    dx /= length;
    dy /= length;
}

struct Point {
    Fixed x, y;
};

// One side of the outline, stepped a row at a time: x(row) = a.x + floor((row * 256 + 127 -
// a.y) * dx / dy), kept as quotient and remainder so that each row costs an add and a compare.
struct Edge {
    int first = 0, end = 0;  // rows sampled, end excluded
    Fixed x = 0, rem = 0, stepX = 0, stepRem = 0, dy = 1;

    void Start(Point a, Point b)  // a.y < b.y
    {
        // A row is sampled 127/256 below its top: it belongs to the edge when that point lies in
        // [a.y, b.y); the same offset rounds a crossing to its pixel.
        first = static_cast<int>((a.y + 127) >> 8);
        end = static_cast<int>((b.y + 127) >> 8);
        const Fixed dx = b.x - a.x;
        dy = b.y - a.y;
        const Fixed num = (Fixed{first} * 256 + 127 - a.y) * dx;
        const Fixed q = FloorDiv(num, dy);
        x = a.x + q;
        rem = num - q * dy;
        stepX = FloorDiv(256 * dx, dy);
        stepRem = 256 * dx - stepX * dy;
    }
    void Step()
    {
        x += stepX;
        rem += stepRem;
        if (rem >= dy) {
            ++x;
            rem -= dy;
        }
    }
};

}  // namespace

bool AliasedSegmentRuns(double ax, double ay, double bx, double by, double lineWidth, bool identityMatrix,
                        SegmentRuns& out)
{
    // What it was checked against Cairo for: ends on the half-pixel grid (whole device points,
    // shifted by half a pixel for odd widths), whole widths. Nearly level lines between other
    // points meet Cairo's rows in ways this model does not follow.
    constexpr double kLimit = 1 << 20;
    for (double v : {ax, ay, bx, by})
        if (!std::isfinite(v) || std::fabs(v) > kLimit || 2 * v != std::floor(2 * v)) return false;
    if (!(lineWidth >= 1) || lineWidth > 4096 || lineWidth != std::floor(lineWidth)) return false;
    const Point p0{ToFixed(ax), ToFixed(ay)}, p1{ToFixed(bx), ToFixed(by)};
    const Fixed dx = p1.x - p0.x, dy = p1.y - p0.y;
    if (dx == 0 || dy == 0) return false;
    // The half-width across the segment, as the stroker offsets its two sides.
    double sx = static_cast<double>(dx) / 256, sy = static_cast<double>(dy) / 256;
    Normalise(sx, sy);
    if (!identityMatrix) Normalise(sx, sy);
    const double half = lineWidth / 2;
    const Point offset{ToFixed(-sy * half), ToFixed(sx * half)};
    const Point corners[4] = {{p0.x - offset.x, p0.y - offset.y}, {p1.x - offset.x, p1.y - offset.y},
                              {p1.x + offset.x, p1.y + offset.y}, {p0.x + offset.x, p0.y + offset.y}};
    Edge edges[4];
    int count = 0;
    int top = 0, bottom = 0;
    Fixed minX = corners[0].x, maxX = corners[0].x;
    for (int i = 0; i < 4; ++i) {
        Point a = corners[i], b = corners[(i + 1) % 4];
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        if (a.y == b.y) continue;  // level sides cross no row
        if (a.y > b.y) std::swap(a, b);
        Edge& e = edges[count];
        e.Start(a, b);
        if (e.first >= e.end) continue;
        top = count ? std::min(top, e.first) : e.first;
        bottom = count ? std::max(bottom, e.end) : e.end;
        ++count;
    }
    out.rows.clear();
    out.top = top;
    out.left = static_cast<int>((minX + 127) >> 8);
    out.right = static_cast<int>((maxX + 127) >> 8) + 1;
    if (!count) return true;
    out.rows.resize(static_cast<std::size_t>(bottom - top), {0, 0});
    // The outline is convex: every row it crosses meets exactly two sides, and the pixels between
    // their crossings are covered.
    for (int y = top; y < bottom; ++y) {
        Fixed x[2];
        int n = 0;
        for (int i = 0; i < count; ++i) {
            Edge& e = edges[i];
            if (y < e.first || y >= e.end) continue;
            if (n < 2) x[n] = e.x;
            ++n;
            e.Step();
        }
        if (n != 2) continue;
        const int from = static_cast<int>((std::min(x[0], x[1]) + 127) >> 8);
        const int to = static_cast<int>((std::max(x[0], x[1]) + 127) >> 8);
        if (from < to) out.rows[static_cast<std::size_t>(y - top)] = {from, to};
    }
    return true;
}

}  // namespace gdi_detail
