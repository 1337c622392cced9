/*
 * Draws a grid of picture tiles and turns clicks into a selection and, if wanted, ticks. Tiles are
 * numbered from 0, row by row, and painting, hit testing and partial refresh all take their place
 * from TileRect, so they agree. A click changes the state first, asks for a repaint and then calls
 * onClick. Pictures and ticks are kept in two lists of the same length, fixed at construction.
 */
#include "view/preview_tiles.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "text/text_art_choices.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

namespace {
constexpr int kMargin = 5;
constexpr int kBox = 14;
} // namespace

CPreviewTiles::CPreviewTiles(wxWindow* parent, wxWindowID id, int count, int columns, bool checkable)
    : wxWindow(parent, id), m_checked(count, false), m_columns(columns), m_checkable(checkable)
{
    for (int i = 0; i < count; ++i)
        m_pictures.push_back(std::make_unique<CDibBitmap>());
    // Rounds up so that a part-filled last row gets its space: 10 tiles in 7 columns give (10 + 6)
    // / 7 = 2 rows. columns must be above zero.
    const int rows = (count + columns - 1) / columns;
    SetMinSize(wxSize(columns * kSpacing, rows * kSpacing));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPreviewTiles::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CPreviewTiles::OnLeftDown, this);
}

void CPreviewTiles::SetPicture(int i, const CDibBitmap& picture)
{
    if (i < 0 || i >= static_cast<int>(m_pictures.size()))
        return;
    m_pictures[i]->CopyFrom(picture);
    RefreshRect(TileRect(i), false);
}

void CPreviewTiles::SetSelection(int i)
{
    // The index is not checked; -1 or any number without a tile simply draws no frame. onClick is
    // not called from here.
    m_selection = i;
    Refresh(false);
}

wxRect CPreviewTiles::TileRect(int i) const
{
    // Tile 9 in 7 columns lies in column 2, row 1, so its corner is at (2 * 110 + 5, 110 + 5) =
    // (225, 115).
    return wxRect((i % m_columns) * kSpacing + kMargin, (i / m_columns) * kSpacing + kMargin, TEXTART_PREVIEW_SIZE,
                  TEXTART_PREVIEW_SIZE);
}

void CPreviewTiles::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    wxGraphicsContext* gc = paint.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    const wxSize size = GetClientSize();
    CDC dc;
    if (!cr || !dc.AttachCairo(cr, size.x, size.y))
        return;
    dc.FillSolidRect(0, 0, size.x, size.y, TEXTART_LIST_BACKGROUND);
    for (int i = 0; i < static_cast<int>(m_pictures.size()); ++i) {
        const wxRect r = TileRect(i);
        const RECT rect{r.x, r.y, r.x + r.width, r.y + r.height};
        // A tile without a picture shows the background, but still gets its frame and box.
        if (!m_pictures[i]->IsEmpty())
            m_pictures[i]->Draw(&dc, rect, 255, FALSE);
        if (i == m_selection) {
            // The frame lies 3 pixels outside the picture, within the 5-pixel margin, so it does
            // not touch a neighbouring tile.
            const RECT around{rect.left - 3, rect.top - 3, rect.right + 3, rect.bottom + 3};
            dc.Draw3dRect(&around, RGB(0, 0, 160), RGB(0, 0, 160));
        }
        if (m_checkable) {
            // Drawn after the picture, so the box lies on top of its upper left corner.
            const RECT box{rect.left + 3, rect.top + 3, rect.left + 3 + kBox, rect.top + 3 + kBox};
            dc.FillSolidRect(&box, RGB(255, 255, 255));
            dc.Draw3dRect(&box, RGB(0, 0, 0), RGB(0, 0, 0));
            if (m_checked[i]) {
                CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
                CPen* old = dc.SelectObject(&pen);
                dc.MoveTo(box.left + 3, box.top + 7);
                dc.LineTo(box.left + 6, box.bottom - 3);
                dc.LineTo(box.right - 3, box.top + 3);
                // The local pen must be out of the dc before it is destroyed at the end of this
                // block.
                dc.SelectObject(old);
            }
        }
    }
    // The Cairo context belongs to the paint DC, so it is let go before that DC ends.
    dc.DetachCairo();
}

void CPreviewTiles::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    for (int i = 0; i < static_cast<int>(m_pictures.size()); ++i) {
        // A click in the 10-pixel gap between pictures matches no tile and changes nothing.
        if (!TileRect(i).Contains(event.GetPosition()))
            continue;
        m_selection = i;
        // Flipped before onClick runs, so the callback reads the new state from IsChecked. A click
        // on the tile already selected flips it as well.
        if (m_checkable)
            m_checked[i] = !m_checked[i];
        Refresh(false);
        if (onClick)
            onClick(i, m_checkable);
        return;
    }
}
