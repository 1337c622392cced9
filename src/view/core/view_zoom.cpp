/*
 * Works out how large a page is drawn in each zoom mode and keeps the current step. After ZoomFit,
 * ScaledSize must run before the step matches the fitted size, because FitPageSize writes it;
 * ZoomIn and ZoomOut then carry on from that step.
 */
#include "view/core/view_zoom.h"

#include <algorithm>

CSize ScaledSizeForStep(SIZE page, int step)
{
    // Steps up add thirds of the page, steps down divide it: for a width of 600, step 1 gives 800,
    // step -1 gives 400 and step -2 gives 267.
    if (step > 0)
        return CSize(page.cx + MulDiv(page.cx, step, 3), page.cy + MulDiv(page.cy, step, 3));
    if (step < 0)
        return CSize(MulDiv(4, page.cx, 3 * (1 - step)), MulDiv(4, page.cy, 3 * (1 - step)));
    return CSize(page.cx, page.cy);
}

CSize FitPageSize(SIZE page, SIZE client, int* step)
{
    const int usableW = client.cx - client.cx / 40;
    const int usableH = client.cy - client.cy / 40;
    // A window not laid out yet has no area to fit into: the page keeps its size until then.
    if (page.cx <= 0 || page.cy <= 0 || usableW <= 0 || usableH <= 0) {
        *step = 0;
        return CSize(page.cx, page.cy);
    }
    const int a = MulDiv(usableW, 100, page.cx);
    const int b = MulDiv(usableH, 100, page.cy);
    CSize scaled;
    // The smaller ratio limits the size. For a page of 600 by 800 in a client area of 800 by 600,
    // 780 by 585 is usable and the ratios are 130 and 73, so the result is 439 by 585 with step
    // -1.
    if (a > b) {
        scaled.cy = usableH;
        scaled.cx = MulDiv(page.cx, scaled.cy, page.cy);
    } else {
        scaled.cx = usableW;
        scaled.cy = MulDiv(page.cy, scaled.cx, page.cx);
    }
    const int s = MulDiv(scaled.cx - page.cx, 3, page.cx);
    if (s < kMinZoomStep || s > kMaxZoomStep) {
        *step = std::clamp(s, kMinZoomStep, kMaxZoomStep);
        return ScaledSizeForStep(page, *step);
    }
    *step = s;
    return scaled;
}

bool CZoomState::ZoomActual()
{
    if (mode == ZOOM_ACTUAL)
        return false;
    mode = ZOOM_ACTUAL;
    step = 0;
    return true;
}

bool CZoomState::ZoomFit()
{
    if (mode == ZOOM_FIT)
        return false;
    mode = ZOOM_FIT;
    return true;
}

bool CZoomState::ZoomIn()
{
    // Leaving another mode counts as a change even when the step is already at its limit.
    const bool changed = mode != ZOOM_STEP || step < kMaxZoomStep;
    mode = ZOOM_STEP;
    if (step < kMaxZoomStep)
        ++step;
    return changed;
}

bool CZoomState::ZoomOut()
{
    const bool changed = mode != ZOOM_STEP || step > kMinZoomStep;
    mode = ZOOM_STEP;
    if (step > kMinZoomStep)
        --step;
    return changed;
}

CSize CZoomState::ScaledSize(SIZE page, SIZE client)
{
    switch (mode) {
    case ZOOM_FIT:
        return FitPageSize(page, client, &step);
    case ZOOM_STEP:
        return ScaledSizeForStep(page, step);
    default:
        return CSize(page.cx, page.cy);
    }
}

int ZoomPercent(SIZE scaled, SIZE page) { return MulDiv(scaled.cx, 100, page.cx); }
