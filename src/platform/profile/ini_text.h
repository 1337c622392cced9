// The text of an INI file as the Windows profile functions see it: sections in brackets,
// key=value lines, names compared without regard to case, the first section and the first key
// of a name winning. Edits change only the lines they touch; every other line stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CIniText {
public:
    CIniText() = default;
    // eolForNewFile: the line ending used when the text has none yet.
    static CIniText Parse(std::string_view text, std::string_view eolForNewFile = "\r\n");
    std::string ToString() const;

    // The value of the key, without the blanks around it (quotes are kept); none when the
    // section or the key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Names as written in the file, first occurrences only, in file order.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Replaces the first such key's value (keeping the key's spelling), or adds the key at the
    // end of the section, or adds the section at the end of the text.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

    // Lower case for the comparisons of names, over the Windows-1252 letters.
    static std::string Fold(std::string_view name);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string text;
        Kind kind = Kind::Other;
        std::string_view Name() const { return std::string_view(text).substr(nameBegin, nameEnd - nameBegin); }
        std::string_view Value() const { return std::string_view(text).substr(valueBegin, valueEnd - valueBegin); }
        std::size_t nameBegin = 0, nameEnd = 0, valueBegin = 0, valueEnd = 0;
    };
    struct SectionIndex {
        std::size_t header;   // line of the first header with the name
        std::size_t end;      // one past its last line
        std::unordered_map<std::string, std::size_t> keys;   // folded name -> first line
    };

    static Line ParseLine(std::string text);
    void Reindex();
    const SectionIndex* FindSection(std::string_view section) const;

    std::vector<Line> m_lines;
    std::string m_eol = "\r\n";
    bool m_finalEol = true;
    std::unordered_map<std::string, SectionIndex> m_index;
    std::vector<std::string> m_sectionOrder;   // folded names, first occurrences in order
};
