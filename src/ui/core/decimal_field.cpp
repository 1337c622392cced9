/*
 * Turns typed text into numbers and back, and shown lengths into stored integers and back.
 * ReadNumber does the reading: ParseDecimal adds the message box, ReadDecimal hands the message id
 * back instead, and ParseLength and ParseDecimalField build on ParseDecimal. Writing a length goes
 * from UnitsToLength through FormatDecimal to FormatLength. The shared g_bInch is read at each
 * conversion, so one stored length shows differently once it changes. The number or stored length
 * is written only when the reading succeeds.
 */
#include "ui/core/decimal_field.h"

#include "app/core/app_settings.h"
#include "platform/core/ui_services.h"
#include "resources/print_ids.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kLargest = 9e7;
constexpr std::int64_t kDigitCap = 100000000000000000LL; // past it the value is too large anyway

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

BOOL Refuse(UINT message, bool* messageShown)
{
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    if (messageShown)
        *messageShown = true;
    return FALSE;
}

} // namespace

std::string FormatDecimal(double value)
{
    // Only an exact 0 gives an empty text; 0.001 is rounded to "0.00" and shows as "0".
    if (value == 0)
        return {};
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    std::string text = result.ec == std::errc() ? std::string(buf, result.ptr) : std::string("0.00");
    // Whole numbers lose their decimals, and a last decimal 0 goes too.
    if (text.size() > 3 && text.ends_with(".00"))
        text.resize(text.size() - 3);
    else if (const auto dot = text.find('.'); dot != std::string::npos) {
        // 12.5 arrives as "12.50" and leaves as "12,5", while 12.25 keeps both decimals.
        if (text.back() == '0')
            text.pop_back();
        text[dot] = ',';
    }
    return text == "-0" ? std::string("0") : text;
}

namespace {

// 0 for a number; kSecondPoint for a second decimal point, which the exchange refuses without
// a message of its own; else the message id.
constexpr UINT kSecondPoint = ~0u;

UINT ReadNumber(const std::string& input, double* value, BOOL allowTrailing)
{
    std::string text = input;
    // Only the first comma becomes a point. "1.2,5" therefore has two points, while in "1,2,5" the
    // second comma ends the number.
    if (const auto comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t number = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point)
                return kSecondPoint;
            point = true;
        } else if (c >= '0' && c <= '9') {
            // Below the cap the result stays under 1e18 and fits the integer. Later digits are
            // dropped, and the value is then over kLargest even after division by 100.
            if (number < kDigitCap)
                number = number * 10 + (c - '0');
            decimals += point;
        } else {
            break;
        }
    }
    // Empty or blank text has no digits but nothing left over either, so it passes as 0, which
    // matches FormatDecimal writing 0 as an empty text.
    const bool digits = i > 0 && text.find_first_of("0123456789") < i;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // A text with no number at all is no number, even where a unit may follow one.
    if (!digits && i < text.size())
        return IDS_DECIMAL_NOT_A_NUMBER;
    if (decimals > 2)
        return IDS_DECIMAL_TOO_MANY_DECIMALS;
    if (!allowTrailing && i < text.size())
        return IDS_DECIMAL_NOT_A_NUMBER;
    double v = static_cast<double>(number);
    if (decimals == 1)
        v /= 10;
    else if (decimals == 2)
        v /= 100;
    // Tested before the sign is applied, so large negative numbers are refused too.
    if (v > kLargest)
        return IDS_DECIMAL_TOO_LARGE;
    *value = negative ? -v : v;
    return 0;
}

} // namespace

BOOL ParseDecimal(const std::string& input, double* value, BOOL allowTrailing, bool* messageShown)
{
    if (messageShown)
        *messageShown = false;
    const UINT error = ReadNumber(input, value, allowTrailing);
    if (error == 0)
        return TRUE;
    return error == kSecondPoint ? FALSE : Refuse(error, messageShown);
}

UINT ReadDecimal(const std::string& text, double* value, BOOL allowTrailing)
{
    const UINT error = ReadNumber(text, value, allowTrailing);
    // kSecondPoint is an internal marker and no message id, so the caller gets a real one in its
    // place.
    return error == kSecondPoint ? IDS_DECIMAL_NOT_A_NUMBER : error;
}

long LengthToUnits(double shown, BOOL hundredthsOfInch)
{
    // Both stored units are reached through centimetres: with g_bInch set, 1 becomes 2.54 and is
    // stored as 254 or as 100.
    const double cm = g_bInch ? shown * 2.54 : shown;
    return static_cast<long>(std::round(hundredthsOfInch ? cm * 39.370078740157474 : cm * 100));
}

double UnitsToLength(long stored, BOOL hundredthsOfInch)
{
    const double cm = hundredthsOfInch ? stored * 0.0254 : stored * 0.01;
    return g_bInch ? cm * 0.39370078740157477 : cm;
}

std::string FormatLength(long stored, BOOL hundredthsOfInch)
{
    std::string text = FormatDecimal(UnitsToLength(stored, hundredthsOfInch));
    if (!text.empty())
        text += " " + LoadResString(g_bInch ? IDS_INCHES : IDS_CENTIMETRES);
    return text;
}

BOOL ParseDecimalField(const std::string& text, double* value)
{
    bool shown = false;
    if (ParseDecimal(text.substr(0, 40), value, FALSE, &shown))
        return TRUE;
    // One message for one mistake: the exchange's own only when the reading gave none.
    if (!shown)
        AfxMessageBox(IDS_DECIMAL_NOT_A_NUMBER, MB_OK | MB_ICONERROR);
    return FALSE;
}

BOOL ParseLength(const std::string& text, long* stored, BOOL hundredthsOfInch)
{
    double shown = 0;
    bool messageShown = false;
    // What follows the number is skipped unread, so a unit typed there has no effect: g_bInch
    // alone decides what the number means.
    if (!ParseDecimal(text.substr(0, 100), &shown, TRUE, &messageShown)) {
        if (!messageShown)
            AfxMessageBox(IDS_DECIMAL_NOT_A_NUMBER, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    *stored = LengthToUnits(shown, hundredthsOfInch);
    return TRUE;
}
