// The dialog base that knows the content CDs: the drive table of CContentCDTable, rescanned
// when the system's mounted volumes change (polled while the dialog is open, the stand-in for
// the system's device-change message), with the result root of the chosen picture's CD.
#pragma once

#include "library/content_cd.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class CDlgContentCD : public wxDialog, public CContentCDTable {
public:
    CDlgContentCD();
    ~CDlgContentCD() override;

protected:
    // Loads the layout of that id; controls 132 and 133 of the layout are hidden.
    bool CreateFromLayout(wxWindow* parent, unsigned layoutId);

private:
    wxTimer m_volumeTimer;
};
