/*
 * A list box that leaves the drawing of each row to a callback, with helpers the callback can use
 * on the same device context. FillRow should come first, since it paints over the row and sets the
 * text colours DrawLines then draws with. Wrap makes the lines that DrawLines takes.
 */
#include "library/dialogs/chooser_list.h"

#include <wx/dc.h>
#include <wx/settings.h>

CChooserList::CChooserList(wxWindow* parent, int id, const wxRect& rect, int rowHeight, DrawRow draw)
    : wxVListBox(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_SUNKEN), m_nRowHeight(rowHeight),
      m_draw(std::move(draw))
{
}

void CChooserList::SetRows(size_t count)
{
    SetItemCount(count);
    if (count == 0)
        SetSelection(wxNOT_FOUND);
    // The rows' content may have changed even when their number has not.
    Refresh();
}

void CChooserList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (m_draw)
        m_draw(dc, rect, n, IsSelected(n));
}

// Runs of spaces count as one. Each '\r' or '\n' ends a line by itself, so "a\r\nb" gives "a", an
// empty line and "b"; empty text gives one empty line.
std::vector<wxString> CChooserList::Wrap(wxDC& dc, const wxString& text, int width)
{
    std::vector<wxString> lines;
    wxString paragraph;
    const auto flushParagraph = [&](const wxString& p) {
        wxString line;
        wxString word;
        const auto addWord = [&](const wxString& w) {
            const wxString candidate = line.empty() ? w : line + " " + w;
            // A word too wide for the width still gets a line of its own and is not broken. If
            // seven characters fit, "one two three" becomes "one two" and "three".
            if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
                lines.push_back(line);
                line = w;
            } else {
                line = candidate;
            }
        };
        for (wxUniChar c : p) {
            if (c == ' ') {
                if (!word.empty())
                    addWord(word);
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.empty())
            addWord(word);
        lines.push_back(line);
    };
    for (wxUniChar c : text) {
        if (c == '\r' || c == '\n') {
            flushParagraph(paragraph);
            paragraph.clear();
        } else {
            paragraph += c;
        }
    }
    flushParagraph(paragraph);
    return lines;
}

void CChooserList::DrawLines(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect)
{
    const int lineHeight = dc.GetCharHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    // Three lines of 14 in a height of 60 start 9 down; text taller than the rectangle starts at
    // its top and loses its end to the clipping.
    int y = rect.y + std::max(0, (rect.height - total) / 2);
    wxDCClipper clip(dc, rect);
    for (const wxString& line : lines) {
        dc.DrawText(line, rect.x + 4, y);
        y += lineHeight;
    }
}

void CChooserList::DrawBevel(wxDC& dc, const wxRect& rect)
{
    const wxColour greys[3] = {wxColour(192, 192, 192), wxColour(128, 128, 128), wxColour(64, 64, 64)};
    for (int i = 0; i < 3; ++i) {
        dc.SetPen(wxPen(greys[i]));
        const int y = rect.GetBottom() - 2 + i;
        // DrawLine leaves out its end point, hence the + 1. In a row from 0 with height 20 the
        // lines lie at 17, 18 and 19, the darkest lowest.
        dc.DrawLine(rect.x, y, rect.GetRight() + 1, y);
    }
}

void CChooserList::FillRow(wxDC& dc, const wxRect& rect, bool selected)
{
    const wxColour back = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
    const wxColour fore = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
    dc.SetBrush(wxBrush(back));
    // With a pen the rectangle would get an outline in the pen's colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    dc.SetTextForeground(fore);
    dc.SetTextBackground(back);
}
