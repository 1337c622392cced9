/*
 * Converts between stored lengths and the text of the dialogs' fields. FormatLength turns units
 * into centimetres or inches and then into text; ParseLength goes the other way through
 * ParseDecimal and LengthToUnits. Zero and the empty text stand for each other in both directions.
 * Parsing writes its result only on success, so a caller's old value survives an error.
 */
#include "document/paper/length_text.h"

#include <charconv>
#include <cmath>

std::string FormatDecimal(double value)
{
    if (value == 0)
        return {};
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, end.ec == std::errc() ? end.ptr : buffer);
    // Decimals that say nothing are left out: 12 and 12,5 rather than 12,00 and 12,50.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    // Two fixed decimals mean there is a point to stop at, so 100.00 loses its decimals and then
    // the point, but not the zeros of 100.
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (const auto point = text.find('.'); point != std::string::npos)
        text[point] = ',';
    return text == "-0" ? std::string() : text;
}

DecimalError ParseDecimal(std::string_view text, double& value, bool allowTrailing)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Whole digits and decimals are kept apart, so that no digit is lost to rounding before
    // the decimals are counted.
    double number = 0;
    int decimals = 0;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == ',') {
            // A second sign is refused even when trailing text is allowed, so "1.234,5" is not
            // read as 1.23 with a rest.
            if (point)
                return DecimalError::NotANumber;
            point = true;
        } else if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            digits = true;
            if (point)
                ++decimals;
        } else {
            break;
        }
    }
    while (i < text.size() && blank(text[i]))
        ++i;
    // An empty field is 0, as a field of 0 is shown empty; text without a digit is no number.
    if (!digits && (point || negative || i < text.size()))
        return DecimalError::NotANumber;
    // Written digits count, not their worth: "1,500" has three decimals and is refused. This comes
    // before the check for trailing text, so it decides which error is told.
    if (decimals > 2)
        return DecimalError::TooManyDecimals;
    // "12,50" was gathered as 1250 with two decimals and becomes 12.5 in a single division.
    number /= decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
    if (!allowTrailing && i < text.size())
        return DecimalError::NotANumber;
    if (number > 9e7)
        return DecimalError::TooLarge;
    value = negative ? -number : number;
    return DecimalError::None;
}

long LengthToUnits(double shown, bool hundredthsOfInch, bool inch)
{
    double cm = inch ? shown * 2.54 : shown;
    // The half also makes up for binary fractions: 0.29 * 100 is slightly below 29 and would be
    // cut to 28 without it. An inch is taken through centimetres, so 10 inches give 25.4 and then
    // 2540 tenths of a millimetre.
    const double units = cm * (hundredthsOfInch ? 39.370078740157474 : 100.0) + 0.5;
    return static_cast<long>(std::trunc(units));
}

double UnitsToLength(long stored, bool hundredthsOfInch, bool inch)
{
    const double cm = stored * (hundredthsOfInch ? 0.0254 : 0.01);
    return inch ? cm * 0.39370078740157477 : cm;
}

std::string FormatLength(long stored, bool hundredthsOfInch, bool inch, const std::string& unitName)
{
    std::string text = FormatDecimal(UnitsToLength(stored, hundredthsOfInch, inch));
    // A length of 0 has an empty text, and the unit's name is left off so that the field stays
    // empty.
    if (!text.empty() && !unitName.empty())
        text += " " + unitName;
    return text;
}

DecimalError ParseLength(std::string_view text, long& stored, bool hundredthsOfInch, bool inch)
{
    double shown = 0;
    const DecimalError error = ParseDecimal(text, shown, true);
    // The text after the number is not compared with a unit; the inch flag alone decides how the
    // number is taken.
    if (error == DecimalError::None)
        stored = LengthToUnits(shown, hundredthsOfInch, inch);
    return error;
}
