// The system clipboard for the editing view: a copy of objects is one composite entry holding
// the program's own format (the objects' archive), a PNG of them and their plain text; a copy
// of text being edited holds the program's rich-text codes and the plain text. Text read from
// other programs becomes Windows-1252 codes as typed text does. Installed by the application.
#pragma once

#include "view/core/view_clipboard.h"

IViewClipboard& WxViewClipboard();
