// The colour, tone and neighbourhood filters of the pixel engine. Brightness is always the
// engine's Luminance. Each follows the engine's progress and cancel protocol unless it says
// otherwise; "in place" means the result shares the input's pixels, which change too.
#pragma once

#include "imaging/engine/pixel_grid.h"
#include "platform/core/wintypes.h"

// Fades toward each pixel's own grey, in place on the whole image: the left edge keeps its
// colours and the right edge is almost grey; the top row grey and the bottom row coloured;
// grey growing with the distance from the centre. Progress per column (horizontal) or per row.
// Cancelled: the image is freed (empty) and FALSE returned.
BOOL FadeToGreyHorizontal(CRgbaImage& image);
BOOL FadeToGreyVertical(CRgbaImage& image);
BOOL FadeToGreyRadial(CRgbaImage& image);

// Each pixel of the area (held inside the image) becomes opaque grey at its luminance, or, in
// two levels, black below the threshold and white from it; in place, without progress.
void GreyPixels(CRgbaImage& image, const RECT& area);
void TwoLevelPixels(CRgbaImage& image, const RECT& area, int threshold);

// Pixels of the processing rectangle brighter than the threshold become opaque white; in place.
CRgbaImage WhitenAboveThreshold(CRgbaImage& image, int threshold);

// The whole image, lit by a spot of radius R around (cx, cy) (brighter inside where the
// strength passes 1, black from the radius on), or whitened beyond the radius (halo). New images.
CRgbaImage SpotlightImage(const CRgbaImage& image, float strength, int radius, int cx, int cy);
CRgbaImage HaloImage(const CRgbaImage& image, float strength, int radius, int cx, int cy);

// Rows of the processing rectangle with y mod (thickness + gap) < thickness, counted from the
// top of the picture, blended with the colour by the opacity, or with the colour added; in
// place. Thickness and gap below 1 are taken as 1.
CRgbaImage StripeImage(CRgbaImage& image, int thickness, int gap, int r, int g, int b, float opacity);
CRgbaImage AddStripes(CRgbaImage& image, int thickness, int gap, int r, int g, int b);

// Each pixel of the processing rectangle takes the colour of the darkest (brightest) pixel of
// its (2r + 1)^2 window inside the picture, the first met in reading order on ties, and keeps
// its own alpha; the rest is copied. New images; progress per interior row.
CRgbaImage DarkestNeighbour(const CRgbaImage& image, int radius);
CRgbaImage BrightestNeighbour(const CRgbaImage& image, int radius);

// Relief under a soft elliptical spot of w x h centred on (cx, cy), shifted at each pixel by
// the local brightness slope; strength in percent above 1. New image. Cone sides below 2 are
// taken as 2.
CRgbaImage ReliefLightImage(const CRgbaImage& image, int coneWidth, int coneHeight, int cx, int cy, int strength);
