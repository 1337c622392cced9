/*
 * Sets the program-start values: Arial 12, left-aligned, black, 100 percent spacing, switches off.
 */
#include "text/text_defaults.h"

std::string g_strDefTextFont = "Arial";
int g_nDefTextSize = 12;
int g_nDefLineSpacing = 100;
BOOL g_bDefTextBold = FALSE;
BOOL g_bDefTextUnderline = FALSE;
BOOL g_bDefTextItalic = FALSE;
int g_nDefTextAlign = 0;
COLORREF g_crDefTextColor = 0;

BOOL g_bDisplayUS = FALSE;
BOOL g_bShowFieldValues = FALSE;
