// Mail to a contact and its web site through the desktop: the mail program named in the
// settings, else xdg-email, and the browser through xdg-open, each started with an argument
// vector. A refused web address or a program that does not start is told to the user.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// Hands a new message to address to the mail program; TRUE when it started. name is kept for
// the callers' sake: the desktop's mail program takes the address alone.
BOOL ComposeMailTo(const std::string& name, const std::string& address, const std::string& subject);

// Opens the contact's web site (http or https only) in the browser.
bool OpenContactWebSite(const std::string& site);
