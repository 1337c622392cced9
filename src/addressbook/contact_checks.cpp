/*
 * Checks the texts of contact fields: a check gives 0 when the text is accepted, else the string
 * id of the complaint. Texts are tested byte by byte as Windows-1252, and an empty one passes.
 * Mail and web addresses have their characters tested before their form, so a text wrong in both
 * ways is reported for its characters.
 */
#include "addressbook/contact_checks.h"

#include "resources/addressbook_dialog_ids.h"

#include <cstring>

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiPunct(unsigned char c) { return c > 0x20 && c < 0x7F && !IsAsciiLetter(c) && !IsAsciiDigit(c); }
bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The accented letters of French names in Windows-1252, lower case then their capitals:
// "Émile" is as much a name as "émile".
const char kAccented[] = "\xE9\xE8\xE7\xE0\xF9\xF4\xFB\xE2\xEA\xEE\xE4\xEB\xEF\xF6\xFC\xE3\xF5\xF1"
                         "\xC9\xC8\xC7\xC0\xD9\xD4\xDB\xC2\xCA\xCE\xC4\xCB\xCF\xD6\xDC\xC3\xD5\xD1";

// The test against 0x80 also keeps out a zero byte, which strchr would find at the end of
// kAccented.
bool IsAccentedLetter(unsigned char c) { return c >= 0x80 && std::strchr(kAccented, static_cast<char>(c)) != nullptr; }

// True for an empty text, which is how CheckPersonName comes to accept an empty name.
template <typename Accept>
bool Every(const std::string& text, Accept accept)
{
    for (const char ch : text)
        if (!accept(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

} // namespace

UINT CheckPhone(const std::string& text)
{
    if (text.empty())
        return 0;
    // Spaces and punctuation count toward the length: "01 23 45 67 89" has 14 characters and
    // passes, "1234567" has 7 and fails.
    if (text.size() < 8 || text.size() > 30)
        return IDS_BAD_PHONE;
    const bool ok = Every(text, [](unsigned char c) { return IsAsciiDigit(c) || IsBlank(c) || IsAsciiPunct(c); });
    return ok ? 0 : IDS_BAD_PHONE;
}

UINT CheckPersonName(const std::string& text)
{
    // Digits are refused while hyphens and apostrophes pass: "Jean-Paul" is accepted, "Paul 2" is
    // not.
    const bool ok = Every(text, [](unsigned char c) {
        return IsAsciiLetter(c) || IsBlank(c) || IsAsciiPunct(c) || IsAccentedLetter(c);
    });
    return ok ? 0 : IDS_BAD_NAME;
}

UINT CheckMail(const std::string& text)
{
    if (text.empty())
        return 0;
    // Blanks and accented letters are refused here, unlike in names.
    if (!Every(text, [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || IsAsciiPunct(c); }))
        return IDS_BAD_MAIL_CHARACTERS;
    if (text.find('@') == std::string::npos || text.find('.') == std::string::npos)
        return IDS_BAD_MAIL_FORM;
    return 0;
}

UINT CheckWebSite(const std::string& text)
{
    if (text.empty())
        return 0;
    if (!Every(text, [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || IsAsciiPunct(c); }))
        return IDS_BAD_WEB_CHARACTERS;
    if (text.find('.') == std::string::npos || text.find_first_of("wh") == std::string::npos)
        return IDS_BAD_WEB_FORM;
    return 0;
}

UINT CheckField(FieldCheck check, const std::string& text)
{
    switch (check) {
    case FieldCheck::Name: return CheckPersonName(text);
    case FieldCheck::Phone: return CheckPhone(text);
    case FieldCheck::Mail: return CheckMail(text);
    case FieldCheck::WebSite: return CheckWebSite(text);
    // None accepts any text, as does a value outside the enum.
    case FieldCheck::None: break;
    }
    return 0;
}
