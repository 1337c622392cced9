// One palette movie as its file describes it: a list of items (buttons, toggles, colour wells,
// sliders, spin fields, font lists, indicators), each bound to a movie variable and to the
// command text it raises. The file format is the skins' own; no window code.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

enum class PaletteItemKind {
    Group,     // starts a titled group of the items that follow
    Label,     // a fixed text
    Tool,      // a picture button shown pressed while its variable equals its key
    Button,    // a plain button
    Toggle,    // a check box: "1" or "0"
    Colour,    // a colour well showing its variable (0xRRGGBB)
    Slider,    // an integer between min and max
    Spin,      // an integer field between min and max
    Fonts,     // the list of the installed fonts
    Indicator, // a text chosen by the variable's value
};

struct PaletteItem {
    PaletteItemKind kind = PaletteItemKind::Label;
    std::string variable; // "_root.CadreColor"; empty when the item shows no variable
    std::string key;      // tools: the variable's value that shows them pressed
    std::string command;  // the command text raised when the user acts on the item
    std::string offCommand; // toggles: the text raised when switched off, when not the same
    std::string label;    // UTF-8 text shown on or beside the item
    std::string tip;      // UTF-8 tool tip
    std::string icon;     // picture file name in the skin folder, without ".png"
    int columns = 0; // groups: tools and buttons side by side in so many columns; 0: the movie's
    int min = 0;
    int max = 100;
    // Indicator: the text of each value, and the text of any other value.
    std::map<std::string, std::string> texts;
    std::string otherText;
    // Greyed out while one of these variables holds one of its values ("disabled.VAR=a,b"):
    // a page button of a page that the paper shown does not have.
    std::map<std::string, std::set<std::string>> disabledWhen;
    int line = 0; // the item's line in its file, for messages
};

struct PaletteMovie {
    // "column": items stacked top to bottom (side palettes); "row": left to right (top bar).
    bool horizontal = false;
    // Tools and buttons side by side in a grid of this many columns.
    int columns = 1;
    std::vector<PaletteItem> items;
};

// Reads a movie's text. false with the line and its fault in error when the text is not a
// movie; nothing of a faulty movie is kept.
bool ParsePaletteMovie(const std::string& text, PaletteMovie& movie, std::string& error);
// Reads a movie file; false when it cannot be read or is not a movie.
bool LoadPaletteMovie(const std::string& path, PaletteMovie& movie, std::string& error);
