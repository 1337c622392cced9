// The content library's windows in the application: the hooks its galleries and template
// database need (documents opened in the background, the headless template renderer, the CD
// icons), the choosers and browser the creation tools open, the template browser's form and
// the library's authoring commands of the drawing windows.
#pragma once

#include "view/core/tool_dialogs.h"

class wxMenuBar;
class wxWindow;

void InstallLibraryWindows();

bool RunPictureBrowser(bool clipart, IToolDialogs::LibraryItem& item);
bool RunTextChooser(IToolDialogs::TextChoice& choice);
bool RunQuoteChooser(int& number, int& language);

// The template browser's form filling the frame of the template browser's view.
void CreateTemplateBrowserForm(wxWindow* frame);

// The library menu of the drawing windows, and its commands bound on the window.
void AddLibraryMenu(wxMenuBar* bar);
void BindLibraryCommands(wxWindow* window);
