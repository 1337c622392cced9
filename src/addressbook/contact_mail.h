// Mail to a contact and its web site, handed to the desktop: the mailto address with every
// character that could start a header or a parameter percent-encoded, the command that takes it
// (xdg-email, or the program the settings name), and the contact's web address reduced to an
// http or https address. Nothing here runs a shell: the commands are argument vectors.
#pragma once

#include <string>
#include <vector>

// "mailto:" and the address (Windows-1252, sent as UTF-8) percent-encoded but for letters,
// digits, "-._~" and the "@"; a subject adds "?subject=" with its encoded text. Empty for an
// empty address.
std::string MailToUri(const std::string& address, const std::string& subject);

// The settings entry that may name the mail program in place of xdg-email.
inline constexpr const char* kMailCommandSection = "Options";
inline constexpr const char* kMailCommandKey = "MailCommand";

// {program, uri}: program is the one set in the settings, or "xdg-email".
std::vector<std::string> MailCommand(const std::string& configuredProgram, const std::string& uri);

// The address the browser is given for a contact's web site (Windows-1252 in, UTF-8 out):
// surrounding blanks dropped, "http://" put in front when it names no scheme; empty when the
// scheme is another than http or https.
std::string ContactWebAddress(const std::string& site);
