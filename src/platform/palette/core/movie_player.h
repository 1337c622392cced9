// What a palette movie does without its windows: it keeps the movie variables that the program
// writes and reads, tells each item what to show, and turns the user's action on an item into
// the item's variable value and the command text the movie raises. No window code.
#pragma once

#include "platform/palette/core/palette_movie.h"

#include <map>
#include <string>
#include <vector>

class CMoviePlayer {
public:
    // A new movie starts with no variables, as a movie file loaded again does.
    void Load(PaletteMovie movie);
    const PaletteMovie& Movie() const { return m_movie; }

    void SetVariable(const std::string& name, const std::string& value) { m_variables[name] = value; }
    // An unknown variable reads as the empty text.
    std::string GetVariable(const std::string& name) const;

    // The user set item index to value (a toggle "1" or "0", a number, a font name; a tool, a
    // button or a colour well passes nothing and a tool takes its key). The item's variable
    // takes the value and the result is the command text to raise: empty when the item raises
    // none, or while the program is writing the movie's values ("_root.IsFSC" is "0").
    std::string OnUserAction(size_t index, const std::string& value = {});

    // false while a variable of the item's disabled rule holds one of the rule's values; a
    // disabled item raises nothing and keeps its variable.
    bool IsEnabled(size_t index) const;

    // What the item shows from its variable.
    bool IsPressed(size_t index) const;      // tool: the variable equals its key; toggle: not "0"
    int IntValue(size_t index) const;        // slider, spin: held between min and max
    std::string IndicatorText(size_t index) const;

private:
    PaletteMovie m_movie;
    std::map<std::string, std::string> m_variables;
};

// A colour variable's text "0xRRGGBB" as red, green and blue; false when it is not one.
bool ParseMovieColour(const std::string& text, int& red, int& green, int& blue);

// The font list the program writes for the movies ("num=2&F1=Arial&F2=Verdana"): the names in
// their order; an entry that is missing ends the list.
std::vector<std::string> ParseMovieFontList(const std::string& text);
