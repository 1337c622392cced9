// Windows-1252, the model's text encoding, to and from Unicode: text becomes UTF-8 only where it
// leaves the model (windows, fonts, databases, file names).
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>

// The code point of one Windows-1252 byte. The five bytes the code page leaves unassigned map
// to the C1 controls of the same value, so every byte survives a round trip.
char32_t Cp1252ToUnicode(BYTE b);
// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t c);

std::string Cp1252ToUtf8(std::string_view text);
// Characters the code page lacks, and malformed UTF-8, become the replacement character.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');
