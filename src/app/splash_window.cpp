#include "app/splash_window.h"

#include "app/main_app.h"
#include "app/wx_resources.h"
#include "resources/app_ids.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>

CSplashWindow* CSplashWindow::s_instance = nullptr;

namespace {

constexpr int kShownMilliseconds = 750;
constexpr int kUnpaintedLimitMilliseconds = 3000;

} // namespace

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

void CSplashWindow::RaiseAboveParent()
{
    // The main window is shown after the splash was made; without a window manager to keep a
    // window over its parent, the window shown last would cover the picture.
    if (s_instance)
        s_instance->Raise();
}

CSplashWindow::CSplashWindow(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, bitmap.GetSize(),
              wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE | wxSTAY_ON_TOP),
      m_bitmap(bitmap), m_timer(this, 1)
{
    // GTK sizes a top-level window by what its children ask for: a frame with none shrinks to
    // a single pixel once shown. The picture is a child of exactly its size.
    auto* picture = new wxPanel(this, wxID_ANY, wxDefaultPosition, bitmap.GetSize());
    picture->SetMinSize(bitmap.GetSize());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(picture, 1, wxEXPAND);
    SetSizerAndFit(sizer);
    CentreOnScreen();
    picture->Bind(wxEVT_PAINT, [this, picture](wxPaintEvent&) {
        wxPaintDC dc(picture);
        dc.DrawBitmap(m_bitmap, 0, 0);
        // The window is made while the main frame is built, long before the event loop maps
        // and paints it: counted from here, the picture is seen for its whole time.
        if (!m_painted) {
            m_painted = true;
            m_timer.StartOnce(kShownMilliseconds);
        }
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideSplashScreen(); });
    // A display that never paints the window must not keep it for ever: once the event loop
    // runs, the window goes after a longer wait unless its first paint has come.
    CallAfter([this] {
        if (!m_painted)
            m_timer.StartOnce(kUnpaintedLimitMilliseconds);
    });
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
