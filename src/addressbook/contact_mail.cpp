/*
 * Builds the strings that are passed to the desktop for a contact's mail and web site. Input is
 * trimmed first and converted from Windows-1252 to UTF-8, then either percent-encoded into a
 * mailto address or checked for its scheme. An empty result tells the caller that there is nothing
 * to open.
 */
#include "addressbook/contact_mail.h"

#include "platform/core/encoding.h"

#include <cctype>
#include <string_view>

namespace {

// Works byte by byte on UTF-8, so one accented letter gives several escapes: "é" is C3 A9 and
// becomes "%C3%A9". The keep argument lists extra characters to leave as they are, and may be
// null.
std::string PercentEncode(const std::string& utf8, const char* keep)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The test against 0x80 stops isalnum from accepting bytes of a multi-byte character under
        // some locales.
        const bool plain = (c < 0x80 && std::isalnum(c)) || (c != 0 && std::string_view("-._~").find(ch) != std::string::npos) ||
                           (c != 0 && keep && std::string_view(keep).find(ch) != std::string::npos);
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

std::string MailToUri(const std::string& address, const std::string& subject)
{
    const std::string to = Trimmed(address);
    if (to.empty())
        return {};
    // Keeping "@" alone means that "?", "&" and "," in the address are escaped and cannot begin a
    // parameter or a second recipient.
    std::string uri = "mailto:" + PercentEncode(Cp1252ToUtf8(to), "@");
    if (!subject.empty())
        uri += "?subject=" + PercentEncode(Cp1252ToUtf8(subject), nullptr);
    return uri;
}

std::vector<std::string> MailCommand(const std::string& configuredProgram, const std::string& uri)
{
    const std::string program = Trimmed(configuredProgram);
    // The configured text is one element as a whole: it is not split at blanks into a program and
    // its arguments.
    return {program.empty() ? std::string("xdg-email") : program, uri};
}

std::string ContactWebAddress(const std::string& site)
{
    const std::string address = Cp1252ToUtf8(Trimmed(site));
    if (address.empty())
        return {};
    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://"))
        return address;
    // Any other scheme ("file:", "javascript:", "ftp://"...) is refused; "www.x.fr:8080" is a
    // host with a port, not a scheme.
    const auto colon = address.find(':');
    if (colon != std::string::npos) {
        // Looks at the text before the first colon: a letter, then letters, digits, "+", "-" or
        // ".". In "x.fr/a:b" the slash rules a scheme out, so the colon is taken as part of the
        // path.
        bool scheme = colon > 0 && std::isalpha(static_cast<unsigned char>(address[0]));
        for (size_t i = 0; scheme && i < colon; ++i) {
            const unsigned char c = static_cast<unsigned char>(address[i]);
            scheme = std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }
        const bool port = colon + 1 < address.size() && std::isdigit(static_cast<unsigned char>(address[colon + 1]));
        if (scheme && !port)
            return {};
    }
    return "http://" + address;
}
