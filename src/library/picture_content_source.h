// The content library's answers to the picture holder: library pictures by name and the frame
// positions of frame pictures. The application installs it with
// SetPictureContent(&LibraryPictureContent()) at start-up.
#pragma once

#include "imaging/picture_services.h"

IPictureContent& LibraryPictureContent();
