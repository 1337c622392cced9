/*
 * Splits a marked button caption into its number and the text to show, and turns alignment flags
 * into one icon place.
 */
#include "ui/core/skin_caption.h"

#include <cctype>

bool ParseSkinCaption(const std::string& text, int& n, std::string& caption)
{
    if (text.size() < 2 || text[0] != '#')
        return false;
    size_t i = 1;
    long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000000)
        value = value * 10 + (text[i++] - '0');
    if (value <= 0)
        return false;
    // Whatever stands between the number and the second # is skipped: "#12ab#OK" gives 12 and
    // "OK".
    const size_t second = text.find('#', i);
    if (second == std::string::npos)
        return false;
    n = static_cast<int>(value);
    caption = text.substr(second + 1);
    return true;
}

int SkinButtonAlignment(bool left, bool top, bool bottom)
{
    int alignment = 0;
    if (left)
        alignment = 2;
    if (top || bottom)
        alignment = 3;
    if (bottom)
        alignment = 1;
    return alignment;
}
