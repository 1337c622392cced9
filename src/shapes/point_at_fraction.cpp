#include "shapes/point_at_fraction.h"

namespace {

LONG Step(LONG p, LONG q, int num, int den)
{
    if (num == 1)
        return p + (q - p) / den;
    return p + MulDiv(q - p, num, den);
}

}  // namespace

POINT* PointAtFraction(POINT* out, POINT P, POINT Q, int num, int den)
{
    out->x = Step(P.x, Q.x, num, den);
    out->y = Step(P.y, Q.y, num, den);
    return out;
}

POINT MidPoint(POINT P, POINT Q)
{
    return POINT{(P.x + Q.x) / 2, (P.y + Q.y) / 2};
}
