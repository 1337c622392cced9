// Zoom of the editing view: the three modes, the nineteen steps and the page size they give
// in logical units (hundredths of an inch on the device). Pure arithmetic, no window.
#pragma once

#include "platform/core/geometry.h"

enum ZoomMode : int { ZOOM_ACTUAL = 1, ZOOM_FIT = 2, ZOOM_STEP = 3 };

constexpr int kMinZoomStep = -9;
constexpr int kMaxZoomStep = 9;

// Step s > 0: page + s/3 of it per axis (up to 4 times); s < 0: 4 / (3 (1 - s)) of it (2/3 at
// -1, down to 4/30 at -9); 0: the page.
CSize ScaledSizeForStep(SIZE page, int step);

// The page fitted into a usable area (the client size less 1/40 of itself); step receives the
// step that size is nearest to, clamped to -9..9 (the size then follows the clamped step).
CSize FitPageSize(SIZE page, SIZE client, int* step);

// The zoom mode and step with the four zoom commands. Each returns whether anything changed
// (the view then lays out and repaints again).
struct CZoomState {
    ZoomMode mode = ZOOM_FIT;
    int step = 0;

    bool ZoomActual();
    bool ZoomFit();
    // Mode becomes ZOOM_STEP; the step moves while inside the limits.
    bool ZoomIn();
    bool ZoomOut();

    // The scaled page size for the mode; ZOOM_FIT also sets the step.
    CSize ScaledSize(SIZE page, SIZE client);
};

// MulDiv(scaled width, 100, page width): the percentage in the frame's title.
int ZoomPercent(SIZE scaled, SIZE page);
