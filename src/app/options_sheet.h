// The options sheet of the application: grid, editing, skins with their preview and, with a
// drawing active, that drawing's margins. Confirmed, it applies the options in their order.
#pragma once

class wxWindow;
class CDrawView;

// Runs the sheet over parent for the active drawing view (may be null); true when confirmed.
bool RunOptionsSheet(wxWindow* parent, CDrawView* activeView);
