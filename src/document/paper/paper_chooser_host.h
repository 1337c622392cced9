// What choosing a paper asks of the application: running the paper chooser dialog and the
// printer orientation. The application installs its host at start-up; without one no paper
// can be chosen.
#pragma once

#include "platform/core/wintypes.h"

struct PaperChoice {
    int selectedId = 0;
    BOOL duplex = FALSE;
    int orientation = -1; // 0 portrait, 1 landscape
};

class IPaperChooserHost {
public:
    virtual ~IPaperChooserHost() = default;
    // Shows the chooser over choice; true when the user confirmed, choice then holding the
    // user's values.
    virtual bool RunPaperChooser(PaperChoice& choice) = 0;
    virtual BOOL IsLandscape() = 0;
    virtual void SetLandscape(BOOL landscape) = 0;
};

// Installs host (not owned; nullptr removes it) and returns the previous one.
IPaperChooserHost* SetPaperChooserHost(IPaperChooserHost* host);
IPaperChooserHost* GetPaperChooserHost();
