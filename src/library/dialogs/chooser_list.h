// The choosers' owner-drawn lists: a virtual list box whose rows are drawn and measured by
// its owner, with word wrapping and the bevel under each row shared by both choosers.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <wx/vlbox.h>

class CChooserList : public wxVListBox {
public:
    using DrawRow = std::function<void(wxDC& dc, const wxRect& rect, size_t row, bool selected)>;
    CChooserList(wxWindow* parent, int id, const wxRect& rect, int rowHeight, DrawRow draw);

    void SetRows(size_t count);

    // The lines of text word-wrapped in width ('\r' and '\n' end a line).
    static std::vector<wxString> Wrap(wxDC& dc, const wxString& text, int width);
    // The lines centred vertically in rect, clipped to it.
    static void DrawLines(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect);
    // The three grey rows at the bottom of a row.
    static void DrawBevel(wxDC& dc, const wxRect& rect);
    // Highlight or window colours for a row, its background filled.
    static void FillRow(wxDC& dc, const wxRect& rect, bool selected);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override { return m_nRowHeight; }
    // The owner fills the whole row itself.
    void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}

private:
    int m_nRowHeight;
    DrawRow m_draw;
};
