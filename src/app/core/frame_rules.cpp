/*
 * Four independent calculations that take their whole input as parameters and return the result by
 * value, leaving it to the caller to apply.
 */
#include "app/core/frame_rules.h"

#include <algorithm>

std::string SplitFrameTitle(const std::string& title, int windowNumber, int zoomPercent)
{
    std::string text = title;
    if (windowNumber > 0)
        text.append(":").append(std::to_string(windowNumber));
    return text.append(" - ").append(std::to_string(zoomPercent)).append(" %");
}

// For a pane 200 wide and 20 high at 0,0, text 50, blank 3 and 50 percent: left is 62, 138 remain,
// right becomes 131, and the inset of 2 gives 2 to 18.
CRect ProgressBarRect(CRect pane, bool hasText, int textWidth, int blankWidth, int sizePercent)
{
    CRect r = pane;
    if (hasText)
        r.left += textWidth + 2 * (2 * blankWidth);
    r.right -= (100 - sizePercent) * (r.right - r.left) / 100;
    // Text wider than the pane would leave right before left; the bar then becomes empty instead
    // of inverted.
    r.right = std::max(r.right, r.left);
    const int inset = (r.bottom - r.top) / 10;
    r.top += inset;
    r.bottom -= inset;
    return r;
}

ProgressStep ProgressStepFor(int percent)
{
    if (percent >= 100)
        return {true, 100};
    return {false, std::max(percent, 0)};
}

// The set flags separate "close it" from "leave it alone": a false stripOpen means something only
// when setStrip is true.
ViewModeChange ViewModeFor(int context, bool activate, bool album)
{
    ViewModeChange c;
    switch (context) {
    case 2507: c.topBarMode = 12; break;
    case 2508: c.topBarMode = 11; break;
    case 2509:
        if (activate) {
            c.setStrip = c.stripOpen = true;
            c.setDocToolbar = c.docToolbarEnabled = true;
        }
        break;
    case 2510:
    case 2513:
        c.setStrip = c.setDocToolbar = true;
        if (activate) {
            c.topBarMode = context == 2510 ? 14 : 15;
            c.hidePalettes = true;
            c.stripOpen = false;
            c.docToolbarEnabled = false;
        } else {
            // On leaving, the strip returns to the album setting rather than simply opening.
            c.topBarMode = 16;
            c.stripOpen = album;
            c.docToolbarEnabled = true;
        }
        break;
    case 2512: c.topBarMode = activate ? 1 : 0; break;
    default: break; // 2506, 2511 and any other: 10
    }
    return c;
}
