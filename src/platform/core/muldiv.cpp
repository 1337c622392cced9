/*
 * Scales an integer by a ratio on unsigned magnitudes and restores the sign last, so halves round
 * alike on both sides of zero.
 */
#include "platform/core/wintypes.h"

#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t num = static_cast<std::uint64_t>(product < 0 ? -product : product);
    const std::uint64_t den = static_cast<std::uint64_t>(c < 0 ? -static_cast<std::int64_t>(c) : c);
    // For -7 * 1 / 2 this is (7 + 1) / 2 = 4, returned as -4.
    const std::uint64_t q = (num + den / 2) / den;
    // A negative result may have the magnitude 2147483648, one more than a positive one.
    if (q > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1u : 0u))
        return -1;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(q)) : static_cast<int>(q);
}
