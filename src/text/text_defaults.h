// The program-wide values that new texts and their runs start from, and the two display
// switches that the text reads (language of database texts, merge-field values or names).
// They live here, the lowest library that reads them; the settings code assigns them.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

extern std::string g_strDefTextFont; // "Arial" from program start
extern int g_nDefTextSize;           // points
extern int g_nDefLineSpacing;        // percent
extern BOOL g_bDefTextBold;
extern BOOL g_bDefTextUnderline;
extern BOOL g_bDefTextItalic;
extern int g_nDefTextAlign;          // 0 left, 1 centred, 2 right, 3 justified
extern COLORREF g_crDefTextColor;

// Language of the texts taken from the content databases: 1 the English columns.
extern BOOL g_bDisplayUS;
// Merge fields show the contact's values (1) or their names in braces (0).
extern BOOL g_bShowFieldValues;
