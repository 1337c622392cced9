// The program-wide default styles that every new drawing object's style starts from. The
// settings layer loads and saves them with the text defaults (text/text_defaults.h) as the
// "FlashVariables" section; the property palette changes them while nothing is selected.
#pragma once

#include "platform/core/wintypes.h"

extern BOOL g_bDefFrame;             // "Cadre": kept for the palette; a new style does not read it
extern int g_nDefFrameWidth;         // "CadreEpaisseur"
extern COLORREF g_crDefFrame;        // "CadreColor"
extern COLORREF g_crDefGradient1;    // "GradientColor1"
extern COLORREF g_crDefGradient2;    // "GradientColor2"
extern BOOL g_bDefShadow;            // "Ombre": kept for the palette; a new style does not read it
extern int g_nDefShadowDistance;     // "OmbreDistance"
extern COLORREF g_crDefShadow;       // "OmbreColor"
extern int g_nDefShadowDirection;    // "OmbreDirection", degrees
extern int g_nDefTransparency;       // "Transparence", 0 to 255
extern BOOL g_bDefShapeFill;         // "FormeFond"
extern BOOL g_bDefShapeGradient;     // "FormeGradient"
extern BOOL g_bDefTextFill;          // "TexteFond"
extern BOOL g_bDefTextGradient;      // "TexteGradient"

// Puts these values back to the program's initial defaults (start-up state; tests).
void ResetDefaultStyles();
