/*
 * Converts text between code page 1252 and UTF-8, with single Unicode code points as the middle
 * step. Only bytes 0x80 to 0x9F need the table; the others equal their code points. Going to UTF-8
 * always succeeds, while coming back puts the replacement where input is malformed or has no code
 * page byte.
 */
#include "platform/core/encoding.h"

#include <algorithm>

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c)
{
    // The code point's size decides the length, and each following byte carries six bits. 0x20AC
    // takes three: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C, giving E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t Cp1252ToUnicode(BYTE b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHigh[b - 0x80];
    return b;
}

int UnicodeToCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // Searches the table backwards from value to byte: 0x2122 stands at index 25 and gives 0x99.
    // Code points 0x80 to 0x9F come here too, and match only where the table maps a byte to
    // itself, as with 0x81.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    // Most text is plain ASCII, which reads the same in both.
    if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<BYTE>(ch) < 0x80; }))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<BYTE>(ch)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement)
{
    std::string out;
    // Enough for the whole result, as every output byte uses up at least one input byte.
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const BYTE lead = static_cast<BYTE>(text[i]);
        int extra;
        char32_t c;
        // The smallest value that needs this many bytes; anything lower is an overlong form and is
        // refused below.
        char32_t min;
        if (lead < 0x80) { extra = 0; c = lead; min = 0; }
        else if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; min = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; min = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; min = 0x10000; }
        else { out += replacement; ++i; continue; }

        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            // Stops at the end of the text or at a byte that is not a continuation byte (binary
            // 10xxxxxx).
            if (j >= n || (static_cast<BYTE>(text[j]) & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (static_cast<BYTE>(text[j]) & 0x3F);
        }
        // Also refuses surrogates and values above the Unicode range. C0 80 decodes to 0, below
        // its minimum 0x80, so C0 is replaced, and then the stray 80 is replaced on its own.
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // Skip only the lead byte so that a valid character after a stray byte survives.
            out += replacement;
            ++i;
            continue;
        }
        // A well-formed character without a code page byte costs one replacement, however many
        // bytes it had. E2 82 AC builds 0x2, 0x82, then 0x20AC, and comes out as 0x80.
        const int b = UnicodeToCp1252(c);
        out += b < 0 ? replacement : static_cast<char>(b);
        i = j;
    }
    return out;
}
