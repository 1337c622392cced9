// Converting wider numbers to 32-bit coordinates without an undefined conversion: values
// beyond the range stop at its ends (NaN gives 0). Doubles of the frame geometry drop their
// fraction as the stored frames expect.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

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

// Sums and differences of coordinates taken in 64 bits and brought back into range: a damaged
// file's coordinates near the ends of the range must not wrap around to the other end.
constexpr int SaturateToInt(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}
