/*
 * Keeps the variables of one palette movie as text in a single map and works out from them what
 * each item shows. OnUserAction writes the map and returns the command text, which the caller has
 * to raise. The queries read the map afresh at each call, so a variable written by the program
 * counts at the next query. An index past the loaded items gives an empty, false or zero result.
 * The two functions at the end parse colour and font list texts and touch no player state.
 */
#include "platform/palette/core/movie_player.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

void CMoviePlayer::Load(PaletteMovie movie)
{
    m_movie = std::move(movie);
    m_variables.clear();
}

std::string CMoviePlayer::GetVariable(const std::string& name) const
{
    const auto it = m_variables.find(name);
    return it == m_variables.end() ? std::string() : it->second;
}

std::string CMoviePlayer::OnUserAction(size_t index, const std::string& value)
{
    if (index >= m_movie.items.size())
        return {};
    // An unset "_root.IsFSC" reads as empty text, not "0", so a freshly loaded movie accepts user
    // actions.
    const PaletteItem& item = m_movie.items[index];
    // The program's own writes must not come back to it as the user's changes.
    if (GetVariable("_root.IsFSC") == "0" || !IsEnabled(index))
        return {};
    // A toggle without its own off text falls through to the switch and raises the same command
    // for on and off; only its variable then tells the two apart.
    if (item.kind == PaletteItemKind::Toggle && value == "0" && !item.offCommand.empty()) {
        SetVariable(item.variable, value);
        return item.offCommand;
    }
    // A tool stores its key and ignores value. Buttons and colour wells store nothing and only
    // raise their command.
    switch (item.kind) {
    case PaletteItemKind::Tool: SetVariable(item.variable, item.key); break;
    case PaletteItemKind::Toggle:
    case PaletteItemKind::Slider:
    case PaletteItemKind::Spin:
    case PaletteItemKind::Fonts: SetVariable(item.variable, value); break;
    default: break;
    }
    return item.command;
}

bool CMoviePlayer::IsEnabled(size_t index) const
{
    if (index >= m_movie.items.size())
        return false;
    // One matching variable is enough to disable the item. An unset variable counts as empty text,
    // so it matches a rule whose values include the empty one.
    for (const auto& [variable, values] : m_movie.items[index].disabledWhen)
        if (values.contains(GetVariable(variable)))
            return false;
    return true;
}

bool CMoviePlayer::IsPressed(size_t index) const
{
    if (index >= m_movie.items.size())
        return false;
    const PaletteItem& item = m_movie.items[index];
    const std::string value = GetVariable(item.variable);
    if (item.kind == PaletteItemKind::Tool)
        return value == item.key;
    return !value.empty() && value != "0" && value != "false";
}

int CMoviePlayer::IntValue(size_t index) const
{
    if (index >= m_movie.items.size())
        return 0;
    const PaletteItem& item = m_movie.items[index];
    // Text that is not a number counts as 0 before clamping: with min 5 and max 50 an unset
    // variable shows 5. std::clamp needs min <= max, which ParsePaletteMovie checks for each item.
    return std::clamp(std::atoi(GetVariable(item.variable).c_str()), item.min, item.max);
}

std::string CMoviePlayer::IndicatorText(size_t index) const
{
    if (index >= m_movie.items.size())
        return {};
    const PaletteItem& item = m_movie.items[index];
    const auto it = item.texts.find(GetVariable(item.variable));
    return it == item.texts.end() ? item.otherText : it->second;
}

bool ParseMovieColour(const std::string& text, int& red, int& green, int& blue)
{
    // The outputs are written only on success, so a caller can set defaults first and ignore the
    // result.
    if (text.size() != 8 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    for (size_t i = 2; i < 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    // Six hex digits fit in a long. "0xFF8000" gives 255, 128 and 0.
    const long v = std::strtol(text.c_str() + 2, nullptr, 16);
    red = (v >> 16) & 0xFF;
    green = (v >> 8) & 0xFF;
    blue = v & 0xFF;
    return true;
}

std::vector<std::string> ParseMovieFontList(const std::string& text)
{
    std::map<std::string, std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string field = text.substr(start, end - start);
        // A field without "=" is skipped, and a repeated name keeps its last value.
        if (const size_t eq = field.find('='); eq != std::string::npos)
            fields[field.substr(0, eq)] = field.substr(eq + 1);
        start = end + 1;
    }
    std::vector<std::string> names;
    // A missing "num" reads as empty text and counts as 0, giving an empty list.
    const int count = std::atoi(fields["num"].c_str());
    for (int i = 1; i <= count; ++i) {
        const auto it = fields.find("F" + std::to_string(i));
        // "num=3&F1=Arial&F3=Verdana" gives Arial alone, because F2 is missing.
        if (it == fields.end())
            break;
        names.push_back(it->second);
    }
    return names;
}
