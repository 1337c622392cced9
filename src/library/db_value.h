// One field value of the database layer, in the kinds the program's databases hold, and the
// conversions of those values to text and bytes. Text is Windows-1252.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

enum class DbKind {
    Empty,
    Null,
    Byte,     // 8-bit unsigned
    Short,    // 16-bit signed
    Long,     // 32-bit signed
    Bool,     // yes/no
    Single,
    Double,
    Currency,
    Date,     // day count, see COleDateTime
    Text,
    Binary,
    Int64,    // only from computed query columns that outgrow 32 bits
};

struct DbValue {
    DbKind kind = DbKind::Empty;
    std::int64_t i = 0;
    double d = 0.0;
    std::string s;            // Text
    std::vector<BYTE> bytes;  // Binary

    DbValue() = default;
    DbValue(int v) : kind(DbKind::Long), i(v) {}
    DbValue(const std::string& v) : kind(DbKind::Text), s(v) {}
    DbValue(const char* v) : kind(DbKind::Text), s(v) {}
    DbValue(const std::vector<BYTE>& v) : kind(DbKind::Binary), bytes(v) {}

    static DbValue Null() { DbValue v; v.kind = DbKind::Null; return v; }
    static DbValue Integer(DbKind kind, std::int64_t value) { DbValue v; v.kind = kind; v.i = value; return v; }
    static DbValue Real(DbKind kind, double value) { DbValue v; v.kind = kind; v.d = value; return v; }
    static DbValue Bool(bool value) { return Integer(DbKind::Bool, value ? 1 : 0); }
    static DbValue Date(double dayCount) { return Real(DbKind::Date, dayCount); }

    bool IsNull() const { return kind == DbKind::Null || kind == DbKind::Empty; }
    bool IsInteger() const;
    bool IsReal() const { return kind == DbKind::Single || kind == DbKind::Double || kind == DbKind::Currency || kind == DbKind::Date; }
};

// The text of a field value (the out text is replaced); trailing white space is removed from
// text values when trimRight is set.
void FormatVariant(const DbValue& value, std::string& text, BOOL trimRight);
// Copies a binary value into bytes; FALSE, bytes untouched, for any other kind or no bytes.
BOOL VariantToByteArray(const DbValue& value, std::vector<BYTE>& bytes);
