// Where an effect dialog draws its reduced picture inside a preview control, and what a click
// or a pointer there means: the fit of the picture, the centre point in percent, the marker
// and the picture pixel under the pointer. Model code, in pixels of the control.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <array>

struct PreviewFit {
    float scale = 0.0f;
    SIZE size{};   // the drawn picture
    POINT offset{}; // its top-left corner inside the control
    // False when either size is empty: there is nothing to draw and no dialog to open.
    bool valid = false;
};

// The reduction of the effect dialogs: the smaller of the two ratios, sizes truncated, the
// picture centred (integer halves).
PreviewFit FitPreview(SIZE control, SIZE picture);
// The fit of the two-picture dialog: sizes rounded; a picture of the control's size keeps it.
PreviewFit FitPictureToControl(SIZE control, SIZE picture);
// A rectangle or a size scaled by the preview's scale, each value truncated.
RECT ScaleRect(const RECT& r, float scale);
SIZE ScaleSize(SIZE s, float scale);

// The point clicked, in percent of the drawn picture; false when the click lies on or outside
// the picture's border or a percentage falls outside 1 to 99.
bool ClickPercent(POINT click, const PreviewFit& fit, POINT& percent);
// The marker's place in the control for a centre in percent of the drawn picture.
POINT MarkerPoint(const PreviewFit& fit, POINT percent);

struct MarkerLine {
    POINT from;
    POINT to; // not drawn, as line drawing leaves the end point out
};
// The cross of the marker: 19 pixels either side of the point.
std::array<MarkerLine, 2> MarkerCross(POINT at);
constexpr int kMarkerArm = 19;

// The pixel of a picture of that size at a point in percent (counted from the top-left),
// always inside the picture.
POINT PixelAtPercent(POINT percent, SIZE picture);
