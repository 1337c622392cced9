// The desk behind the drawing windows: a horizontal gradient across the whole screen's width,
// so that a point's colour depends only on its distance from the screen's left edge.
#pragma once

#include <wx/colour.h>

class wxWindow;

class CBackgroundWindow {
public:
    // Paints client (the frame's desk of drawing windows) from now on; client must outlive it.
    explicit CBackgroundWindow(wxWindow* client);
    CBackgroundWindow(const CBackgroundWindow&) = delete;
    CBackgroundWindow& operator=(const CBackgroundWindow&) = delete;

    static const wxColour kLeft;  // at the screen's left edge
    static const wxColour kRight; // at its right edge

private:
    int m_screenWidth;
    int m_screenHeight;
};
