/*
 * Works out which of four wordings a stored text has and which one to use. MakeChooserEntry sets
 * the flags; ChooseWording and ShownWording both fall back to the first flag set, so the checked
 * radio and the shown text agree.
 */
#include "library/chooser_entry.h"

#include "library/variant_text.h"

ChooserEntry MakeChooserEntry(LONG number, const std::string& text)
{
    ChooserEntry entry;
    entry.number = number;
    entry.text = text;
    // The first group: '#', four alternatives separated by '#', and its closing '#'.
    const std::size_t open = text.find('#');
    if (open == std::string::npos)
        return entry;
    std::size_t marks[5] = {open, 0, 0, 0, 0};
    for (int i = 1; i < 5; ++i) {
        marks[i] = text.find('#', marks[i - 1] + 1);
        if (marks[i] == std::string::npos)
            return entry; // an unclosed group is shown whole, as one wording
    }
    // Two marks side by side enclose an empty alternative. "#le#la##les#" has its marks at 0, 3,
    // 6, 7 and 11, which gives the flags 1, 1, 0, 1.
    for (int i = 0; i < 4; ++i)
        entry.flags[i] = marks[i + 1] > marks[i] + 1 ? 1 : 0;
    return entry;
}

int ChooseWording(const std::array<BYTE, 4>& flags, int wording, std::array<bool, 4>& enabled)
{
    for (int i = 0; i < 4; ++i)
        enabled[i] = flags[i] != 0;
    // A disabled choice is treated like none at all: flags 0, 1, 0, 1 with wording 2 give 1.
    if (wording >= 0 && wording < 4 && !enabled[wording])
        wording = -1;
    if (wording < 0 || wording > 3) {
        wording = 0;
        for (int i = 0; i < 4; ++i)
            if (enabled[i]) {
                wording = i;
                break;
            }
    }
    return wording;
}

std::string ShownWording(const ChooserEntry& entry, int wording)
{
    int k = -1;
    if (wording >= 0 && wording < 4 && entry.flags[wording])
        k = wording;
    for (int i = 0; k < 0 && i < 4; ++i)
        if (entry.flags[i])
            k = i;
    if (k < 0)
        return entry.text;
    std::string out;
    SelectTextVariant(k, entry.text, out);
    return out;
}

std::string CutAtLineEndsToFit(std::string text, const std::function<bool(const std::string&)>& fits)
{
    while (!fits(text)) {
        const std::size_t cut = text.rfind('\r');
        if (cut == std::string::npos)
            break;
        // Removes the carriage return and all after it, so each round is shorter and the loop
        // ends: "a\rb\rc" becomes "a\rb", then "a".
        text.erase(cut);
    }
    return text;
}
