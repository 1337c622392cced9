/*
 * Fills a resource library from text sources. The manifest is read line by line, and the file each
 * entry names is either added whole as one resource or, for a string table, split into one entry
 * per string. Both parsers stop at the first fault and put its place in error. Entries added
 * before the fault stay in the library, so after a false result its contents are incomplete.
 */
#include "platform/resources/resource_sources.h"

#include "platform/core/encoding.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string Where(const std::string& source, int line) { return source + ":" + std::to_string(line) + ": "; }

// Turns each backslash pair into its character, so the four characters a\nb become three. A
// backslash at the very end or before an unlisted character fails, and out then holds only the
// part before it.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool IsNumber(std::string_view s)
{
    // from_chars takes a minus but no plus and no leading blank, and it has to stop at the very
    // end: "-3" passes, while "+3", "3x" and a number too large for int fail.
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

bool AddStringTable(std::string_view text, const std::string& source, CResourceLibrary& library, std::string& error)
{
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line break runs to the end of the text; start then lands one past
        // the size, which ends the loop.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only a '#' in the first column makes a comment here; a later one belongs to the text.
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        UINT id = 0;
        // The digits must reach right up to the tab, so a blank before it or an id too large for
        // UINT is refused. Without a tab the whole line is the range, just to keep it valid; the
        // test below refuses the line anyway.
        const auto r = std::from_chars(line.data(), line.data() + (tab == std::string_view::npos ? line.size() : tab), id);
        if (tab == std::string_view::npos || r.ec != std::errc() || r.ptr != line.data() + tab) {
            error = Where(source, lineNumber) + "expected a string id, a tab and the text";
            return false;
        }
        std::string utf8;
        if (!Unescape(line.substr(tab + 1), utf8)) {
            error = Where(source, lineNumber) + "unknown escape";
            return false;
        }
        if (!library.AddString(id, Utf8ToCp1252(utf8))) {
            error = Where(source, lineNumber) + "string " + std::to_string(id) + " given twice";
            return false;
        }
    }
    return true;
}

bool CompileManifest(const std::string& manifestPath, CResourceLibrary& library, std::string& error)
{
    std::string manifest;
    if (!ReadFile(manifestPath, manifest)) {
        error = manifestPath + ": cannot be read";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(manifestPath).parent_path();
    std::istringstream lines(manifest);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Unlike in a string table, '#' cuts the line wherever it stands, so a file name cannot
        // contain one. Nor can it contain blanks, as the line is split at them.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty())
            continue;
        const std::string where = Where(manifestPath, lineNumber);
        const bool cursor = w[0] == RES_CURSOR;
        if (w.size() != (cursor ? 5u : 3u) || (cursor && (!IsNumber(w[3]) || !IsNumber(w[4])))) {
            error = where + (cursor ? "expected CURSOR NAME FILE X Y" : "expected TYPE NAME FILE");
            return false;
        }
        // By the rule of the path operator /, an absolute file name replaces the folder.
        const std::string file = (folder / w[2]).string();
        std::string data;
        if (!ReadFile(file, data)) {
            error = where + file + " cannot be read";
            return false;
        }
        // The second word is not used for a table. On failure error already names the table's own
        // file and line, so it is passed on unchanged.
        if (w[0] == "STRINGS") {
            if (!AddStringTable(data, file, library, error))
                return false;
            continue;
        }
        // A hot spot of 3 and 5 puts the line "3 5" ahead of the picture text.
        if (cursor)
            data = w[3] + " " + w[4] + "\n" + data;
        if (!library.Add(w[0], w[1], std::move(data))) {
            error = where + w[0] + " " + w[1] + " given twice";
            return false;
        }
    }
    return true;
}
