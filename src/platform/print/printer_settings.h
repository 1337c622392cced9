// The application's printer settings, in place of the device mode of the default printer: the
// queue (empty: the CUPS default), the paper the sheet is printed on, the orientation, and the
// quality and colour that a test print lowers for one job only. No window code.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

struct CPrinterSettings {
    std::string queue;            // empty: the default queue of the CUPS server
    int paperWidth = 2100;        // tenths of a millimetre, portrait
    int paperHeight = 2970;
    BOOL landscape = FALSE;
    BOOL draftQuality = FALSE;    // the printer's fastest quality
    BOOL blackAndWhite = FALSE;
};

// The one settings object of the program.
CPrinterSettings& ThePrinterSettings();
