// What the picture holder asks of the code above it without knowing it: the content
// databases (library pictures and frame positions), the operation dispatcher that replays
// recorded operations, and the dialogs (recorded operations, save a picture as). Each is
// installed at start-up (the application, the dispatcher) and by tests; until then databases
// have nothing, operations fail and dialogs count as cancelled.
#pragma once

#include "imaging/effects/image_op_params.h"
#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class CImageBuffer;
class CImageOpList;

class IPictureContent {
public:
    virtual ~IPictureContent() = default;
    // The bytes of the item name of the picture (kind 1) or clip-art (kind 2) database of that
    // number (cdRoot: the content CD's root, null for the data folder); *folderCode gets the
    // database's folder code. False when the database or the item is missing.
    virtual bool LoadPicture(int kind, int number, int* folderCode, const char* cdRoot, const std::string& name,
                             std::vector<BYTE>& bytes) = 0;
    // The six frame-position values of a frame picture of the picture index; false when none.
    virtual bool GetFramePosition(const std::string& name, LONG values[6]) = 0;
};

class IImageOperations {
public:
    virtual ~IImageOperations() = default;
    // Runs operation op on the holder (interactive: with its parameter dialog, and recorded on
    // success); params may be null. TRUE when the operation was carried out.
    virtual BOOL ApplyOperation(CImageBuffer& holder, int op, BOOL interactive, const ImageOpParams* params,
                                int count, const char* text) = 0;
};

class IPictureDialogs {
public:
    virtual ~IPictureDialogs() = default;
    // Shows the recorded operations, each entry selected when enabled; on OK every record's
    // enabled flag takes its entry's state and the result is true; cancelled: false, nothing
    // changed.
    virtual bool RunOperationsDialog(CImageOpList& list) = 0;
    // The save dialog (filter "text|pattern|...", proposed name, default extension "*.png");
    // true with the chosen path (UTF-8), false when cancelled.
    virtual bool ChooseSaveFile(const std::string& filter, const std::string& name, const std::string& extension,
                                std::string& path) = 0;
};

// Each installs its service (not owned; nullptr: the empty one) and returns the previous one.
IPictureContent* SetPictureContent(IPictureContent* content);
IImageOperations* SetImageOperations(IImageOperations* operations);
IPictureDialogs* SetPictureDialogs(IPictureDialogs* dialogs);

IPictureContent& PictureContent();
IImageOperations& ImageOperations();
IPictureDialogs& PictureDialogs();
