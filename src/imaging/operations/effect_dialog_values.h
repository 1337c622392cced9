// The rules of the effect dialogs' values that are more than a slider position: weights and
// matrix rows that add up to 100, ordered pairs of sliders, whole numbers typed in edits, the
// grey colours a replacement refuses and the words of the mix of two picture files. Model
// code: the dialogs in windows call these.
#pragma once

#include "imaging/effects/image_op_params.h"

#include <string>

// The rest of a row after its first weight, split in two: (100 - first) / 2 and what remains.
void SplitRowRest(int first, int& second, int& third);

// Words 1 and 2, and 3 and 4, kept in order after word moved: the other word of its pair
// follows it. True when a word was changed.
bool KeepPairsOrdered(ImageOpParams& values, int moved);

struct TypedNumber {
    int value;
    bool accepted; // false: the text was no number in range and value is the nearest bound
};
// A whole number typed in an edit, held to lo..hi: a text that is no number counts as 0, so it
// becomes lo; a number past hi becomes hi.
TypedNumber ParseTypedNumber(const std::string& text, int lo, int hi);

bool IsGrey(int r, int g, int b);

// The words and text of the mix of two picture files: both paths end to end, the positions
// saying where each lies.
ImageOpParams MixTwoFilesWords(const std::string& first, const std::string& second, std::string& text);
