// Whether a file holds a picture the program can read: the authoring imports check each file
// with it before storing it. Decoding belongs to the imaging kit, which the application wires
// in at start-up.
#pragma once

#include <string>

class IPictureFileCheck {
public:
    virtual ~IPictureFileCheck() = default;
    // path is UTF-8.
    virtual bool CanRead(const std::string& path) = 0;
};

// The installed check; until one is installed no file passes, so nothing unreadable is stored.
IPictureFileCheck& PictureFileCheck();
// Installs check (not owned; nullptr restores the default) and returns the previous one.
IPictureFileCheck* SetPictureFileCheck(IPictureFileCheck* check);
