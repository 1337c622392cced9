// A grid of preview pictures (100 by 100) on the dialogs' grey, each optionally with a check
// box; a click selects a tile and, when the tiles are checkable, ticks or unticks it. The
// pictures are drawn through CDC, as the drawings are.
#pragma once

#include "imaging/bitmap/dib_bitmap.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/window.h>

class CPreviewTiles : public wxWindow {
public:
    CPreviewTiles(wxWindow* parent, wxWindowID id, int count, int columns, bool checkable);

    // The picture of tile i (the tiles take a copy); nothing happens past the count.
    void SetPicture(int i, const CDibBitmap& picture);
    int GetSelection() const { return m_selection; }
    void SetSelection(int i);
    bool IsChecked(int i) const { return i >= 0 && i < static_cast<int>(m_checked.size()) && m_checked[i]; }
    // Where tile i shows, in the window's coordinates (for tests driving it with the mouse).
    wxRect TileRect(int i) const;
    // Called after a click changed the selection or a tick: (tile, whether its tick changed).
    std::function<void(int, bool)> onClick;

    static constexpr int kSpacing = 110;

private:
    void OnPaint(wxPaintEvent&);
    void OnLeftDown(wxMouseEvent& event);

    std::vector<std::unique_ptr<CDibBitmap>> m_pictures;
    std::vector<bool> m_checked;
    int m_columns;
    bool m_checkable;
    int m_selection = -1;
};
