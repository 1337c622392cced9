// The dialog data exchange of decimal and length edit fields: loading writes the field's text,
// saving reads and checks it and stores the number (a length in its stored unit). Saving
// refuses bad text with the field's message and leaves the value as it was.
#pragma once

#include "platform/core/wintypes.h"

class wxWindow;

bool DDX_Decimal(wxWindow* dialog, int id, double& value, bool save);
bool DDX_Length(wxWindow* dialog, int id, long& value, BOOL hundredthsOfInch, bool save);
