// The checks the contact sheet applies to what the user typed: character sets of names, phone
// numbers, mail and web addresses. Each gives 0 when the text is accepted, else the string id
// of the message that tells the user what is wrong. Texts are Windows-1252.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

enum class FieldCheck { None, Name, Phone, Mail, WebSite };

// Empty, or 8 to 30 characters of digits, '+', '-', blanks and ASCII punctuation.
UINT CheckPhone(const std::string& text);
// ASCII letters, blanks, '-', ASCII punctuation and the accented letters of French names, in
// either case; no length rule.
UINT CheckPersonName(const std::string& text);
// Empty, or ASCII letters and digits, '_', '-', '@' and ASCII punctuation with an '@' and a '.'.
UINT CheckMail(const std::string& text);
// Empty, or ASCII letters and digits, '_', '-', '/', '~' and ASCII punctuation, with a '.' and
// a lower-case 'w' or 'h'.
UINT CheckWebSite(const std::string& text);

UINT CheckField(FieldCheck check, const std::string& text);
