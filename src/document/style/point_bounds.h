// The smallest rectangle holding some points (right and bottom on the outermost points): the
// box of a frame's corners, in document or device units.
#pragma once

#include "platform/core/geometry.h"

#include <algorithm>
#include <cstdlib>

// The reach of a stored drawing's coordinates, in document units. A page is at most about a
// metre (4,000 units); a point beyond a kilometre is no drawing this program made, and its
// painting at print resolution would overflow 32 bits. Readers refuse such points as damage.
constexpr LONG kMaxStoredCoordinate = 1 << 22;
inline bool IsStoredCoordinate(LONG v) { return v >= -kMaxStoredCoordinate && v <= kMaxStoredCoordinate; }
inline bool IsStoredPoint(POINT p) { return IsStoredCoordinate(p.x) && IsStoredCoordinate(p.y); }

inline CRect BoundingBoxOf(const POINT* points, int count)
{
    CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}
