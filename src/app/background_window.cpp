/*
 * Paints a window's background with a gradient fixed to the screen. The paint handler reads the
 * screen size through this object, which must therefore exist whenever client is painted.
 */
#include "app/background_window.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

const wxColour CBackgroundWindow::kLeft(0xF0, 0xF0, 0xFF);
const wxColour CBackgroundWindow::kRight(0x00, 0x9B, 0xDF);

CBackgroundWindow::CBackgroundWindow(wxWindow* client)
    : m_screenWidth(wxSystemSettings::GetMetric(wxSYS_SCREEN_X)), m_screenHeight(wxSystemSettings::GetMetric(wxSYS_SCREEN_Y))
{
    client->SetBackgroundStyle(wxBG_STYLE_PAINT);
    client->Bind(wxEVT_PAINT, [this, client](wxPaintEvent&) {
        wxPaintDC dc(client);
        // The whole screen's width whatever the window's size and place.
        const wxPoint origin = client->ScreenToClient(wxPoint(0, 0));
        // With client 200 pixels from the screen's left edge, origin.x is -200, so its first
        // column gets the colour of screen column 200.
        dc.GradientFillLinear(wxRect(origin.x, 0, m_screenWidth, std::max(m_screenHeight, client->GetClientSize().y)),
                              kLeft, kRight, wxEAST);
    });
}
