// The system's colour chooser over a dialog, starting from a colour.
#pragma once

#include "platform/core/wintypes.h"

class wxWindow;

// True with the chosen colour; false (colour unchanged) when cancelled.
bool ChooseColourIn(wxWindow* parent, COLORREF& colour);
