#include "imaging/operations/effect_dialog_values.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

void SplitRowRest(int first, int& second, int& third)
{
    second = (100 - first) / 2;
    third = 100 - first - second;
}

int FirstWrongMixerRow(const ImageOpParams& m)
{
    for (int row = 0; row < 3; ++row) {
        const long long sum = static_cast<long long>(m.p[3 * row]) + m.p[3 * row + 1] + m.p[3 * row + 2];
        if (sum != 100)
            return row;
    }
    return -1;
}

bool WeightsAddUp(const ImageOpParams& w) { return static_cast<long long>(w.p[0]) + w.p[1] + w.p[2] == 100; }

bool KeepPairsOrdered(ImageOpParams& v, int moved)
{
    for (int low : {1, 3}) {
        const int high = low + 1;
        if (v.p[low] <= v.p[high])
            continue;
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
    return ImageOpParams{{0, a, a, static_cast<int>(second.size())}};
}
