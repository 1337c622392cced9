// The paper chooser in the running program: the host the paper model calls to show the
// chooser, over the application's printer orientation and author mode.
#pragma once

void InstallPaperChooserHost();
void RemovePaperChooserHost();
