// What the printing windows need of the application: the open-document set, the main frame
// whose desk the preview takes, and the message pump of a running job. The application
// installs it at start-up; tests install their own.
#pragma once

class CDrawView;
class COpenDocSet;
class wxFrame;
class wxWindow;

class IPrintHost {
public:
    virtual ~IPrintHost() = default;
    virtual COpenDocSet& GetOpenDocSet() = 0;
    // The main window; the preview replaces its desk (the drawing windows) while it is shown.
    virtual wxFrame* GetMainFrame() = 0;
    virtual wxWindow* GetDesk() = 0;
    // The main frame's bars make room for the preview while it is shown and come back after.
    virtual void SetPreviewMode(bool preview) {}
    // Runs the pending events; false when the program is ending.
    virtual bool PumpPendingMessages() = 0;
    // Before a preview of a drawing with merge fields: the sender card, the address book and
    // the recipients to print for are settled with the user; false ends the preview command.
    virtual bool SettleMergeContacts(CDrawView& view) { return true; }
};

// The installed host (not owned); null before the application set one.
IPrintHost* GetPrintHost();
void SetPrintHost(IPrintHost* host);
