/*
 * Reads a typed size, picks the message that refuses an unusable one, and supplies the list of
 * standard sizes.
 */
#include "ui/core/format_sizes.h"

#include <cctype>

int ReadFormatSize(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == text.size())
        return -1;
    long value = 0;
    const size_t digits = i;
    // The cap keeps value small: "1234567" stops at 123456, and the digit left over makes the
    // result -2.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000)
        value = value * 10 + (text[i++] - '0');
    if (i == digits)
        return -2;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i == text.size() ? static_cast<int>(value) : -2;
}

unsigned FormatSizeMessage(const std::string& text)
{
    const int size = ReadFormatSize(text);
    if (size == -2)
        return 1003;
    // An empty text, read as -1, matches neither test and is accepted.
    if (size == 0 || size == 1 || size > 1000)
        return 1004;
    return 0;
}

std::span<const int> StandardFontSizes()
{
    static constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return kSizes;
}
