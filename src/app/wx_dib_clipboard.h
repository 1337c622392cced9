// The system clipboard as the bitmap wrapper uses it: pictures go out as a bitmap data object,
// added without emptying what is already there, and come in from any bitmap the clipboard
// holds. Installed by the application with SetDibClipboard(&WxDibClipboard()).
#pragma once

#include "imaging/bitmap/dib_bitmap.h"

IDibClipboard& WxDibClipboard();
