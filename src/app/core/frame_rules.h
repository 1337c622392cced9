// What the frames show, decided without a window: the drawing frame's title, the place of the
// status-bar progress bar and the palettes' reaction to the kind of view made active.
#pragma once

#include "platform/core/geometry.h"

#include <string>

// "<title>[:n] - <zoom> %": ":n" only for a window number above 0.
std::string SplitFrameTitle(const std::string& title, int windowNumber, int zoomPercent);

// The bar's rectangle in its pane: after the text (its width plus four blank widths) when there
// is one, sizePercent of what is left, inset by a tenth of the height at top and bottom.
CRect ProgressBarRect(CRect pane, bool hasText, int textWidth, int blankWidth, int sizePercent);

// The progress callback's position: negative counts as 0; 100 or more ends the display.
struct ProgressStep {
    bool finished;
    int position;
};
ProgressStep ProgressStepFor(int percent);

// The top bar's movie mode and the palettes' changes for a view-mode message.
struct ViewModeChange {
    int topBarMode = 10;
    bool hidePalettes = false;   // tool and property palettes hidden, frame laid out
    bool setStrip = false;       // the strip is opened or closed ...
    bool stripOpen = false;      // ... to this
    bool setDocToolbar = false;  // the document toolbar is enabled or disabled ...
    bool docToolbarEnabled = false;
};
// album is g_bAlbum, for the deactivating rows that put the strip back.
ViewModeChange ViewModeFor(int context, bool activate, bool album);
