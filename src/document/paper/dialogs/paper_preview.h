// The live preview of a wizard page (control 237): the sheet's outline fitted into the
// control, and the layout drawn into it by the paper model, on the window's Cairo context.
#pragma once

#include "document/paper/papier.h"

#include <functional>

class wxWindow;

class CPaperPreview {
public:
    // paper gives the scratch paper to draw, asked at each paint; zone -1 draws every zone.
    CPaperPreview(wxWindow* control, std::function<CPapier()> paper, int zone);
    void Refresh();

private:
    void Paint();

    wxWindow* m_control;
    std::function<CPapier()> m_paper;
    int m_zone;
};
