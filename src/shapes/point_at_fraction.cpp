#include "shapes/point_at_fraction.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// In 64 bits: the corners of a damaged drawing may lie at the ends of the range, where Q - P
// and the sum do not fit 32 bits. Within the range the results are those of the 32-bit steps.
LONG Step(LONG p, LONG q, int num, int den)
{
    const std::int64_t d = std::int64_t{q} - p;
    if (den == 0)   // MulDiv's answer for a zero divisor is -1; a truncating step stays put
        return num == 1 ? p : SaturateToInt(std::int64_t{p} - 1);
    if (num == 1)
        return SaturateToInt(p + d / den);
    if (d >= INT_MIN && d <= INT_MAX)
        return SaturateToInt(p + std::int64_t{MulDiv(static_cast<int>(d), num, den)});
    return SaturateToInt(p + static_cast<std::int64_t>(std::llround(static_cast<double>(d) * num / den)));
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
    return POINT{static_cast<LONG>((std::int64_t{P.x} + Q.x) / 2), static_cast<LONG>((std::int64_t{P.y} + Q.y) / 2)};
}
