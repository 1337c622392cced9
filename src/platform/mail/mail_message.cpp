/*
 * Builds the argument vector that hands a message to a mail program. The command's words come
 * first, then the attachments, then the recipients that pass the address check.
 */
#include "platform/mail/mail_message.h"

#include <algorithm>
#include <sstream>

bool IsMailAddressArgument(const std::string& address)
{
    if (address.empty() || address.front() == '-' || std::count(address.begin(), address.end(), '@') != 1)
        return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Without the cast, UTF-8 bytes above 0x7F could be negative and count as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7F;
    });
}

std::vector<std::string> MailHandOverCommand(const std::string& configuredCommand, const CMailMessage& message)
{
    std::vector<std::string> argv;
    // Splits at whitespace only; quotes have no special meaning.
    std::istringstream words(configuredCommand);
    for (std::string word; words >> word;)
        argv.push_back(word);
    if (argv.empty())
        argv.push_back("xdg-email");
    for (const std::string& file : message.attachments) {
        argv.push_back("--attach");
        argv.push_back(file);
    }
    for (const std::string& address : message.recipients)
        if (IsMailAddressArgument(address))
            argv.push_back(address);
    return argv;
}
