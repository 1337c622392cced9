// The printing commands of the drawing views and the printing windows' link to the
// application (open-document set, main frame, message pump).
#pragma once

class CDrawView;
class wxFrame;

// Print, print preview and page setup of the view's menu go to the printing windows.
void BindPrintCommands(CDrawView* view);
void InstallPrintHost();
// Closing the main window first ends a preview that is shown.
void EndPreviewBeforeClosing(wxFrame* main);
