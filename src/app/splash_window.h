// The start picture over the main window while the program starts: gone after its timer or
// at the first key or mouse press, which it consumes. At most one exists. The timer runs from
// the picture's first paint, so that a slow start never uses up its time unseen.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplashWindow : public wxFrame {
public:
    // Only while g_bShowSplash is set and no splash is shown.
    static void ShowSplashScreen(wxWindow* parent);
    // True (the event is consumed) for a key or button press while the splash is shown.
    static bool PreTranslateAppMessage(const wxEvent& event);
    // Puts the splash back over the main window once that is shown.
    static void RaiseAboveParent();
    static bool IsShown_() { return s_instance != nullptr; }
    // The splash window while there is one (for tests that look at the screen).
    static wxWindow* Instance() { return s_instance; }
    // Its picture.
    const wxBitmap& GetBitmap() const { return m_bitmap; }

private:
    CSplashWindow(wxWindow* parent, const wxBitmap& bitmap);
    ~CSplashWindow() override;
    void HideSplashScreen();

    static CSplashWindow* s_instance;
    wxBitmap m_bitmap;
    wxTimer m_timer;
    bool m_painted = false;
};
