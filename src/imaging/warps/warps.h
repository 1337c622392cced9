// The geometric picture warps: twirl, glass sphere, cylinders, jitter, waves, magnifying
// bubble, centre zoom and implode. Each takes the working image and returns a new image (tag
// 3), never writing into its source; with a processing rectangle only that part is warped
// (the bubble and implode always take the whole picture). Progress per row and cancel
// through the engine's hooks; a cancelled warp returns the empty image.
#pragma once

#include "imaging/engine/pixel_grid.h"

// Background choices of the warps that take one (see SetSamplerBackgroundChoice).
constexpr int WARP_BACKGROUND_WHITE = 0;
constexpr int WARP_BACKGROUND_BLACK = 1;
constexpr int WARP_BACKGROUND_CLEAR_GREY = 2;

// angle in radians at the centre, falling to 0 at the radius.
CRgbaImage TwirlImage(const CRgbaImage& source, float angle, int radius, int cx, int cy, int background);
// rx or ry of exactly -1: half the width or height. Outside the ellipse: transparent grey.
CRgbaImage SphereImage(const CRgbaImage& source, float index, float rx, float ry);
// variant 1 to 4; fraction of the height that the cylinder bulges by.
CRgbaImage CylinderImage(const CRgbaImage& source, int variant, float fraction, int background);
// Random displacement of every pixel within the spans (below 2 taken as 2), folded at the
// picture's edges. Draws two numbers of the engine's generator per pixel.
CRgbaImage JitterImage(const CRgbaImage& source, int spanX, int spanY);
CRgbaImage WaveImage(const CRgbaImage& source, int shiftX, float wavesY, int shiftY, float wavesX, int background);
// A lens of radii rx, ry over the centre (cx, cy).
CRgbaImage BubbleImage(const CRgbaImage& source, float index, int rx, int ry, int cx, int cy);
CRgbaImage CentreZoomImage(const CRgbaImage& source, int radius, int cx, int cy);
// Always about the picture's centre; cx and cy are not used.
CRgbaImage ImplodeImage(const CRgbaImage& source, int radius, int cx, int cy);
