// Decimal numbers and lengths as the dialogs show them: at most two decimals, a comma as the
// decimal sign, lengths in centimetres or inches. Formatting and parsing never depend on the
// process locale. Parsing is silent; the caller decides when to tell the user.
#pragma once

#include <string>
#include <string_view>

// Why a text is not a number; each has its message in the string table.
enum class DecimalError : unsigned {
    None = 0,
    NotANumber = 10037,
    TooManyDecimals = 10036,
    TooLarge = 10038,
};

// "12,5" for 12.5, "12" for 12, the empty text for 0.
std::string FormatDecimal(double value);
// Leading blanks, a comma or a point, two decimals at most; trailing text (a unit name) only
// when allowTrailing.
DecimalError ParseDecimal(std::string_view text, double& value, bool allowTrailing);

// A shown length (centimetres, or inches when inch) as stored: tenths of a millimetre, or
// hundredths of an inch when hundredthsOfInch; rounded half up.
long LengthToUnits(double shown, bool hundredthsOfInch, bool inch);
double UnitsToLength(long stored, bool hundredthsOfInch, bool inch);
// The text of a length field: the number and, when not empty, a blank and the unit's name.
std::string FormatLength(long stored, bool hundredthsOfInch, bool inch, const std::string& unitName);
// A length field's text back to its stored value; the unit's name after it is allowed.
DecimalError ParseLength(std::string_view text, long& stored, bool hundredthsOfInch, bool inch);
