// The picture holder's dialogs in windows: installed by the application with
// SetPictureDialogs(&PictureDialogWindows()).
#pragma once

#include "imaging/picture_services.h"

#include <string>

IPictureDialogs& PictureDialogWindows();

// A filter of the string table ("text|pattern|text|pattern||") as a wx wildcard.
std::string WildcardOfFilter(const std::string& filter);
