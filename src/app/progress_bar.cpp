/*
 * Lays a gauge over a status bar pane and keeps it placed beside its text. Create makes the gauge;
 * SetPos and SetStep show it, and Clear hides it without destroying it. Resize does all the
 * placing and also runs whenever the status bar changes size. The status bar owns the gauge, so
 * the methods check for a null pointer first.
 */
#include "app/progress_bar.h"

#include "app/core/frame_rules.h"
#include "app/wx_text.h"
#include "resources/app_ids.h"

#include <wx/dcclient.h>
#include <wx/statusbr.h>

CProgressBar::~CProgressBar() { Clear(); }

bool CProgressBar::Create(wxStatusBar* statusBar, const wxString& text, int sizePercent, int maximum, bool smooth, int pane)
{
    if (!statusBar)
        return false;
    m_statusBar = statusBar;
    wxRect r;
    statusBar->GetFieldRect(pane, r);
    m_gauge = new wxGauge(statusBar, 1, maximum, r.GetPosition(), r.GetSize(), wxGA_HORIZONTAL | (smooth ? wxGA_SMOOTH : 0));
    // The gauge dies with the status bar; forget it then.
    m_gauge->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
        // Destroy events of child windows travel up to their parents, hence the check that it is
        // the gauge itself.
        if (e.GetWindow() == m_gauge) {
            m_gauge = nullptr;
            m_statusBar = nullptr;
        }
        e.Skip();
    });
    statusBar->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Resize();
        e.Skip();
    });
    SetRange(0, maximum, 1);
    SetStep(1);
    m_message = text;
    m_size = sizePercent;
    m_pane = pane;
    m_previousText = statusBar->GetStatusText(pane);
    // An empty last rectangle makes the next Resize place the gauge even where it sat before.
    m_lastRect = CRect();
    Resize();
    return true;
}

bool CProgressBar::SetRange(int lower, int upper, int)
{
    if (!m_gauge)
        return false;
    m_lower = lower;
    m_gauge->SetRange(upper - lower);
    return true;
}

void CProgressBar::SetPos(int position)
{
    if (!m_gauge)
        return;
    m_gauge->Show();
    Resize();
    // The gauge counts from zero. With a range of 20 to 120, position 50 sets 30 and position 130
    // is held at 100.
    m_gauge->SetValue(std::clamp(position - m_lower, 0, m_gauge->GetRange()));
}

void CProgressBar::SetStep(int)
{
    if (!m_gauge)
        return;
    m_gauge->Show();
    Resize();
}

void CProgressBar::Clear()
{
    if (!m_gauge)
        return;
    m_gauge->Hide();
    m_statusBar->SetStatusText(m_pane == 0 ? ResString(IDS_IDLE_MESSAGE) : m_previousText, m_pane);
    m_statusBar->Update();
}

void CProgressBar::Resize()
{
    if (!m_gauge || !m_statusBar)
        return;
    if (m_gauge->IsShown()) {
        m_statusBar->SetStatusText(m_message, m_pane);
        m_statusBar->Update();
    }
    wxClientDC dc(m_statusBar);
    dc.SetFont(m_statusBar->GetFont());
    const int textWidth = m_message.empty() ? 0 : dc.GetTextExtent(m_message).GetWidth();
    const int blank = dc.GetTextExtent(" ").GetWidth();
    wxRect pane;
    m_statusBar->GetFieldRect(m_pane, pane);
    // wxRect's right and bottom edges are inclusive, so one is added: a pane at 10 with width 100
    // has GetRight 109 and passes 110.
    const CRect r = ProgressBarRect(CRect(pane.GetLeft(), pane.GetTop(), pane.GetRight() + 1, pane.GetBottom() + 1),
                                    !m_message.empty(), textWidth, blank, m_size);
    // An unchanged rectangle is not applied again, so frequent SetPos calls do not keep resizing
    // the gauge.
    if (r == m_lastRect)
        return;
    m_gauge->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    m_lastRect = r;
}
