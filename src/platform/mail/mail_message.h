// A message to hand to the desktop's mail program: files to attach and addresses to send to,
// turned into the argument vector of xdg-email or of the program the settings name instead
// (which takes the same arguments). No shell ever sees them. No window code.
#pragma once

#include <string>
#include <vector>

struct CMailMessage {
    // Full UTF-8 paths of existing files; the mail shows each under its file name.
    std::vector<std::string> attachments;
    // Plain addresses ("name@example.org"), UTF-8.
    std::vector<std::string> recipients;
};

// Whether the address can go on the command line as an address: one "@", no blank or control
// character, and no leading "-" that the program would read as one of its options (a contact's
// address "--attach" followed by a path would otherwise attach that file).
bool IsMailAddressArgument(const std::string& address);

// {program..., "--attach", file, ..., address, ...}: program is "xdg-email", or the configured
// command split at blanks (a program and fixed arguments of its own). Addresses that are not
// fit to be arguments are left out.
std::vector<std::string> MailHandOverCommand(const std::string& configuredCommand, const CMailMessage& message);
