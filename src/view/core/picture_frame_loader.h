// What the picture tools ask of the picture holder: loading a file or a library item into a
// frame, fitting the frame to its picture, copying a picture into another frame. The picture
// holder installs its implementation; without one nothing loads.
#pragma once

#include "platform/core/geometry.h"
#include "view/core/tool_dialogs.h"

#include <string>

class CDrawImage;

class IPictureFrameLoader {
public:
    virtual ~IPictureFrameLoader() = default;
    // The file's picture into frame; newFrame: the frame takes the picture's kind, else it keeps
    // its place and size. False when the file does not load (the frame then as it was).
    virtual bool LoadFile(CDrawImage* frame, const std::string& path, bool newFrame) { return false; }
    virtual bool LoadLibraryItem(CDrawImage* frame, const IToolDialogs::LibraryItem& item, bool vector)
    {
        return false;
    }
    // The frame takes its picture's proportions within the page size.
    virtual void FitToImage(CDrawImage* frame, const SIZE& pageSize) {}
    virtual bool HoldsPicture(const CDrawImage* frame) { return false; }
    // target's picture replaced by a copy of source's scaled to target's size.
    virtual void CopyPicture(CDrawImage* target, const CDrawImage* source) {}
};

IPictureFrameLoader& PictureFrameLoader();
// Installs loader (not owned; nullptr: the plain one) and returns the previous one.
IPictureFrameLoader* SetPictureFrameLoader(IPictureFrameLoader* loader);
