// The progress bar laid over one pane of the main frame's status bar, after a leading text
// written into the pane. One instance serves the whole run.
#pragma once

#include "platform/core/geometry.h"

#include <wx/gauge.h>
#include <wx/string.h>

class wxStatusBar;

class CProgressBar {
public:
    CProgressBar() = default;
    ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    // False without a status bar.
    bool Create(wxStatusBar* statusBar, const wxString& text, int sizePercent, int maximum, bool smooth = false, int pane = 0);
    bool SetRange(int lower, int upper, int step);
    void SetPos(int position);
    void SetStep(int step);
    // Hides the bar and gives the pane its text back (the idle text for pane 0).
    void Clear();
    void Resize();
    bool Exists() const { return m_gauge != nullptr; }
    bool IsShown() const { return m_gauge && m_gauge->IsShown(); }
    int GetPos() const { return m_gauge ? m_gauge->GetValue() : 0; }
    CRect LastRect() const { return m_lastRect; }

private:
    wxStatusBar* m_statusBar = nullptr;
    wxGauge* m_gauge = nullptr;
    int m_size = 100;
    int m_pane = 0;
    int m_lower = 0;
    wxString m_message;
    wxString m_previousText;
    CRect m_lastRect;
};

// The instance the main frame shows.
CProgressBar& TheProgressBar();
