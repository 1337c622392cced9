// The dialogs that the creation tools open (content choosers, the field sequence, the text-art
// wizard, the picture file and library browsers, the scanner). The application installs what it
// has; a dialog it does not have answers as if cancelled, and the tool then drops its new object.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class CDrawImage;
class CDrawText;
class CDrawViewModel;

class IToolDialogs {
public:
    virtual ~IToolDialogs() = default;

    // A quotation: its number and the language flag to insert it with.
    virtual bool ChooseQuotation(int& number, int& language) { return false; }

    struct TextChoice {
        int number = 0;        // the body text
        int titleNumber = 0;   // its title, when hasTitle
        bool hasTitle = false;
        int bodyOption = 0;    // the dialog's first option value
        int titleOption = 0;   // its second option value
        int language = 0;
    };
    virtual bool ChooseText(TextChoice& choice) { return false; }

    // Merge-field codes in order (up to the first 0).
    virtual bool ChooseFieldSequence(std::vector<int>& codes) { return false; }
    // The wizard edits the text object's text art; false when cancelled.
    virtual bool RunTextArtWizard(CDrawText* text) { return false; }

    struct LibraryItem {
        std::string name;
        int value1 = 0; // the database number (1 when none is given)
        int value2 = 0;
    };
    // The clip-art library (clipart) or the picture library.
    virtual bool BrowsePictureLibrary(bool clipart, LibraryItem& item) { return false; }
    // The picture-file dialog; path in UTF-8 for the file system.
    virtual bool ChoosePictureFile(std::string& path) { return false; }
    // Whether a scanner can be used at all (the scan tool is offered only then).
    virtual bool CanScan() { return false; }
    // Starts a scan into frame; false when it cannot start.
    virtual bool StartTwainAcquisition(CDrawImage* frame, CDrawViewModel* view) { return false; }
};

IToolDialogs& ToolDialogs();
// Installs dialogs (not owned; nullptr: the plain one, which cancels everything) and returns the
// previous one.
IToolDialogs* SetToolDialogs(IToolDialogs* dialogs);
