// The program's entry point: wx starts the one application object.
#include "app/main_app.h"

wxIMPLEMENT_APP(CMainApp);
