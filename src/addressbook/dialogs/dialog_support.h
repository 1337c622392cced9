// What the address book's windows share: texts between the model's Windows-1252 and wx,
// resource strings and layouts, typed access to a layout's controls, and the popup menus.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <wx/string.h>
#include <wx/window.h>

class wxDialog;
class wxPanel;

wxString Wx1252(const std::string& text);
std::string From1252(const wxString& text);
wxString ResText(UINT id);

// The layout of that id from the resource library; false when it is missing.
bool LoadDialogLayout(wxDialog& dialog, wxWindow* parent, unsigned id);
bool LoadPanelLayout(wxPanel& panel, wxWindow* parent, unsigned id);

// The control of that id inside the window, of that class, or null.
template <typename T>
T* Control(wxWindow* parent, int id)
{
    return parent ? dynamic_cast<T*>(parent->FindWindow(id)) : nullptr;
}

// Shows the popup menu of the resource library's menu id at the mouse; its commands go to the
// window.
void PopupResourceMenu(wxWindow* window, unsigned menuId);

// The window id that a program command (32768 and up) carries in the windows.
int CommandWindowId(int command);
