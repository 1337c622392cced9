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

// How documents are being opened: interactively; in the background (no limit, not registered,
// not shown, errors silent); from a browser window (not maximised, not activated); invisibly
// (like the background for what is shown and told, but registered).
enum OpenMode : int { OPEN_INTERACTIVE = 0, OPEN_BACKGROUND = 1, OPEN_FROM_BROWSER = 2, OPEN_INVISIBLE = 3 };
// Read by the documents, the views and the application while a document opens. Set it only
// through COpenModeScope, so that an exception out of an open never leaves the mode behind.
extern int g_nOpenMode;

// Sets g_nOpenMode for its lifetime and puts the previous mode back.
class COpenModeScope {
public:
    explicit COpenModeScope(int mode) : m_previous(g_nOpenMode) { g_nOpenMode = mode; }
    ~COpenModeScope() { g_nOpenMode = m_previous; }
    COpenModeScope(const COpenModeScope&) = delete;
    COpenModeScope& operator=(const COpenModeScope&) = delete;

private:
    int m_previous;
};

// Whether a drawing opened now is registered, shown, maximised, and may show messages.
inline bool OpenModeRegisters() { return g_nOpenMode != OPEN_BACKGROUND; }
inline bool OpenModeShows() { return g_nOpenMode != OPEN_BACKGROUND && g_nOpenMode != OPEN_INVISIBLE; }
inline bool OpenModeMaximises() { return g_nOpenMode == OPEN_INTERACTIVE; }
