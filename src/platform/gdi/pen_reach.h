// How far a stroke reaches from the points of its figure, for bounding what it can touch. A
// round or bevelled join reaches half the pen's width; a mitred one as far as its own angle
// takes it, which for most joins is far short of the miter limit (a box grown by the limit
// everywhere is mostly empty, and Cairo and the layer both work over it). Internal to the
// drawing layer.
#pragma once

#include "platform/gdi/dc.h"

#include <cairo.h>

namespace gdi_detail {

// In half pen widths, at least 1: the farthest the stroke of f with these joins, caps and miter
// limit reaches from the path, the path's points taken through m to the surface. Only where
// every mitred join is certain (straight pieces long enough on the surface for their angles to
// be known within Cairo's rounding, and a matrix that keeps angles) is it less than the limit.
double PenReach(const Figure& f, const cairo_matrix_t& m, cairo_line_join_t join, cairo_line_cap_t cap,
                double miterLimit);

}  // namespace gdi_detail
