/*
 * Lends a window's Cairo context to a CDC for one paint.
 */
#include "library/gallery/window_cdc.h"

#include "platform/gdi/dc.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

void PaintThroughCdc(wxWindow& window, const std::function<void(CDC& dc, const wxSize& size)>& draw)
{
    // Comes before the early returns because wxWidgets needs a wxPaintDC created in every paint
    // handler.
    wxPaintDC paint(&window);
    wxGraphicsContext* gc = paint.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return;
    const wxSize size = window.GetClientSize();
    CDC dc;
    if (!dc.AttachCairo(cr, size.x, size.y))
        return;
    draw(dc, size);
    dc.DetachCairo();
}
