/*
 * Turns the bytes of a semicolon-separated file into text and quotation records. The whole file
 * sits in a source that hands out bytes and counts line feeds; ReadCsvField cuts one field from
 * it, LineFields joins the fields of one record and moves past a failed line, and the two line
 * readers clean the cells. The position lives in the source, so fields must be read in column
 * order. Both line readers return false for a bad line and at the end of the data alike; AtEnd,
 * asked before the read, tells them apart.
 */
#include "library/csv_reader.h"

#include "library/db_dialect.h"
#include "library/variant_text.h"

#include <fstream>
#include <sstream>

bool CCsvSource::FromFile(const std::string& path, CCsvSource& source)
{
    // Binary mode keeps the carriage returns, which the field reader handles itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    // A fresh source also puts the position back to the start and the line number to 1. On failure
    // the caller's source is not touched.
    source = CCsvSource(all.str());
    return true;
}

int CCsvSource::Get()
{
    if (AtEnd())
        return -1;
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1 and look like the end of
    // the data.
    const int c = static_cast<unsigned char>(m_data[m_pos++]);
    if (c == '\n')
        ++m_line;
    return c;
}

void CCsvSource::SkipLine()
{
    // Only a line feed stops the skip, and it is consumed, so the line number has already moved
    // on.
    for (int c = Get(); c != -1 && c != '\n'; c = Get()) {
    }
}

bool ReadCsvField(CCsvSource& source, std::string& field, bool& endOfLine)
{
    field.clear();
    int c = source.Get();
    if (c == -1)
        return false;
    // Takes CR LF as one line end; otherwise the line feed would be read as an empty line of its
    // own.
    auto endOfLineAfterCr = [&] {
        if (source.Peek() == '\n')
            source.Get();
        endOfLine = true;
        return true;
    };
    if (c != '"') {
        for (; c != -1; c = source.Get()) {
            if (c == ';') {
                endOfLine = false;
                return true;
            }
            if (c == '\r')
                return endOfLineAfterCr();
            // A file saved with bare line feeds ends its lines there.
            if (c == '\n') {
                endOfLine = true;
                return true;
            }
            field += static_cast<char>(c);
        }
        // An unquoted field counts only when a ';' or a line end closes it; what was gathered
        // before the end of the data is dropped.
        field.clear();
        return false;
    }
    for (;;) {
        c = source.Get();
        if (c == -1) {
            field.clear();
            return false;
        }
        if (c == '"') {
            // Two quotes inside a quoted field stand for one, and a single quote closes it:
            // "a;b""c"; gives a;b"c with endOfLine false.
            if (source.Peek() == '"') {
                source.Get();
                field += '"';
                continue;
            }
            break;
        }
        field += static_cast<char>(c);
    }
    c = source.Get();
    if (c == '\r')
        return endOfLineAfterCr();
    if (c == '\n' || c == -1) {
        endOfLine = true;
        return true;
    }
    if (c == ';') {
        endOfLine = false;
        return true;
    }
    // Something other than a separator follows the closing quote, as in "ab"x. The rest of the
    // line is still unread, and the caller has to skip it.
    field.clear();
    return false;
}

std::string CleanCsvText(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == '"')
        ++begin;
    while (end > begin && text[end - 1] == '"')
        --end;
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // These replacements compare char with char, so the codes above 0x7F match whether or not
        // char is signed.
        if (c == '\n')
            out += '\r';
        else if (c == '\x85')
            out += "...";
        else if (c == '\x9C')
            out += "oe";
        else if (c == '"' && i + 1 < end && text[i + 1] == '"') {
            out += '"';
            ++i;
        } else
            out += c;
    }
    return out;
}

// Text of blanks alone gives an empty string; past that check the result has at least one
// character, so out[0] can be used.
std::string CapitalizeName(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    std::string out = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    for (char& c : out)
        c = static_cast<char>(FoldCp1252(static_cast<unsigned char>(c)));
    // Upper case is the lower case's partner in the folding table.
    for (int u = 0; u < 256; ++u)
        if (u != static_cast<unsigned char>(out[0]) && FoldCp1252(static_cast<unsigned char>(u)) == static_cast<unsigned char>(out[0])) {
            out[0] = static_cast<char>(u);
            break;
        }
    return out;
}

// The cell must come in uncleaned: CleanCsvText turns the line feeds into carriage returns and
// would leave nothing to split at. "A\nB" gives "A", "B" and an empty third name; from the third
// line on, everything goes into name3.
void SplitCategoryLines(const std::string& cell, std::string& name1, std::string& name2, std::string& name3)
{
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? cell.find('\n', start) : std::string::npos;
        parts[i] = start == std::string::npos ? std::string() : cell.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? std::string::npos : end + 1;
    }
    name1 = CapitalizeName(CleanCsvText(parts[0]));
    name2 = CapitalizeName(CleanCsvText(parts[1]));
    name3 = CapitalizeName(CleanCsvText(parts[2]));
}

namespace {

// Reads the fields of one line; those that must end with ';' are checked. On a failure the
// rest of the line is skipped, unless the failing field already ended it.
class LineFields {
public:
    explicit LineFields(CCsvSource& source) : m_source(source) {}
    bool Next(std::string& field, bool mustEndWithSemicolon)
    {
        bool eol = false;
        if (!ReadCsvField(m_source, field, eol))
            return Fail(false);
        m_ended = eol;
        // The field reader has already consumed the line end here, so skipping again would lose
        // the next line.
        if (mustEndWithSemicolon && eol)
            return Fail(true);
        return true;
    }
    bool Ended() const { return m_ended; }
    bool Fail(bool lineEnded)
    {
        if (!lineEnded && !m_source.AtEnd())
            m_source.SkipLine();
        return false;
    }

private:
    CCsvSource& m_source;
    bool m_ended = false;
};

} // namespace

bool ReadTextCsvLine(CCsvSource& source, TextCsvLine& line)
{
    line = TextCsvLine();
    line.line = source.Line();
    LineFields fields(source);
    std::string address, cell;
    if (!fields.Next(address, true))
        return false;
    // The result is held back until the end, so that a line with a bad address is still read whole
    // and the source stands at the next line.
    const bool addressOk = ParseTextItemAddress(CleanCsvText(address), line.number, line.variant);
    // The tests stop at the first failure; reading on would take fields from the following line.
    if (!fields.Next(line.titre, true) || !fields.Next(line.nom, true) || !fields.Next(cell, false))
        return false;
    line.titre = CleanCsvText(line.titre);
    line.nom = CleanCsvText(line.nom);
    SplitCategoryLines(cell, line.category[0], line.category[1], line.category[2]);
    // A line may end after the fourth field. If a ';' follows that field instead, all three
    // English fields are required.
    if (!fields.Ended()) {
        std::string cellUs;
        if (!fields.Next(line.titreus, true) || !fields.Next(line.nomus, true) || !fields.Next(cellUs, false))
            return false;
        // More fields than the seven known ones make the line fail, and the surplus is skipped.
        if (!fields.Ended())
            return fields.Fail(false);
        line.titreus = CleanCsvText(line.titreus);
        line.nomus = CleanCsvText(line.nomus);
        SplitCategoryLines(cellUs, line.categoryUs[0], line.categoryUs[1], line.categoryUs[2]);
    }
    return addressOk;
}

// As with the text lines, the line number is set before reading, so it can be reported for a
// failed line too.
bool ReadQuoteCsvLine(CCsvSource& source, QuoteCsvLine& line)
{
    line = QuoteCsvLine();
    line.line = source.Line();
    LineFields fields(source);
    std::string category;
    if (!fields.Next(line.quote, true) || !fields.Next(category, false))
        return false;
    if (!fields.Ended())
        return fields.Fail(false);
    line.quote = CleanCsvText(line.quote);
    line.category = CapitalizeName(CleanCsvText(category));
    return true;
}
