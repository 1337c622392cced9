/*
 * Gives a SQLite connection its own text ordering, LIKE and date-part functions. SQLite hands over
 * UTF-8 text, which AsCp1252 turns into Windows-1252 and which is then compared byte by byte
 * through the kFold table, so sorting and LIKE agree on which letters are equal. Like keeps a
 * parsed pattern with the statement and picks between a plain substring search and the general
 * matcher. RegisterDbDialect must run on each connection before SQL that uses these names, since
 * SQLite holds collations and functions per connection.
 */
#include "library/db_dialect.h"

#include "library/db_date.h"
#include "platform/core/encoding.h"

#include <array>
#include <sqlite3.h>

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    // Accented capitals sit 32 below their small letters, so 0xC9 becomes 0xE9. 0xD7 is the
    // multiplication sign; adding 32 would make it equal to the division sign, 0xF7.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            t[c] = static_cast<unsigned char>(c + 32);
    t[0x8A] = 0x9A; // S caron
    t[0x8C] = 0x9C; // OE
    t[0x8E] = 0x9E; // Z caron
    t[0x9F] = 0xFF; // Y diaeresis
    return t;
}

constexpr auto kFold = MakeFoldTable();

bool IsAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Stored text is UTF-8; the comparisons work on its Windows-1252 form.
std::string_view AsCp1252(std::string_view utf8, std::string& buffer)
{
    // ASCII bytes are the same in both encodings, so such text is returned without a copy.
    // Otherwise the view points into buffer, which must outlive it; Collate therefore passes a
    // separate buffer for each side.
    if (IsAscii(utf8))
        return utf8;
    buffer = Utf8ToCp1252(utf8);
    return buffer;
}

int Collate(void*, int na, const void* a, int nb, const void* b)
{
    std::string ba, bb;
    return CompareNoCase1252(AsCp1252({static_cast<const char*>(a), static_cast<size_t>(na)}, ba),
                             AsCp1252({static_cast<const char*>(b), static_cast<size_t>(nb)}, bb));
}

// SQL LIKE: '%' any run, '_' one character, the escape character takes the next literally;
// case folded for Windows-1252. Backtracks only to the last '%'.
bool LikeMatch(std::string_view p, std::string_view t, int escape)
{
    // starP is the pattern position after the last '%', starT the text position where its run
    // currently ends. With "%ab" against "aab", 'b' fails on the second 'a', so the run grows to
    // one character, matching restarts at text index 1 and succeeds.
    size_t pi = 0, ti = 0, starP = std::string_view::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            const auto pc = static_cast<unsigned char>(p[pi]);
            if (pc == '%') {
                starP = ++pi;
                starT = ti;
                continue;
            }
            if (pc == '_' ) {
                ++pi;
                ++ti;
                continue;
            }
            size_t lit = pi;
            // Without an ESCAPE clause escape is -1, which no byte equals. An escape character
            // that ends the pattern has nothing to protect and is matched as itself.
            if (static_cast<int>(pc) == escape && pi + 1 < p.size())
                lit = pi + 1;
            if (kFold[static_cast<unsigned char>(p[lit])] == kFold[static_cast<unsigned char>(t[ti])]) {
                pi = lit + 1;
                ++ti;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        pi = starP;
        ti = ++starT;
    }
    // The text is used up, so only '%' may remain, each taking an empty run: "ab%" matches "ab".
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

std::string_view TextArg(sqlite3_value* v)
{
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted text. SQL NULL gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// A pattern of the form %literal% (the usual test for containing), kept with the statement
// so that it is read once per query rather than once per row.
struct ContainsPattern {
    bool simple = false;
    std::string folded;
};

// Gives the folded literal with escapes removed: "%A\%b%" with a backslash escape becomes "a%b",
// and "%%" becomes an empty literal that every text contains. On an early return folded may hold a
// partial literal, so simple has to be tested first.
ContainsPattern ParseContains(std::string_view p, int escape)
{
    ContainsPattern c;
    if (p.size() < 2 || p.front() != '%' || p.back() != '%')
        return c;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        auto ch = static_cast<unsigned char>(p[i]);
        if (ch == '%' || ch == '_')
            return c;
        if (static_cast<int>(ch) == escape) {
            if (i + 2 >= p.size())
                return c; // the escape would take the closing '%'
            ch = static_cast<unsigned char>(p[++i]);
        }
        c.folded += static_cast<char>(kFold[ch]);
    }
    c.simple = true;
    return c;
}

bool FoldedContains(std::string_view text, const std::string& folded)
{
    if (folded.empty())
        return true;
    const auto first = static_cast<unsigned char>(folded[0]);
    // Written as a sum because text.size() - folded.size() would wrap around when the text is the
    // shorter one.
    for (size_t i = 0; i + folded.size() <= text.size(); ++i) {
        if (kFold[static_cast<unsigned char>(text[i])] != first)
            continue;
        size_t k = 1;
        while (k < folded.size() && kFold[static_cast<unsigned char>(text[i + k])] == static_cast<unsigned char>(folded[k]))
            ++k;
        if (k == folded.size())
            return true;
    }
    return false;
}

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // X LIKE Y ESCAPE Z calls like(Y, X, Z).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int escape = -1;
    if (argc == 3) {
        const std::string_view e = TextArg(argv[2]);
        // The length is counted in UTF-8 bytes, so a NULL, empty or non-ASCII escape ends in this
        // error.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(e[0]);
    }
    std::string bp, bt;
    auto* contains = static_cast<ContainsPattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!contains) {
        contains = new ContainsPattern(ParseContains(AsCp1252(TextArg(argv[0]), bp), escape));
        sqlite3_set_auxdata(ctx, 0, contains, [](void* p) { delete static_cast<ContainsPattern*>(p); });
        // SQLite owns the object once it is set and may delete it at once, so the pointer is
        // fetched again. If it comes back null, the general matcher below does the work for this
        // row.
        contains = static_cast<ContainsPattern*>(sqlite3_get_auxdata(ctx, 0));
    }
    const std::string_view text = AsCp1252(TextArg(argv[1]), bt);
    if (contains && contains->simple) {
        sqlite3_result_int(ctx, FoldedContains(text, contains->folded) ? 1 : 0);
        return;
    }
    const std::string_view pattern = AsCp1252(TextArg(argv[0]), bp);
    sqlite3_result_int(ctx, LikeMatch(pattern, text, escape) ? 1 : 0);
}

// The day count of a date argument: a number, or "day/month/year" text.
bool DateArg(sqlite3_value* v, double& dayCount)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: dayCount = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: return COleDateTime::ParseDayMonthYear(std::string(TextArg(v)), dayCount);
    default: return false;
    }
}

template <int (COleDateTime::*Part)() const>
void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double dayCount = 0;
    if (!DateArg(argv[0], dayCount)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, (COleDateTime(dayCount).*Part)());
}

} // namespace

unsigned char FoldCp1252(unsigned char c) { return kFold[c]; }

int CompareNoCase1252(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Bytes compare as unsigned values, so 0xE9 (233) sorts after 'z' (122). When one text is
        // a prefix of the other, the shorter sorts first: "Ab" comes before "abc".
        const int ca = kFold[static_cast<unsigned char>(a[i])];
        const int cb = kFold[static_cast<unsigned char>(b[i])];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int RegisterDbDialect(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, Collate);
    // LIKE calls the function with two arguments, or three with ESCAPE, so both forms must be
    // replaced. The first failure skips the remaining steps and its code is returned.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 2, flags, nullptr, Like, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, nullptr, Like, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "month", 1, flags, nullptr, DatePart<&COleDateTime::GetMonth>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "day", 1, flags, nullptr, DatePart<&COleDateTime::GetDay>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "year", 1, flags, nullptr, DatePart<&COleDateTime::GetYear>, nullptr, nullptr);
    return rc;
}

std::string DbLikePattern(std::string_view before, std::string_view value, std::string_view after)
{
    std::string pattern;
    auto fixed = [&](std::string_view part) {
        for (const char c : part) {
            if (c == '*')
                pattern += '%';
            else {
                if (c == '%' || c == '_' || c == '\\')
                    pattern += '\\';
                pattern += c;
            }
        }
    };
    fixed(before);
    // An asterisk in the value is not a wildcard here and is copied as it is. Parts "*", "50%" and
    // "*" give "%50\%%", which ParseContains reads back as the literal "50%".
    for (const char c : value) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    fixed(after);
    return pattern;
}
