// The single merge-field dialog: one field of the sender or of the recipient. The text
// commands type its code into the text being edited.
#pragma once

#include "platform/core/wintypes.h"

class wxWindow;

// True with the chosen field's code; false when cancelled.
bool RunFieldCodeDialog(wxWindow* parent, WORD& code);
