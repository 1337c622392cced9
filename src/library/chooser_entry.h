// What the text and quotation choosers decide without their windows: the wordings a stored
// text offers, which wording radio is checked after a selection, the wording shown, and a text
// cut down to the height of its list item.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <functional>
#include <string>

// An entry of the text chooser's lists: the row's number, the text as stored and whether each
// of the four alternatives of its first group is present (a text without a group has only the
// first).
struct ChooserEntry {
    LONG number = 0;
    std::string text;
    std::array<BYTE, 4> flags{1, 0, 0, 0};
};
ChooserEntry MakeChooserEntry(LONG number, const std::string& text);

// The radios of a wording group after a selection: radio i is enabled for flag i; a checked
// radio that becomes disabled is unchecked; with none checked then, the first enabled one is,
// and with none enabled the wording is 0. Returns the wording and fills enabled.
int ChooseWording(const std::array<BYTE, 4>& flags, int wording, std::array<bool, 4>& enabled);

// The entry's text in that wording when it has it, else in its first wording, else as stored.
std::string ShownWording(const ChooserEntry& entry, int wording);

// While fits(text) is false the text is cut at its last carriage return; it stops when none is
// left, so a text of one long line is given back whole (the item clips it when drawn).
std::string CutAtLineEndsToFit(std::string text, const std::function<bool(const std::string&)>& fits);
