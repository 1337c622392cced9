// The system colour dialog as the drawing objects' palette commands need it: opened on the
// current colour, confirmed or cancelled. The application installs the window; until then
// (and in tests that install nothing) every dialog counts as cancelled.
#pragma once

#include "platform/core/wintypes.h"

class IColourDialog {
public:
    virtual ~IColourDialog() = default;
    // Shows the dialog starting on *colour; true with the chosen colour in *colour when the
    // user confirms, false (colour untouched) when cancelled.
    virtual bool Choose(COLORREF* colour) = 0;
};

// Installs dialog (not owned; nullptr: cancelled dialogs) and returns the previous one.
IColourDialog* SetColourDialog(IColourDialog* dialog);
// Runs the installed dialog; *colour changes only when the user confirms.
bool ChooseColour(COLORREF* colour);
