// The printer setup (template 30736): the queue to print on and the orientation. True when
// confirmed, the printer settings then changed.
#pragma once

class wxWindow;

bool RunPageSetupDialog(wxWindow* parent);
