// The two integer steps every shape vertex is built from. Their rounding decides single pixels
// and must match exactly wherever outlines, shadows and clip paths have to coincide.
#pragma once

#include "platform/core/geometry.h"

// The point num/den of the way from P to Q, per coordinate P + MulDiv(Q - P, num, den); with a
// numerator of 1 (constant or computed) the step is P + (Q - P) / den truncated toward zero
// instead, so 1/2 and 2/4 do not give the same point. Writes into out and returns it.
POINT* PointAtFraction(POINT* out, POINT P, POINT Q, int num, int den);

// The truncating midpoint (P + Q) / 2 per coordinate; not the same as PointAtFraction(P, Q, 1, 2).
POINT MidPoint(POINT P, POINT Q);
