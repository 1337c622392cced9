// A character typed on the keyboard as the code the rich text keeps: Windows-1252, with
// backspace (8) and return (13). Codes of 256 and more are merge fields in the text, so a
// character the code page lacks never becomes one.
#pragma once

// The code to type, or -1 when the character has none (it is dropped) or is no text.
int TypedCharCode(char32_t c);
