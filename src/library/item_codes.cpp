#include "library/item_codes.h"

namespace {

char Digit(LONG value) { return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10); }

// '0' to '9' and 'A' to 'Z' are the digits; any other byte is no digit (-1), so a damaged
// code is refused rather than read as a number it never was.
LONG DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

} // namespace

BOOL EncodeKeywordCode(LONG id, std::string& code)
{
    code.clear();
    if (id < 0 || id > kMaxKeywordId)
        return FALSE;
    code = {Digit(id / 46656 % 36), Digit(id / 1296 % 36), Digit(id / 36 % 36), Digit(id % 36), ' '};
    return TRUE;
}

BOOL EncodeCategoryCode(LONG id, std::string& code)
{
    code.clear();
    if (id < 0 || id > kMaxCategoryId)
        return FALSE;
    code = {'>', Digit(id / 36 % 36), Digit(id % 36)};
    return TRUE;
}

LONG DecodeKeywordCode(std::string_view code)
{
    if (code.size() != kKeywordCodeLength || code[4] != ' ')
        return -1;
    LONG id = 0;
    for (int i = 0; i < 4; ++i) {
        const LONG digit = DigitValue(code[static_cast<size_t>(i)]);
        if (digit < 0)
            return -1;
        id = id * 36 + digit;
    }
    return id;
}

LONG DecodeCategoryCode(const std::string& run, int n)
{
    const size_t at = static_cast<size_t>(n) * kCategoryCodeLength;
    if (n < 0 || at + 2 >= run.size())
        return 0;
    const LONG high = DigitValue(run[at + 1]), low = DigitValue(run[at + 2]);
    return high < 0 || low < 0 ? 0 : high * 36 + low;
}
