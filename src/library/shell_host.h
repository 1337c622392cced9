// What the content library's authoring work asks of the application shell: the folder and file
// pickers and the text of the main window's status bar. The application installs its own at start-up;
// until then the picker is cancelled and the status text goes nowhere.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class IShellHost {
public:
    virtual ~IShellHost() = default;
    // The chosen folder (UTF-8 path); false when cancelled.
    virtual bool BrowseForFolder(std::string& path) = 0;
    // A file to open, of the filter's kinds ("Label (*.ext)|*.ext||"); false when cancelled.
    virtual bool ChooseFile(const std::string& filter, std::string& path) { return false; }
    // The extension of the files and the full database's number (1 to 99) of a picture
    // import; false when cancelled.
    virtual bool AskBuildDatabase(std::string& extension, int& number) { return false; }
    // Windows-1252 text for the first pane of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
};

IShellHost& ShellHost();
// Installs host (not owned; nullptr restores the silent one); returns the previous one.
IShellHost* SetShellHost(IShellHost* host);

BOOL BrowseForFolder(std::string& path);
