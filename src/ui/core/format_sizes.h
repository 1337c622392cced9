// The Format bar's size field without windows: reading the typed size, the sizes it refuses,
// and the sizes its list offers for a scalable font.
#pragma once

#include <span>
#include <string>

// The size text: -1 when empty, -2 when it is not a decimal number between blanks, else the
// number.
int ReadFormatSize(const std::string& text);

// The message a size is refused with: 1003 not a number, 1004 outside 2 to 1000; 0 accepted.
unsigned FormatSizeMessage(const std::string& text);

// The sizes listed for a scalable font.
std::span<const int> StandardFontSizes();
