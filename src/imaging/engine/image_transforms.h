// Whole-image rotation and rescaling for the painting effects, on the engine's samplers.
// No progress and no cancel: they are steps inside longer effects.
#pragma once

#include "imaging/engine/pixel_grid.h"

// The vector's angle in [0, 2 pi); 0 for the zero vector.
float VectorAngle(float x, float y);

// Turns the source about its centre so that the direction vector points up, in whole degrees;
// a direction shorter than 0.001 is taken as (1, 0). Corners that come from outside the source
// take the sampler background colour. False when the destination cannot be allocated.
bool RotateImage(const CRgbaImage& source, CRgbaImage& destination, float dirX, float dirY);
// The two steps of RotateImage: the whole degrees it turns by for a direction (-90 to 269),
// and the turn itself, for callers that keep one turned image per angle.
int RotationDegrees(float dirX, float dirY);
bool RotateImageByDegrees(const CRgbaImage& source, CRgbaImage& destination, int degrees);

// Bilinear rescale of the source to newWidth x newHeight.
bool ScaleImage(CRgbaImage& destination, const CRgbaImage& source, int newWidth, int newHeight);
