// The resource library seen by the windows: its layouts handed to wx's XRC, its pictures,
// icons and cursors, and the bitmap wrapper's access to its raw entries.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>

class wxMenuBar;

// Registers every layout of the library with XRC; false when one is malformed.
bool LoadLibraryLayouts();
// The menu bar of a menu id (1, 3, 4, 5), or null.
wxMenuBar* LoadMenuBarResource(unsigned id);
wxBitmap LoadBitmapResource(unsigned id);
wxIcon LoadIconResource(unsigned id);
wxCursor LoadCursorResource(unsigned id);
// Lets the model's bitmap wrapper read the library's entries.
void InstallBitmapResources();
