// The effect dialogs in windows: the application installs them with
// SetEffectDialogs(&EffectDialogWindows(chooser)), chooser being the program's picture-file
// dialog that the two-picture dialog opens for each of its pictures and the overlay of a file
// opens for its file.
#pragma once

#include "imaging/operations/effect_dialogs.h"

#include <functional>
#include <string>

// True with the chosen file's path (UTF-8).
using PictureFileChooser = std::function<bool(std::string& path)>;

IEffectDialogs& EffectDialogWindows(PictureFileChooser chooser);
