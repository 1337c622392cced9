// The print command of a drawing view without its windows: a test print's lowered quality and
// ink, the two passes of a paper printed on both sides (with the questions between them), the
// merge contacts released afterwards, and the calibration that follows a test print. The
// host carries out the window parts. No window code.
#pragma once

#include "platform/core/wintypes.h"

class CDrawViewModel;
class COpenDocSet;

class IPrintCommandHost {
public:
    virtual ~IPrintCommandHost() = default;
    // The printer settings of a test print, and back.
    virtual void SetPrintMode(BOOL fastQuality, BOOL colour) = 0;
    virtual void RestorePrintMode() = 0;
    // One job over all sheets of the print (the view's pass set).
    virtual void RunPrintJob() = 0;
    virtual void RunCalibration() = 0;
    virtual void InvalidateView() = 0;
};

// What the print command would print: the set's print set, or, before any preview gave it
// one, the drawing of the view alone.
void EnsurePrintSet(CDrawViewModel& view, COpenDocSet& set);
void RunPrintCommand(CDrawViewModel& view, COpenDocSet& set, IPrintCommandHost& host);
