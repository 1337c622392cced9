/*
 * Turns field values into display text, choosing the format by the value's kind, and hands out the
 * bytes of binary values. Integer kinds are read from i, real kinds and dates from d, text from s,
 * so the kind must match the member that was filled.
 */
#include "library/db_value.h"

#include "library/db_date.h"

#include <cstdio>

bool DbValue::IsInteger() const
{
    switch (kind) {
    case DbKind::Byte: case DbKind::Short: case DbKind::Long: case DbKind::Bool: case DbKind::Int64: return true;
    default: return false;
    }
}

namespace {

// The value's type must fit the format, which is why callers cast i first.
std::string Printf(const char* format, auto value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Currency in the framework's plain form: up to four decimals, trailing zeros dropped.
std::string CurrencyText(double value)
{
    std::string text = Printf("%.4f", value);
    // The point ends the stripping, so whole numbers keep their zeros: 12.5 goes from "12.5000" to
    // "12.5", and 100 from "100.0000" over "100." to "100".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

void FormatVariant(const DbValue& value, std::string& text, BOOL trimRight)
{
    switch (value.kind) {
    case DbKind::Empty:
    case DbKind::Null: text.clear(); break;
    case DbKind::Short: text = Printf("%hd", static_cast<short>(value.i)); break;
    case DbKind::Long: text = Printf("%d", static_cast<int>(value.i)); break;
    case DbKind::Single:
    case DbKind::Double: text = Printf("%e", value.d); break;
    case DbKind::Currency: text = CurrencyText(value.d); break;
    case DbKind::Date: text = COleDateTime(value.d).Format("%d/%m/%y"); break;
    case DbKind::Text:
        text = value.s;
        if (trimRight) {
            const auto end = text.find_last_not_of(" \t\r\n\v\f");
            // Text of white space alone becomes empty; "ab  " has its last other character at 1
            // and is cut from 2.
            text.erase(end == std::string::npos ? 0 : end + 1);
        }
        break;
    case DbKind::Bool: text = value.i ? "TRUE" : "FALSE"; break;
    case DbKind::Byte: text = Printf("%hu", static_cast<unsigned short>(value.i)); break;
    case DbKind::Binary:
    case DbKind::Int64: text = "Unsupported type"; break;
    }
}

BOOL VariantToByteArray(const DbValue& value, std::vector<BYTE>& bytes)
{
    if (value.kind != DbKind::Binary || value.bytes.empty())
        return FALSE;
    bytes = value.bytes;
    return TRUE;
}
