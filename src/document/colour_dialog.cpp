/*
 * Keeps the installed colour dialog in one global pointer and runs it for the drawing code.
 */
#include "document/colour_dialog.h"

namespace {
IColourDialog* g_dialog = nullptr;
}

IColourDialog* SetColourDialog(IColourDialog* dialog)
{
    IColourDialog* previous = g_dialog;
    g_dialog = dialog;
    return previous;
}

bool ChooseColour(COLORREF* colour)
{
    // The dialog writes to a copy, so a cancelled choice cannot alter the caller's colour.
    COLORREF chosen = *colour;
    if (!g_dialog || !g_dialog->Choose(&chosen))
        return false;
    *colour = chosen;
    return true;
}
