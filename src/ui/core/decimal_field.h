// Decimal numbers as the dialogs show them (a comma, at most two decimals, empty for 0) and
// lengths shown in centimetres or inches (g_bInch) while stored as integers in tenths of a
// millimetre or hundredths of an inch. Numbers are read and written the same way whatever the
// process's locale. No window code: the messages go through the user-interface services.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// "12,5", "12", "" for 0.
std::string FormatDecimal(double value);
// Reads text into value; without allowTrailing nothing but blanks may follow the number.
// FALSE on error, after a message when messageShown says so (a second point fails silently).
BOOL ParseDecimal(const std::string& text, double* value, BOOL allowTrailing, bool* messageShown = nullptr);
// The same reading without a word to the user, for fields read while the user types: 0 when
// text is a number, else the message that says why it is not (IDS_DECIMAL_...).
UINT ReadDecimal(const std::string& text, double* value, BOOL allowTrailing);
// The stored integer of a shown length, rounded half away from zero.
long LengthToUnits(double shown, BOOL hundredthsOfInch);
double UnitsToLength(long stored, BOOL hundredthsOfInch);
// The shown text of a stored length: the number, a blank and the unit's name (empty for 0).
std::string FormatLength(long stored, BOOL hundredthsOfInch);
// Reads a length field's text (the unit's name may follow); FALSE after a message.
BOOL ParseLength(const std::string& text, long* stored, BOOL hundredthsOfInch);
// Reads a decimal field's text; FALSE after a message.
BOOL ParseDecimalField(const std::string& text, double* value);
