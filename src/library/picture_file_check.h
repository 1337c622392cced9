// Whether a file holds a picture the program can read: the authoring imports check each file
// with it before storing it. The imaging kit decides, unless a test installs its own check.
#pragma once

#include <string>

class IPictureFileCheck {
public:
    virtual ~IPictureFileCheck() = default;
    // path is UTF-8.
    virtual bool CanRead(const std::string& path) = 0;
};

// The installed check: the imaging kit's decoding unless another is installed.
IPictureFileCheck& PictureFileCheck();
// Installs check (not owned; nullptr restores the default) and returns the previous one.
IPictureFileCheck* SetPictureFileCheck(IPictureFileCheck* check);
