// A wx application and an event loop for the whole window test run, and helpers that let the
// toolkit draw and deliver events before a test looks at the screen.
#pragma once

#include <wx/evtloop.h>
#include <wx/wx.h>

#include <functional>

// Runs the toolkit for about ms milliseconds.
void PumpEvents(int ms = 100);
// Runs the toolkit until done() or timeoutMs; the last value of done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
