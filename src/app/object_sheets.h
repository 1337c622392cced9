// The property sheets of the program: the object-properties sheet the drawing objects open,
// the colour dialog of their colour buttons, and the Options command of the application.
#pragma once

class CMainApp;

// Once per application run, at start-up.
void InstallObjectSheets(CMainApp& app);
