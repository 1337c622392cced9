// The one application object: start-up, the document templates, how drawings are opened and
// the shut-down work. Model decisions live in app/core; this class only carries them out.
#pragma once

#include <wx/wx.h>

class CMainApp : public wxApp {
public:
    bool OnInit() override;
};

wxDECLARE_APP(CMainApp);
