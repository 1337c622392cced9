// Character codes of a rich text that stand for merge fields, and their expansion into the
// text that is shown, measured, drawn and copied. The field values come from the address book
// through a small source that the application installs.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

enum : WORD {
    PARAGRAPH_BREAK = 13,
    FIELD_CODE_RECIPIENT = 0x1000,
    FIELD_CODE_SENDER = 0x2000,
    FIELD_CODE_LABEL = 0x4000,
};
// Fields 0 to 34 of a contact stand behind the recipient and sender codes.
constexpr int FIELD_LAST_INDEX = 34;

class IFieldTextSource {
public:
    virtual ~IFieldTextSource() = default;
    // The value (Windows-1252) of the field that code stands for; empty when the field is empty.
    virtual std::string GetFieldText(int code) = 0;
};

// The installed source (not owned; nullptr: every field shows empty); returns the previous one.
IFieldTextSource* SetFieldTextSource(IFieldTextSource* source);

// Display length of codes[0..count), appending their display text to out when given.
int ExpandFieldCodes(const WORD* codes, int count, std::string* out);
