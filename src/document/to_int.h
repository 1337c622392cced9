// Converting doubles of the frame geometry to document units: dropping the fraction as the
// stored frames expect, but never with an undefined conversion (NaN gives 0, values beyond the
// 32-bit range stop at its ends).
#pragma once

#include <climits>
#include <cmath>

inline int TruncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

// Rounding to the nearest unit, halves upwards. For coordinates of 0 and more this is the
// "add a half, drop the fraction" of the frame code; below 0 it rounds too, where dropping the
// fraction would be off by one.
inline int RoundHalfUp(double v) { return TruncToInt(std::floor(v + 0.5)); }
