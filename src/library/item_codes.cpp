#include "library/item_codes.h"

namespace {

char Digit(LONG value) { return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10); }

// A character below ':' counts from '0', any other from '7', so only upper-case letters are
// read back as the digits they stand for.
LONG DigitValue(char c) { return c < ':' ? c - '0' : c - '7'; }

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
    for (int i = 0; i < 4; ++i)
        id = id * 36 + DigitValue(code[static_cast<size_t>(i)]);
    return id;
}

LONG DecodeCategoryCode(const std::string& run, int n)
{
    const size_t at = static_cast<size_t>(n) * kCategoryCodeLength;
    if (n < 0 || at + 2 >= run.size())
        return 0;
    return DigitValue(run[at + 1]) * 36 + DigitValue(run[at + 2]);
}
