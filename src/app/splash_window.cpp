#include "app/splash_window.h"

#include "app/main_app.h"
#include "app/wx_resources.h"
#include "resources/app_ids.h"

#include <wx/dcclient.h>

CSplashWindow* CSplashWindow::s_instance = nullptr;

void CSplashWindow::ShowSplashScreen(wxWindow* parent)
{
    if (!g_bShowSplash || s_instance)
        return;
    const wxBitmap bitmap = LoadBitmapResource(IDB_SPLASH);
    if (!bitmap.IsOk())
        return;
    s_instance = new CSplashWindow(parent, bitmap);
    s_instance->Show();
    s_instance->Update();
}

CSplashWindow::CSplashWindow(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, bitmap.GetSize(),
              wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE | wxSTAY_ON_TOP),
      m_bitmap(bitmap), m_timer(this, 1)
{
    SetClientSize(bitmap.GetSize());
    CentreOnScreen();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.DrawBitmap(m_bitmap, 0, 0);
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideSplashScreen(); });
    m_timer.StartOnce(750);
}

CSplashWindow::~CSplashWindow()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void CSplashWindow::HideSplashScreen()
{
    if (s_instance != this)
        return;
    s_instance = nullptr;
    m_timer.Stop();
    Hide();
    if (wxWindow* top = GetParent())
        top->Update();
    Destroy();
}

bool CSplashWindow::PreTranslateAppMessage(const wxEvent& event)
{
    if (!s_instance)
        return false;
    const wxEventType t = event.GetEventType();
    if (t == wxEVT_KEY_DOWN || t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN ||
        t == wxEVT_CHAR_HOOK) {
        s_instance->HideSplashScreen();
        return true;
    }
    return false;
}
