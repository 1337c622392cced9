// Painting a window through CDC: on wxGTK 3 a paint DC's graphics context is the window's
// Cairo context, and the CDC is built on it for the length of one paint.
#pragma once

#include <functional>
#include <wx/window.h>

class CDC;

// Call from a paint handler: paints the window's client area (size in pixels) through draw.
void PaintThroughCdc(wxWindow& window, const std::function<void(CDC& dc, const wxSize& size)>& draw);
