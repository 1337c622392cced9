// The texts of the text database: a stored text carries up to four wordings at once, each
// place where they differ being a group '#', wording 0, '#', ..., wording 3, '#'; and a placed
// text keeps only its address "number.letter". Buffers grow as the texts need.
#pragma once

#include <string>

// Wording k (0 to 3) of a variant text; any other k keeps only the common runs. A text whose
// group lacks one of its five '#' is given whole.
void SelectTextVariant(int k, const std::string& text, std::string& out);

// The variant text of count wordings (null or empty: that wording is absent); selecting
// wording k of it gives wording k back.
std::string BuildVariantText(const std::string* const* texts, int count);

// "%d.%c": number 1 or more, then '.' and 'a' to 'd' (variant 0 to 3), or the number alone
// (variant -1). False for anything else.
bool ParseTextItemAddress(const std::string& text, int& number, int& variant);
// The address of a text and its variant (variant -1: the number alone).
std::string FormatTextItemAddress(int number, int variant);

// The length of the longest prefix shared by the present texts (from their offsets).
size_t CommonPrefixLength(const std::string* const* texts, const size_t* offsets, int count);
