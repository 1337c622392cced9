/*
 * Reads keyword lines one at a time and hands the keywords of known pictures to the item index.
 * Each line is cut at its first two semicolons, and the path before the first is reduced to a bare
 * name that decides whether the rest of the line is looked at. A malformed line ends the loop with
 * a message id; updates made for earlier lines are not undone here.
 */
#include "library/keyword_import.h"

#include "library/item_database.h"

#include <cctype>

namespace {
enum : UINT { IDS_KEYWORD_LINE_BAD = 10095, IDS_KEYWORD_NUMBER_BAD = 10096 };

// A whole number of 1 or more, spaces allowed around it.
bool IsCount(const std::string& text)
{
    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // At most nine digits keeps value below 1,000,000,000, which fits a 32-bit long. Leading zeros
    // count towards the nine.
    if (i == end || end - i > 9)
        return false;
    long value = 0;
    for (std::size_t k = i; k < end; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
        value = value * 10 + (text[k] - '0');
    }
    return value >= 1;
}
} // namespace

std::string KeywordLinePictureName(const std::string& path)
{
    std::string name = path;
    if (const std::size_t colon = name.find(':'); colon != std::string::npos)
        name.erase(0, colon + 1);
    if (const std::size_t slash = name.find_last_of("\\/"); slash != std::string::npos)
        name.erase(0, slash + 1);
    return name;
}

KeywordImportResult ImportKeywordLines(std::istream& in, CItemDatabase& index)
{
    KeywordImportResult result;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find(';');
        if (first == std::string::npos) {
            result.stopMessage = IDS_KEYWORD_LINE_BAD;
            break;
        }
        const std::string name = KeywordLinePictureName(line.substr(0, first));
        // An unknown picture is skipped before its second ';' and its number are checked, so such
        // a line stops the import only when it has no ';' at all.
        if (!index.QueryByName(name))
            continue;
        const std::size_t second = line.find(';', first + 1);
        if (second == std::string::npos) {
            result.stopMessage = IDS_KEYWORD_LINE_BAD;
            break;
        }
        // All the text after the second ';' must be the number: "a.jpg;sea;3;x" leaves "3;x" and
        // stops the import.
        if (!IsCount(line.substr(second + 1))) {
            result.stopMessage = IDS_KEYWORD_NUMBER_BAD;
            break;
        }
        if (index.UpdateKeywords(name, line.substr(first + 1, second - first - 1)))
            ++result.processed;
    }
    result.readError = in.bad();
    return result;
}
