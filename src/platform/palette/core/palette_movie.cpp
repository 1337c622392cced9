/*
 * Reads the text of a palette movie line by line into a PaletteMovie. Each line is split into
 * words; the first word chooses between the movie's own settings and a new item, and the others
 * are its settings. The first fault ends the reading with a message that names the line. The
 * result is built in a local movie and handed over only at the end, so after a failure the
 * caller's movie is as it was.
 */
#include "platform/palette/core/palette_movie.h"

#include "platform/core/file_read.h"

#include <charconv>
#include <utility>

namespace {

struct KindName {
    const char* name;
    PaletteItemKind kind;
};

constexpr KindName kKinds[] = {
    {"group", PaletteItemKind::Group},   {"label", PaletteItemKind::Label},   {"tool", PaletteItemKind::Tool},
    {"button", PaletteItemKind::Button}, {"toggle", PaletteItemKind::Toggle}, {"colour", PaletteItemKind::Colour},
    {"slider", PaletteItemKind::Slider}, {"spin", PaletteItemKind::Spin},     {"fonts", PaletteItemKind::Fonts},
    {"indicator", PaletteItemKind::Indicator},
};

// Counting "\r" as a blank lets files with Windows line ends parse like the others, since lines
// are cut at "\n" only.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line: a bare word, or key=value where a value between double quotes may hold
// blanks. false when a quote is not closed.
bool SplitWords(const std::string& line, std::vector<std::pair<std::string, std::string>>& words)
{
    // For example, tool key=a label="New page" becomes (tool, empty), (key, a) and (label, New
    // page). A bare word and a word with nothing after "=" both get an empty value, so the caller
    // can't tell them apart.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::string key;
        // Each pass consumes at least one character, the first of the key or the "=" itself, so
        // the outer loop ends.
        while (i < line.size() && !IsBlank(line[i]) && line[i] != '=')
            key += line[i++];
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                // There is no escape for a quote inside a quoted value. Text that directly follows
                // the closing quote starts a new word.
                const size_t end = line.find('"', i + 1);
                if (end == std::string::npos)
                    return false;
                value = line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                while (i < line.size() && !IsBlank(line[i]))
                    value += line[i++];
            }
        }
        words.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

// The whole text must be a number: "12" passes, while "12px", "+3" and empty text fail. On failure
// value may already hold the leading digits, so callers must not use it then.
bool ToInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "a,b,c" as its values; blanks are not trimmed, as the variables' values have none.
std::set<std::string> SplitList(const std::string& text)
{
    std::set<std::string> values;
    size_t start = 0;
    // The bound includes text.size(), so the empty piece after a last comma is kept: "a," gives
    // "a" and the empty value. Duplicates fall together in the set.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        values.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return values;
}

std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

} // namespace

bool ParsePaletteMovie(const std::string& text, PaletteMovie& movie, std::string& error)
{
    PaletteMovie read;
    int lineNumber = 0;
    size_t start = 0;
    // A text that ends with "\n" yields one more, empty line, which is skipped below. After the
    // last line start is text.size() + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<std::pair<std::string, std::string>> words;
        if (!SplitWords(line, words)) {
            error = LineError(lineNumber, "a quote is not closed");
            return false;
        }
        // Only a "#" at the start of the first word makes a comment line.
        if (words.empty() || words.front().first.starts_with('#'))
            continue;
        const std::string kind = words.front().first;
        if (kind == "movie") {
            // A known key with a bad value, such as columns=17, ends in the same error as an
            // unknown key. A later movie line overrides the settings of an earlier one.
            for (size_t w = 1; w < words.size(); ++w) {
                const auto& [key, value] = words[w];
                if (key == "layout" && (value == "row" || value == "column"))
                    read.horizontal = value == "row";
                else if (key == "columns" && ToInt(value, read.columns) && read.columns >= 1 && read.columns <= 16)
                    continue;
                else {
                    error = LineError(lineNumber, "unknown movie setting " + key);
                    return false;
                }
            }
            continue;
        }
        // A fresh item for each line, so settings left out get the defaults of PaletteItem, not
        // those of the line before.
        PaletteItem item;
        item.line = lineNumber;
        bool known = false;
        for (const KindName& k : kKinds)
            if (kind == k.name) {
                item.kind = k.kind;
                known = true;
            }
        if (!known) {
            error = LineError(lineNumber, "unknown item " + kind);
            return false;
        }
        // Every kind accepts every setting, whether or not it uses it, and a repeated setting
        // keeps its last value. Prefixed keys carry a part of their own: text.1=On stores "On"
        // under "1" in texts, and disabled.VAR=a,b stores the set of a and b under VAR.
        for (size_t w = 1; w < words.size(); ++w) {
            const auto& [key, value] = words[w];
            bool ok = true;
            if (key == "var")
                item.variable = value;
            else if (key == "key")
                item.key = value;
            else if (key == "send")
                item.command = value;
            else if (key == "off")
                item.offCommand = value;
            else if (key == "label")
                item.label = value;
            else if (key == "tip")
                item.tip = value;
            else if (key == "icon")
                item.icon = value;
            else if (key == "columns")
                ok = ToInt(value, item.columns) && item.columns >= 1 && item.columns <= 16;
            else if (key == "min")
                ok = ToInt(value, item.min);
            else if (key == "max")
                ok = ToInt(value, item.max);
            else if (key == "other")
                item.otherText = value;
            else if (key.starts_with("text.") && key.size() > 5)
                item.texts[key.substr(5)] = value;
            else if (key.starts_with("disabled.") && key.size() > 9 && !value.empty())
                item.disabledWhen[key.substr(9)] = SplitList(value);
            else
                ok = false;
            if (!ok) {
                error = LineError(lineNumber, "bad setting " + key + (value.empty() ? "" : "=" + value));
                return false;
            }
        }
        // Checked after all settings are read because min and max may come in either order. The
        // defaults count too: min=200 alone fails against the default max of 100. The player's
        // clamping relies on this order.
        if (item.min > item.max) {
            error = LineError(lineNumber, "min is above max");
            return false;
        }
        // The other kinds take their shown state from a variable, so without one they would have
        // nothing to show.
        const bool needsVariable = item.kind != PaletteItemKind::Group && item.kind != PaletteItemKind::Label &&
                                   item.kind != PaletteItemKind::Button;
        if (needsVariable && item.variable.empty()) {
            error = LineError(lineNumber, kind + " needs var=");
            return false;
        }
        read.items.push_back(std::move(item));
    }
    // The only write to the caller's movie, reached when every line was accepted.
    movie = std::move(read);
    return true;
}

bool LoadPaletteMovie(const std::string& path, PaletteMovie& movie, std::string& error)
{
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    return ParsePaletteMovie(text, movie, error);
}
