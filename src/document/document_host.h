// What the drawing document asks of the application: printer orientation, the open-document
// set, the recent-file list and the palettes shown when no drawing is left. The application
// installs its implementation; until then these do nothing.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class CDrawDoc;

class IDrawDocHost {
public:
    virtual ~IDrawDocHost() = default;
    virtual void SetLandscape(BOOL landscape) {}
    virtual void AddToRecentFileList(const std::string& path) {}
    virtual void UnregisterDocument(CDrawDoc* doc) {}
    // Some document is still open and the active drawing view, the template browser, the
    // recent-documents frame or another single-instance window is there.
    virtual bool KeepsPalettes() { return false; }
    // Hides the tool and property palettes and tells the main frame no drawing is left.
    virtual void ShowNoDocumentMode() {}
};

IDrawDocHost& DocHost();
// Installs host (not owned; nullptr: the silent one) and returns the previous one.
IDrawDocHost* SetDocHost(IDrawDocHost* host);

// How documents are being opened: 0 interactively, 1 in the background (nothing shown,
// errors silent), 2 from a browser window, 3 like 1.
extern int g_nOpenMode;
