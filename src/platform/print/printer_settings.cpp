/*
 * Holds the program-wide printer settings, built on first use.
 */
#include "platform/print/printer_settings.h"

CPrinterSettings& ThePrinterSettings()
{
    static CPrinterSettings settings;
    return settings;
}
