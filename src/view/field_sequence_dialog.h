// The merge-field composer of the merge-field text tool: fields and composites put in order,
// for the sender or the recipient, expanded into the codes of a new text.
#pragma once

#include "platform/core/wintypes.h"

#include <vector>

class wxWindow;

// True with the codes in order; false when cancelled.
bool RunFieldSequenceDialog(wxWindow* parent, std::vector<WORD>& codes);
