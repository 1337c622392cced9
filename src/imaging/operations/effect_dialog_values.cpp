/*
 * Applies the rules that tie dialog values together, each function working only on its arguments
 * and handing back corrected numbers for the caller to show.
 */
#include "imaging/operations/effect_dialog_values.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

void SplitRowRest(int first, int& second, int& third)
{
    // The third weight absorbs the odd unit: 35 leaves 32 and 33.
    second = (100 - first) / 2;
    third = 100 - first - second;
}

bool KeepPairsOrdered(ImageOpParams& v, int moved)
{
    for (int low : {1, 3}) {
        const int high = low + 1;
        if (v.p[low] <= v.p[high])
            continue;
        // The word just moved wins: moving the high one below the low one pulls the low one down,
        // otherwise the high one is pushed up. Only the first disordered pair is corrected per
        // call.
        if (moved == high)
            v.p[low] = v.p[high];
        else
            v.p[high] = v.p[low];
        return true;
    }
    return false;
}

TypedNumber ParseTypedNumber(const std::string& text, int lo, int hi)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise be
    // mistaken for this call's.
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end == begin || (end && *end))
        value = 0;
    else if (errno == ERANGE)
        value = value < 0 ? LONG_MIN : LONG_MAX;
    if (value >= lo && value <= hi)
        return TypedNumber{static_cast<int>(value), true};
    return TypedNumber{value >= lo ? hi : lo, false};
}

bool IsGrey(int r, int g, int b) { return r == g && g == b; }

ImageOpParams MixTwoFilesWords(const std::string& first, const std::string& second, std::string& text)
{
    text = first + second;
    const int a = static_cast<int>(first.size());
    // Two pairs of start and length in bytes: paths of 6 and 5 bytes give 0, 6, 6, 5.
    return ImageOpParams{{0, a, a, static_cast<int>(second.size())}};
}
