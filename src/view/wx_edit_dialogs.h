// The windows of the edit commands' dialogs (rotation, spacing), installed by the application.
// The merge-field code has no dialog in this build and answers as cancelled.
#pragma once

#include "view/core/edit_dialogs.h"

IEditDialogs& WxEditDialogs();
