// The palette protocol's texts without windows: the fields of a command text a movie raises,
// what the bar makes of it, and the colour texts exchanged with the movies.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// The value of "|key=" in text up to the next "|"; empty when the field is missing or not
// closed by a "|".
std::string GetFSCommandField(const std::string& text, const std::string& key);

struct FlashCommand {
    enum Kind {
        None,             // nothing to do
        Command,          // a command id through the command routing
        VariableProperty, // a property change whose value is the movie variable named by text
        ValueProperty,    // a property change whose value is text itself
    };
    Kind kind = None;
    int id = 0;
    std::string text;
};

// What the bar does with a command text of its first movie (firstMovie) or its second; the
// second movie has no "mask" type.
FlashCommand DecodeFlashCommand(const std::string& text, bool firstMovie);

// "0xRRGGBB" as a colour; fields that do not parse stay 0.
COLORREF ParseFlashColor(const std::string& text);
std::string FormatFlashColor(COLORREF colour);
