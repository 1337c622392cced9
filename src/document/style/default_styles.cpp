/*
 * Holds each default style value as a constant and as a global that other code can read and
 * change. The globals start from the constants, and ResetDefaultStyles assigns the same constants
 * again, so start-up and reset agree. A new default needs three entries: the constant, the global
 * and the line in the reset.
 */
#include "document/style/default_styles.h"

namespace {

// The values a fresh installation starts with.
constexpr BOOL kbDefFrame = 1;
constexpr int knDefFrameWidth = 1;
constexpr COLORREF kcrDefFrame = RGB(9, 181, 255);
constexpr COLORREF kcrDefGradient1 = RGB(255, 189, 117);
constexpr COLORREF kcrDefGradient2 = RGB(255, 255, 66);
constexpr BOOL kbDefShadow = 0;
constexpr int knDefShadowDistance = 0;
constexpr COLORREF kcrDefShadow = RGB(192, 192, 192);
// Counted counter-clockwise from +x, so -45 points to the lower right; it matters only once the
// distance is above 0.
constexpr int knDefShadowDirection = -45;
constexpr int knDefTransparency = 255;
constexpr BOOL kbDefShapeFill = 1;
constexpr BOOL kbDefShapeGradient = 0;
constexpr BOOL kbDefTextFill = 1;
constexpr BOOL kbDefTextGradient = 0;

} // namespace

// Initialised from compile-time constants, so these are set before constructors of static objects
// in other source files run.
BOOL g_bDefFrame = kbDefFrame;
int g_nDefFrameWidth = knDefFrameWidth;
COLORREF g_crDefFrame = kcrDefFrame;
COLORREF g_crDefGradient1 = kcrDefGradient1;
COLORREF g_crDefGradient2 = kcrDefGradient2;
BOOL g_bDefShadow = kbDefShadow;
int g_nDefShadowDistance = knDefShadowDistance;
COLORREF g_crDefShadow = kcrDefShadow;
int g_nDefShadowDirection = knDefShadowDirection;
int g_nDefTransparency = knDefTransparency;
BOOL g_bDefShapeFill = kbDefShapeFill;
BOOL g_bDefShapeGradient = kbDefShapeGradient;
BOOL g_bDefTextFill = kbDefTextFill;
BOOL g_bDefTextGradient = kbDefTextGradient;

void ResetDefaultStyles()
{
    g_bDefFrame = kbDefFrame;
    g_nDefFrameWidth = knDefFrameWidth;
    g_crDefFrame = kcrDefFrame;
    g_crDefGradient1 = kcrDefGradient1;
    g_crDefGradient2 = kcrDefGradient2;
    g_bDefShadow = kbDefShadow;
    g_nDefShadowDistance = knDefShadowDistance;
    g_crDefShadow = kcrDefShadow;
    g_nDefShadowDirection = knDefShadowDirection;
    g_nDefTransparency = knDefTransparency;
    g_bDefShapeFill = kbDefShapeFill;
    g_bDefShapeGradient = kbDefShapeGradient;
    g_bDefTextFill = kbDefTextFill;
    g_bDefTextGradient = kbDefTextGradient;
}
