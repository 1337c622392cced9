/*
 * Paints a sheet of paper into a dialog control through Cairo. Refresh only asks for a repaint;
 * Paint then fetches the current paper from the callback, so changed page values show up without
 * being handed over. Without a control, both the binding and Refresh do nothing.
 */
#include "document/paper/dialogs/paper_preview.h"

#include "platform/gdi/dc.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/window.h>

CPaperPreview::CPaperPreview(wxWindow* control, std::function<CPapier()> paper, int zone)
    : m_control(control), m_paper(std::move(paper)), m_zone(zone)
{
    if (!m_control)
        return;
    // Paint fills the whole client area itself, so the system must not erase the background first;
    // Refresh passes false for the same reason.
    m_control->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The handler keeps this, so the preview must stay at its address while the control can still
    // be painted.
    m_control->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
}

void CPaperPreview::Refresh()
{
    if (m_control)
        m_control->Refresh(false);
}

void CPaperPreview::Paint()
{
    wxPaintDC paint(m_control);
    wxGraphicsContext* gc = paint.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return;
    const wxSize size = m_control->GetClientSize();
    CDC dc;
    if (!dc.AttachCairo(cr, size.x, size.y))
        return;
    dc.FillSolidRect(0, 0, size.x, size.y, RGB(192, 192, 192));
    const CPapier paper = m_paper();
    if (paper.taillex > 0 && paper.tailley > 0) {
        // The sheet keeps its proportions, centred with a small border.
        const int room = 8;
        // The tighter direction sets the scale. A sheet of 2000 by 4000 in a 216 by 216 control
        // has 200 pixels each way: min(0.1, 0.05) gives 100 by 200 pixels, placed at 58, 8. The
        // max below keeps one pixel when the control is smaller than its borders.
        const double scale = std::min(double(size.x - 2 * room) / paper.taillex, double(size.y - 2 * room) / paper.tailley);
        const int w = std::max(1, int(paper.taillex * scale));
        const int h = std::max(1, int(paper.tailley * scale));
        const RECT rect{(size.x - w) / 2, (size.y - h) / 2, (size.x - w) / 2 + w, (size.y - h) / 2 + h};
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
        dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
        const POINT origin{0, 0};
        paper.Draw(&dc, &origin, &rect, m_zone, TRUE, FALSE);
    }
    dc.DetachCairo();
}
