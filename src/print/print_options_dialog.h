// The options of a test print (template 30725): fast quality, colour or black and white, and
// the ink in thirds. True when confirmed, the options then stored in the set.
#pragma once

class COpenDocSet;
class wxWindow;

bool RunPrintOptionsDialog(wxWindow* parent, COpenDocSet& set);
