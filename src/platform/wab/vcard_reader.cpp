/*
 * Reads vCard text into entries of named properties with Windows-1252 values. ParseVCards has
 * LogicalLines undo folding and soft breaks, passes each line to ParseProperty, and uses BEGIN and
 * END to keep a nesting depth that decides where the result goes. ParseProperty splits off the
 * parameters first, because they say how the value is to be decoded: quoted-printable, then
 * character set, then escapes, then Windows-1252. The entry's version feeds back into that step,
 * so a VERSION line takes effect for the lines after it.
 */
#include "platform/wab/vcard_reader.h"

#include "platform/core/encoding.h"
#include "platform/core/file_read.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>

namespace {

std::string Upper(std::string_view s)
{
    std::string out(s);
    // The cast matters for bytes above 0x7F: toupper is undefined for negative values other than
    // EOF.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool SameNoCase(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

bool IsValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        // Counts the continuation bytes the lead byte announces, -1 for a byte that cannot lead.
        // Windows-1252 text seldom passes: a lone 0xE9 before an ASCII letter announces two, and
        // the letter is not a continuation byte.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // 0xC0 and 0xC1 could only begin overlong forms of ASCII characters. The last test refuses
        // a sequence cut off by the end of the text.
        if (extra < 0 || (extra == 1 && lead < 0xC2) || i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// Text in a named character set as UTF-8; without a set, UTF-8 when it reads as such (what
// every current writer uses), else the Windows code page that older 2.1 writers used.
std::string ToUtf8(const std::string& bytes, const std::string& charset)
{
    const std::string set = Upper(charset);
    if (set.empty())
        return IsValidUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
    if (set == "UTF-8" || set == "UTF8")
        return bytes;
    if (set == "WINDOWS-1252" || set == "CP1252" || set == "ISO-8859-1" || set == "US-ASCII" || set == "ASCII")
        return Cp1252ToUtf8(bytes);
    iconv_t cd = iconv_open("UTF-8", set.c_str());
    // A set name that iconv does not know falls back on the same guess as no name at all.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return IsValidUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
    std::string out;
    std::string in = bytes;
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[1024];
    // A full buffer (E2BIG) is no error: its content is appended and the next round goes on where
    // iconv left inPtr. After another failure one input byte is skipped, which keeps the loop from
    // standing still.
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte the set does not have: kept as a replacement, the rest still read.
            out += "?";
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string DecodeQuotedPrintable(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "=C3=A9" gives the two bytes of one UTF-8 letter. An '=' inside the text without two hex
        // digits after it is kept.
        if (s[i] == '=' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else if (s[i] == '=' && i + 1 == s.size()) {
            // A soft break left at the very end.
        } else {
            out += s[i];
        }
    }
    return out;
}

// Backslash escapes of text values; a line break becomes the CR LF of the program's texts.
// Version 2.1 escapes only the ';' of its compound values, so its other backslashes are text.
std::string Unescape(std::string_view s, bool v21)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end stays as it is. In 2.1 "C:\new" keeps its backslash, while
        // in the other versions "\n" turns into a line break and other escaped characters just
        // lose theirs.
        if (s[i] == '\\' && i + 1 < s.size() && (!v21 || s[i + 1] == ';')) {
            const char c = s[++i];
            if (c == 'n' || c == 'N')
                out += "\r\n";
            else
                out += c;
        } else if (s[i] == '\n' && (out.empty() || out.back() != '\r')) {
            out += "\r\n"; // a quoted-printable line break
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> SplitComponents(std::string_view s, bool v21)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < s.size(); ++i) {
        // The pair is copied whole, so an escaped ';' neither splits nor loses its backslash
        // before Unescape sees it: "Doe\;Smith;John" gives "Doe;Smith" and "John".
        if (s[i] == '\\' && i + 1 < s.size() && (!v21 || s[i + 1] == ';')) {
            parts.back() += s[i];
            parts.back() += s[++i];
        } else if (s[i] == ';') {
            // Empty parts are kept, since Component looks them up by position.
            parts.emplace_back();
        } else {
            parts.back() += s[i];
        }
    }
    for (std::string& p : parts)
        p = Unescape(p, v21);
    return parts;
}

// Splits at a delimiter outside double quotes.
std::vector<std::string> SplitOutsideQuotes(std::string_view s, char delimiter)
{
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (char c : s) {
        if (c == '"')
            quoted = !quoted;
        if (c == delimiter && !quoted)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string Unquote(std::string s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

// The colon that ends a property's name and parameters: the first outside quoted values.
size_t ValueColon(std::string_view line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

bool IsQuotedPrintableLine(std::string_view line)
{
    const size_t colon = ValueColon(line);
    // Looks only before the colon, so the same words in a value do not count, and finds both the
    // bare 2.1 form and ENCODING=.
    return colon != std::string_view::npos && Upper(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

// The logical lines: folded lines (a line break followed by a space or a tab) joined again,
// and quoted-printable values continued by a soft break ('=' at the end of a line).
std::vector<std::string> LogicalLines(std::string_view bytes)
{
    std::vector<std::string> physical;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        physical.emplace_back(bytes.substr(start, end - start));
        // CR LF counts as one break; a lone CR or LF ends a line too.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    std::vector<std::string> lines;
    bool softBreak = false;
    for (std::string& line : physical) {
        // Tested before folding: after a soft break, a leading blank belongs to the value and must
        // stay.
        if (!lines.empty() && softBreak) {
            lines.back().pop_back(); // the '=' of the soft break
            lines.back() += line;
        } else if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(std::move(line));
        }
        // Judged on the joined line, because the parameters stand at its beginning and not on the
        // continuations. An '=' that pads base64 is not taken for a soft break.
        softBreak = !lines.back().empty() && lines.back().back() == '=' && IsQuotedPrintableLine(lines.back());
    }
    return lines;
}

bool ParseProperty(const std::string& line, bool v21, VCardProperty& property)
{
    const size_t colon = ValueColon(line);
    if (colon == std::string::npos || colon == 0)
        return false;
    std::vector<std::string> head = SplitOutsideQuotes(std::string_view(line).substr(0, colon), ';');
    std::string name = head[0];
    if (const size_t dot = name.find('.'); dot != std::string::npos) {
        property.group = name.substr(0, dot);
        name.erase(0, dot + 1);
    }
    property.name = Upper(name);
    if (property.name.empty())
        return false;
    for (size_t i = 1; i < head.size(); ++i) {
        VCardParam param;
        const size_t eq = head[i].find('=');
        std::string values;
        if (eq == std::string::npos) {
            // 2.1 names its types and its encoding bare.
            const std::string bare = Upper(head[i]);
            param.name = bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT" || bare == "7BIT" ? "ENCODING" : "TYPE";
            values = head[i];
        } else {
            param.name = Upper(head[i].substr(0, eq));
            values = head[i].substr(eq + 1);
        }
        // For TYPE="voice,home" the outer split keeps the quoted list whole; once unquoted, it is
        // split again into "voice" and "home".
        for (std::string& v : SplitOutsideQuotes(values, ',')) {
            // 4.0 may quote a whole list of types: TYPE="voice,home".
            if (param.name == "TYPE")
                for (std::string& t : SplitOutsideQuotes(Unquote(v), ','))
                    param.values.push_back(t);
            else
                param.values.push_back(Unquote(v));
        }
        property.params.push_back(std::move(param));
    }
    std::string raw = line.substr(colon + 1);
    // Param reads the list just filled, where a bare 2.1 encoding was filed under ENCODING, so one
    // lookup serves both spellings.
    const std::string encoding = Upper(property.Param("ENCODING"));
    if (encoding == "B" || encoding == "BASE64" || Upper(property.Param("VALUE")) == "BINARY") {
        property.value = std::move(raw); // pictures and sounds: not text
        return true;
    }
    if (encoding == "QUOTED-PRINTABLE")
        raw = DecodeQuotedPrintable(raw);
    // The character set applies to the bytes that quoted-printable stood for, so this comes after
    // it. Escapes and ';' are then searched in UTF-8, where no byte of a longer character can look
    // like ASCII.
    const std::string utf8 = ToUtf8(raw, property.Param("CHARSET"));
    property.value = Utf8ToCp1252(Unescape(utf8, v21));
    // Split from utf8 rather than from value, whose escaped ';' have already lost the backslash
    // that tells them from separators.
    property.components = SplitComponents(utf8, v21);
    for (std::string& c : property.components)
        c = Utf8ToCp1252(c);
    return true;
}

} // namespace

bool VCardProperty::HasType(std::string_view type) const
{
    for (const VCardParam& p : params)
        if (p.name == "TYPE")
            for (const std::string& v : p.values)
                if (SameNoCase(v, type))
                    return true;
    return false;
}

std::string VCardProperty::Param(std::string_view paramName) const
{
    for (const VCardParam& p : params)
        if (p.name == paramName && !p.values.empty())
            return p.values.front();
    return {};
}

int VCardProperty::Pref() const
{
    const std::string pref = Param("PREF");
    if (!pref.empty()) {
        const int n = std::atoi(pref.c_str());
        // A number outside 1 to 100, or text that atoi reads as 0, means not preferred, even when
        // TYPE=pref is present too.
        return n >= 1 && n <= 100 ? n : 0;
    }
    return HasType("pref") ? 1 : 0;
}

const std::string& VCardProperty::Component(size_t i) const
{
    static const std::string kEmpty;
    return i < components.size() ? components[i] : kEmpty;
}

const VCardProperty* VCardEntry::Find(std::string_view propertyName) const
{
    for (const VCardProperty& p : properties)
        if (p.name == propertyName)
            return &p;
    return nullptr;
}

std::vector<const VCardProperty*> VCardEntry::FindAll(std::string_view propertyName) const
{
    // The pointers lead into properties and hold only while that vector is left unchanged.
    std::vector<const VCardProperty*> found;
    for (const VCardProperty& p : properties)
        if (p.name == propertyName)
            found.push_back(&p);
    std::stable_sort(found.begin(), found.end(), [](const VCardProperty* a, const VCardProperty* b) {
        // 101 ranks unpreferred properties after PREF=100, and the stable sort leaves equals in
        // file order.
        const int pa = a->Pref() ? a->Pref() : 101, pb = b->Pref() ? b->Pref() : 101;
        return pa < pb;
    });
    return found;
}

VCardFile ParseVCards(std::string_view bytes)
{
    VCardFile file;
    VCardEntry entry;
    int depth = 0;
    for (const std::string& line : LogicalLines(bytes)) {
        if (line.empty())
            continue;
        VCardProperty property;
        // A line without a name and a colon is stray data (a picture written without folding).
        if (!ParseProperty(line, entry.version == "2.1", property))
            continue;
        const bool begin = property.name == "BEGIN" && SameNoCase(property.value, "VCARD");
        const bool end = property.name == "END" && SameNoCase(property.value, "VCARD");
        if (begin) {
            // An inner BEGIN only raises the depth, so the outer entry keeps what it has gathered.
            if (depth == 0)
                entry = VCardEntry();
            ++depth;
            continue;
        }
        if (depth == 0)
            continue;
        if (end) {
            if (--depth == 0) {
                // VERSION is not stored as a property, so an entry that holds nothing else counts
                // as unreadable.
                if (entry.properties.empty())
                    ++file.unreadable;
                else
                    file.entries.push_back(std::move(entry));
                entry = VCardEntry();
            }
            continue;
        }
        // Lines of a nested card are dropped; its END brings the depth back to 1 and the outer
        // entry goes on.
        if (depth > 1)
            continue;
        if (property.name == "VERSION")
            entry.version = property.value;
        else
            entry.properties.push_back(std::move(property));
    }
    // The text ended inside an entry: it counts once, however deep the nesting was.
    if (depth > 0)
        ++file.unreadable;
    return file;
}

bool ReadVCardFile(const std::string& path, VCardFile& file)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    // Replaces the whole of file; when the read fails, file is left untouched.
    file = ParseVCards(bytes);
    return true;
}
