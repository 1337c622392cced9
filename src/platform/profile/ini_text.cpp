/*
 * Keeps an INI text as its lines plus an index of them, so that edits leave the text of other
 * lines alone. Parse splits and classifies the lines, Reindex maps folded section and key names to
 * line numbers, and the lookups read through that index. Set, RemoveKey and RemoveSection change
 * m_lines and must then call Reindex, because inserting or erasing shifts the stored numbers.
 * Where a section or key repeats, the first one wins.
 */
#include "platform/profile/ini_text.h"

namespace {

// A line feed is not listed because Parse has already split the text on it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Lowercases one Windows-1252 byte without using the locale: 0xC9 becomes 0xE9. 0xD7 is left out
// because it is the multiplication sign, not a letter.
char FoldChar(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char>(c + 32);
    // These capitals have small forms that are not 32 places higher.
    switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
    }
}

} // namespace

std::string CIniText::Fold(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = FoldChar(c);
    return out;
}

// Records where name and value lie instead of copying them, so a line's text and offsets must be
// replaced together. For "  Path = C:\x " the name spans 2 to 6 and the value 9 to 13, end
// excluded.
CIniText::Line CIniText::ParseLine(std::string text)
{
    Line line;
    line.text = std::move(text);
    const std::string& t = line.text;
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i]))
        ++i;
    if (i < t.size() && t[i] == '[') {
        std::size_t b = i + 1;
        std::size_t e = t.find(']', b);
        // Without a closing bracket the rest of the line is the name; text after a closing bracket
        // is ignored but kept in the line.
        if (e == std::string::npos)
            e = t.size();
        while (b < e && IsBlank(t[b]))
            ++b;
        while (e > b && IsBlank(t[e - 1]))
            --e;
        line.kind = Kind::Section;
        line.nameBegin = b;
        line.nameEnd = e;
        return line;
    }
    // The first '=' splits the line, so "a=b=c" has the value "b=c". A line without one keeps its
    // default kind.
    const std::size_t eq = t.find('=', i);
    if (eq == std::string::npos)
        return line;
    std::size_t ne = eq;
    while (ne > i && IsBlank(t[ne - 1]))
        --ne;
    if (ne == i)
        return line;   // no name
    std::size_t vb = eq + 1;
    std::size_t ve = t.size();
    while (vb < ve && IsBlank(t[vb]))
        ++vb;
    while (ve > vb && IsBlank(t[ve - 1]))
        --ve;
    line.kind = Kind::Entry;
    line.nameBegin = i;
    line.nameEnd = ne;
    line.valueBegin = vb;
    line.valueEnd = ve;
    return line;
}

CIniText CIniText::Parse(std::string_view text, std::string_view eolForNewFile)
{
    CIniText ini;
    ini.m_eol = std::string(eolForNewFile);
    const std::size_t firstNl = text.find('\n');
    // The first line break sets the ending for the whole text; eolForNewFile counts only when
    // there is none. ToString therefore writes mixed endings back as one kind.
    if (firstNl != std::string_view::npos)
        ini.m_eol = firstNl > 0 && text[firstNl - 1] == '\r' ? "\r\n" : "\n";
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::size_t lineEnd = end;
        if (lineEnd > pos && text[lineEnd - 1] == '\r')
            --lineEnd;
        ini.m_lines.push_back(ParseLine(std::string(text.substr(pos, lineEnd - pos))));
        // The last line had no line break; the flag stops ToString from adding one. A text that
        // does end in a break leaves the loop without an extra empty line.
        if (nl == std::string_view::npos) {
            ini.m_finalEol = false;
            break;
        }
        pos = nl + 1;
    }
    ini.Reindex();
    return ini;
}

std::string CIniText::ToString() const
{
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_finalEol)
            out += m_eol;
    }
    return out;
}

void CIniText::Reindex()
{
    m_index.clear();
    m_sectionOrder.clear();
    SectionIndex* current = nullptr;   // null before the first section or inside a repeated one
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Section) {
            // A repeated header also ends the section before it.
            if (current)
                current->end = i;
            std::string folded = Fold(line.Name());
            const auto [it, added] = m_index.try_emplace(folded, SectionIndex{i, i + 1, {}});
            current = added ? &it->second : nullptr;
            if (added)
                m_sectionOrder.push_back(std::move(folded));
        } else if (current && line.kind == Kind::Entry) {
            // try_emplace keeps the first: with "a=1" and then "A=2", Find gives "1".
            current->keys.try_emplace(Fold(line.Name()), i);
        }
    }
    if (current)
        current->end = m_lines.size();
}

const CIniText::SectionIndex* CIniText::FindSection(std::string_view section) const
{
    const auto it = m_index.find(Fold(section));
    return it == m_index.end() ? nullptr : &it->second;
}

// The view refers to the stored lines, so use or copy it before the text is changed or destroyed.
std::optional<std::string_view> CIniText::Find(std::string_view section, std::string_view key) const
{
    const SectionIndex* s = FindSection(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.find(Fold(key));
    if (it == s->keys.end())
        return std::nullopt;
    return m_lines[it->second].Value();
}

bool CIniText::HasSection(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

std::vector<std::string> CIniText::SectionNames() const
{
    std::vector<std::string> out;
    for (const std::string& folded : m_sectionOrder)
        out.emplace_back(m_lines[m_index.at(folded).header].Name());
    return out;
}

std::vector<std::string> CIniText::KeyNames(std::string_view section) const
{
    std::vector<std::string> out;
    const SectionIndex* s = FindSection(section);
    if (!s)
        return out;
    for (std::size_t i = s->header + 1; i < s->end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Entry) {
            const auto it = s->keys.find(Fold(line.Name()));
            // Lists an entry only if the index points at this very line, which leaves out later
            // duplicates that Find would not return.
            if (it != s->keys.end() && it->second == i)
                out.emplace_back(line.Name());
        }
    }
    return out;
}

void CIniText::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const SectionIndex* s = FindSection(section);
    if (s) {
        const auto it = s->keys.find(Fold(key));
        if (it != s->keys.end()) {
            Line& line = m_lines[it->second];
            // The key keeps its spelling in the file, but blanks before it and around the '=' are
            // dropped. The new text is built in full before the old line, which Name() reads, is
            // replaced.
            line = ParseLine(std::string(line.Name()) + "=" + std::string(value));
        } else {
            // Steps back over trailing blank lines so that the new key joins the section's
            // content. With the header at 0, "a=1" at 1, a blank line at 2 and end 3, the key goes
            // in at 2.
            std::size_t at = s->end;
            while (at > s->header + 1 && m_lines[at - 1].kind == Kind::Other &&
                   m_lines[at - 1].text.find_first_not_of(" \t\r\v\f") == std::string::npos)
                --at;
            // The new line will be the last, so the text now ends with a line break.
            if (at == m_lines.size())
                m_finalEol = true;
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                           ParseLine(std::string(key) + "=" + std::string(value)));
        }
    } else {
        // A new section goes at the very end, straight after the last line.
        m_finalEol = true;
        m_lines.push_back(ParseLine(std::string("[").append(section).append("]")));
        m_lines.push_back(ParseLine(std::string(key) + "=" + std::string(value)));
    }
    Reindex();
}

bool CIniText::RemoveKey(std::string_view section, std::string_view key)
{
    const SectionIndex* s = FindSection(section);
    if (!s)
        return false;
    const auto it = s->keys.find(Fold(key));
    if (it == s->keys.end())
        return false;
    // Only the indexed line goes; a later duplicate in the section is then the one Find returns.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return true;
}

bool CIniText::RemoveSection(std::string_view section)
{
    const SectionIndex* s = FindSection(section);
    if (!s)
        return false;
    // Removes everything from the header up to the next header, blank lines and unrecognised lines
    // included. A later section of the same name is then indexed in its place. s points into the
    // index, so it must not be used after Reindex.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(s->header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(s->end));
    Reindex();
    return true;
}
