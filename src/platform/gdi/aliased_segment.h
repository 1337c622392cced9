// The pixels Cairo covers when it strokes one straight, slanted segment with butt ends and no
// smoothing, found without Cairo: the outline is the parallelogram its stroker makes (the ends
// in 1/256 pixel, the half-width offset rounded the same way) and each row is sampled as its
// aliased rasteriser samples it. A fresh thin line then costs a few integer steps per row.
// Internal to the drawing layer; no Cairo state is read here.
#pragma once

#include <utility>
#include <vector>

namespace gdi_detail {

struct SegmentRuns {
    int top = 0;                             // the first row of rows
    std::vector<std::pair<int, int>> rows;   // per row from top: pixels [first, second), maybe empty
    int left = 0, right = 0;                 // the columns any run can reach, right excluded
};

// The segment from (ax, ay) to (bx, by) in device pixels (the path's points as the surface sees
// them), stroked lineWidth wide. identityMatrix: the context's matrix is the identity (the
// stroker then normalises the slope once; under a whole-pixel move, twice). False when the
// segment is not one this answers for: axis-aligned or a point (Cairo draws those as boxes),
// an end off the half-pixel grid, a width not whole, not finite, or beyond a million pixels.
bool AliasedSegmentRuns(double ax, double ay, double bx, double by, double lineWidth, bool identityMatrix,
                        SegmentRuns& out);

}  // namespace gdi_detail
