// The engine dialect the program's SQL is written in, on top of SQLite: text compared and
// sorted without regard to case for Windows-1252 letters (collation NOCASE1252, and LIKE),
// MONTH, DAY and YEAR of day-count dates, and LIKE patterns built from the asterisk form.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

// The collation the schema declares for text columns.
inline constexpr const char* kTextCollation = "NOCASE1252";

// Installs the collation and the functions on a connection; the SQLite error code.
int RegisterDbDialect(sqlite3* db);

// A LIKE pattern (for "LIKE ? ESCAPE '\'") from fixed asterisk-form parts around an outside
// value: '*' in before and after stands for any run, while every character of the value,
// wildcards included, stands for itself. DbLikePattern("*", name, "*") tests for containing.
std::string DbLikePattern(std::string_view before, std::string_view value, std::string_view after);

// Windows-1252 lower case of one byte, and the three-way compare of two texts by it.
unsigned char FoldCp1252(unsigned char c);
int CompareNoCase1252(std::string_view a, std::string_view b);
