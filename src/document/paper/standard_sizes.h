// The standard paper sizes the printer knows by code, in the fixed order in which they are
// matched and listed. Sizes in tenths of a millimetre, stored as the printer codes state them.
#pragma once

#include "platform/core/wintypes.h"

struct StandardPaperSize {
    UINT nameId;     // string id of the size's name
    int dmPaperSize; // the printer's paper code
    int width;
    int height;
};

constexpr int kStandardPaperSizeCount = 16;

extern const StandardPaperSize g_standardPaperSizes[kStandardPaperSizeCount];

// Row of the first size within 1 of (width, height) on both axes; a turned size does not
// match. kStandardPaperSizeCount when none.
int FindStandardPaperSize(int width, int height);
