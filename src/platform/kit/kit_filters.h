// The imaging kit's image-processing filters. Each changes the bitmap in place, only inside
// its region when one is given (rows counted from the bottom, as the kit counts them), and
// returns KIT_SUCCESS or a negative error. Bitmaps under 24 bits per pixel are brought to 24
// first. Every filter is deterministic, so a picture's recorded operations replay to the
// same pixels.
#pragma once

#include "platform/core/geometry.h"
#include "platform/kit/kit_bitmap.h"

#include <cstdint>

// Left, top (bottom row), right, bottom, exclusive; null for the whole bitmap.
using KitRegion = RECT;

// Square blocks of one colour, size pixels wide.
int KitMosaic(KITBITMAP& kit, const KitRegion* region, int size);
// Noise of amount per mille, from a fixed seed.
int KitAddNoise(KITBITMAP& kit, const KitRegion* region, int amount);
// Box average over size by size pixels.
int KitAverage(KITBITMAP& kit, const KitRegion* region, int size);
// Sharpening of strength per mille (unsharp mask of the 3 by 3 average).
int KitSharpen(KITBITMAP& kit, const KitRegion* region, int strength);
int KitPosterize(KITBITMAP& kit, const KitRegion* region, int levels);
int KitSolarize(KITBITMAP& kit, const KitRegion* region, int threshold);
// Levels spread over the whole range, channel by channel.
int KitNormalize(KITBITMAP& kit, const KitRegion* region);
// Edges (gradient magnitude) scaled by strength per mille.
int KitEdges(KITBITMAP& kit, const KitRegion* region, int strength);
// A 3 by 3 kernel chosen by number (8, 16, 19, 22, 24, 26, 29 and any other).
int KitSpatialFilter(KITBITMAP& kit, const KitRegion* region, int kernel);
// Oil paint: the commonest level of a window of radius pixels.
int KitOilPaint(KITBITMAP& kit, const KitRegion* region, int radius);
int KitMedian(KITBITMAP& kit, const KitRegion* region, int radius);
// -1000 to 1000.
int KitBrightness(KITBITMAP& kit, const KitRegion* region, int amount);
int KitContrast(KITBITMAP& kit, const KitRegion* region, int amount);
int KitSaturation(KITBITMAP& kit, const KitRegion* region, int amount);
int KitGamma(KITBITMAP& kit, const KitRegion* region, int amount);
int KitSharpenOrBlur(KITBITMAP& kit, const KitRegion* region, int amount);
// Each pixel moved up to distance pixels, from a fixed seed.
int KitSpread(KITBITMAP& kit, const KitRegion* region, int distance);
// Pixels within threshold of their 3 by 3 average take the average.
int KitSmoothNoise(KITBITMAP& kit, const KitRegion* region, int threshold);
int KitInvert(KITBITMAP& kit, const KitRegion* region);
// Hue turned by degrees.
int KitHue(KITBITMAP& kit, const KitRegion* region, int degrees);
int KitEqualize(KITBITMAP& kit, const KitRegion* region);
// One channel as grey: 1 red, 2 green, 4 blue, 8 the darkest, 16 the brightest.
int KitChannelGrey(KITBITMAP& kit, const KitRegion* region, int channel);
int KitEmboss(KITBITMAP& kit, const KitRegion* region, int depth);
// Each channel 0 below threshold, 255 from it on.
int KitChannelThreshold(KITBITMAP& kit, const KitRegion* region, int threshold);
// Charcoal drawing: inverted edges in grey, strength per mille.
int KitCharcoal(KITBITMAP& kit, const KitRegion* region, int strength);
// Motion blur over 9 pixels: 1 vertical, 2 horizontal, 4 diagonal.
int KitMotionBlur(KITBITMAP& kit, const KitRegion* region, int direction);
// Levels low to high stretched over 0 to 255.
int KitStretchLevels(KITBITMAP& kit, const KitRegion* region, int low, int high);
// Tinted by the colour at percent.
int KitTint(KITBITMAP& kit, const KitRegion* region, COLORREF colour, int percent);
// out = rows x (R, G, B).
int KitChannelMix(KITBITMAP& kit, const KitRegion* region, const double red[3], const double green[3],
                  const double blue[3]);
// Grey of weights (per mille of R, G, B) plus an offset per channel (per mille of 255).
int KitWeightedGrey(KITBITMAP& kit, const KitRegion* region, const int weights[6]);
// Pixels whose level has its flag set take the table's level (their channels move by the
// same amount).
int KitRemapLevels(KITBITMAP& kit, const KitRegion* region, const BYTE flags[256], const BYTE table[256]);
// Halftone of the levels: a colour bitmap reduced to its brightness steps.
int KitHalftone(KITBITMAP& kit, const KitRegion* region);

// Top-bottom and left-right within the region (the whole bitmap, at its own depth, without).
int KitFlipRegion(KITBITMAP& kit, const KitRegion* region);
int KitMirrorRegion(KITBITMAP& kit, const KitRegion* region);

// The kit's level of a Windows colour value.
int KitColorToLevel(COLORREF colour);
// The source put onto the destination, centred; scale: fitted into it first. Alpha of a
// 32-bit source blends.
int KitCombine(KITBITMAP& dst, KITBITMAP& src, int scale);
