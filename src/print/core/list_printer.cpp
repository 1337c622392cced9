/*
 * Lays out a list as a table with header, column titles and footer, and prints it page by page.
 * PrepareColumns takes the columns from the list, BeginPrinting turns their widths into device
 * positions and finds the rows per page, and OnPrint draws one page from these members. The calls
 * must come in that order, and the list must live until the last page is drawn. HeaderLine,
 * ColumnHeaderLine and Footer serve measuring and drawing alike: with draw false they only take
 * their height off the rectangle.
 */
#include "print/core/list_printer.h"

#include "platform/core/ui_services.h"
#include "platform/gdi/dc.h"
#include "resources/print_ids.h"

#include <algorithm>

BOOL CListPrinter::PrepareColumns(const IListSource* list, int rowCount)
{
    m_pList = list;
    m_nRowCount = rowCount;
    if (!list || rowCount < 1)
        return FALSE;
    m_nColumnCount = list->GetColumnCount();
    if (m_nColumnCount < 1)
        return FALSE;
    // One more than the columns, as column i runs from position i to i + 1. For now entry i + 1
    // holds the width of column i; BeginPrinting adds them up.
    m_positions.assign(m_nColumnCount + 1, 0);
    m_formats.assign(m_nColumnCount, LVCFMT_LEFT);
    m_titles.assign(m_nColumnCount, std::string());
    for (int i = 0; i < m_nColumnCount; ++i) {
        m_positions[i + 1] = std::max(0, list->GetColumnWidth(i));
        m_formats[i] = list->GetColumnFormat(i);
        m_titles[i] = list->GetColumnTitle(i).substr(0, 127);
    }
    return TRUE;
}

std::string CListPrinter::FormatPage(const std::string& format, int page, int count)
{
    // Only number placeholders are filled: the format never reads anything else.
    std::string out;
    int filled = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            // The first %d takes the page and later ones the count: "Page %d of %d" with 2 and 5
            // gives "Page 2 of 5".
            out += std::to_string(filled++ == 0 ? page : count);
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

CRect CListPrinter::PrintableRect(CDC* dc, const CPrintInfo& info) const
{
    // Millimetres to printer pixels.
    auto px = [&](int mm, int caps) { return MulDiv(mm * 100, dc->GetDeviceCaps(caps), 2540); };
    CRect r(info.m_rectDraw);
    // The margins stand in the order left, top, right, bottom. With 2540 hundredths of a
    // millimetre to the inch, 20 mm at 600 dots per inch is 2000 * 600 / 2540 = 472 pixels.
    r.left += px(m_margins[0], LOGPIXELSX);
    r.top += px(m_margins[1], LOGPIXELSY);
    r.right -= px(m_margins[2], LOGPIXELSX);
    r.bottom -= px(m_margins[3], LOGPIXELSY);
    return r;
}

BOOL CListPrinter::BeginPrinting(CDC* dc, CPrintInfo& info)
{
    if (m_positions.empty())
        return FALSE;
    m_bodyFont.DeleteObject();
    m_titleFont.DeleteObject();
    m_footerFont.DeleteObject();
    m_bodyFont.CreatePointFont(m_nBodySize * 10, m_strBodyFace.c_str(), dc);
    m_titleFont.CreatePointFont(m_nTitleSize * 10, m_strTitleFace.c_str(), dc);
    m_footerFont.CreatePointFont(m_nFooterSize * 10, m_strFooterFace.c_str(), dc);
    auto measure = [dc](CFont& font) {
        CFont* old = dc->SelectObject(&font);
        const CSize size = dc->GetTextExtent("X");
        dc->SelectObject(old);
        return size;
    };
    m_bodyChar = measure(m_bodyFont);
    m_titleChar = measure(m_titleFont);
    m_footerChar = measure(m_footerFont);
    m_bodyChar.cy += 4;
    m_titleChar.cy += 4;

    // Widths become running edges: 0, 100, 50 turns into 0, 100, 150. This works in place, so
    // PrepareColumns must run afresh before each BeginPrinting.
    for (int i = 1; i <= m_nColumnCount; ++i)
        m_positions[i] += m_positions[i - 1];
    info.m_rectDraw = RECT{0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)};
    CRect printable = PrintableRect(dc, info);
    const int tableWidth = m_positions[m_nColumnCount];
    // A table width of zero must stop here, since the scale divides by it.
    if (tableWidth <= 0 || printable.Width() <= 0) {
        AfxMessageBox(IDS_LIST_NO_ROOM, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Fits the table to the full printable width: 3000 pixels over 150 give 20, and the edges
    // become 0, 2000 and 3000.
    const double scale = static_cast<double>(printable.Width()) / tableWidth;
    for (int& p : m_positions)
        p = static_cast<int>(p * scale);

    CRect rest = printable;
    // A trial run without drawing: what remains of rest is the height left for the rows.
    ColumnHeaderLine(dc, rest, false);
    HeaderLine(dc, rest, 1, 1, false);
    Footer(dc, rest, false);
    // A row takes its height and one pixel, as in OnPrint, and one row is held back: 2000 pixels
    // at 40 a row give 2000 / 41 - 1 = 47.
    m_nRowsPerPage = (rest.bottom - rest.top) / (m_bodyChar.cy + 1) - 1;
    if (m_nRowsPerPage < 1) {
        AfxMessageBox(IDS_LIST_NO_ROOM, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    info.m_nMaxPage = m_nRowCount / m_nRowsPerPage + 1;
    return TRUE;
}

int CListPrinter::HeaderLine(CDC* dc, CRect& rect, int page, int count, bool draw)
{
    CFont* old = dc->SelectObject(&m_titleFont);
    int height = 0;
    int pageWidth = 0;
    if (!m_strPageFormat.empty()) {
        const std::string text = FormatPage(m_strPageFormat, page, count);
        CRect box(rect.left, rect.top, rect.right, rect.top);
        dc->DrawText(text, &box, DT_WORDBREAK | DT_RIGHT | DT_CALCRECT);
        // Moves the measured box against the right edge: one from 100 to 300 in a line ending at
        // 1000 becomes 800 to 1000.
        box.OffsetRect(rect.right - box.right, 0);
        if (draw)
            dc->DrawText(text, &box, DT_WORDBREAK | DT_RIGHT);
        pageWidth = box.Width();
        height = box.Height();
    }
    if (!m_strHeader.empty()) {
        CRect box(rect.left, rect.top, rect.right - pageWidth, rect.top);
        dc->DrawText(m_strHeader, &box, DT_WORDBREAK | DT_LEFT | DT_CALCRECT);
        // Drawn across all the room it has, not only the measured width, which a rounding
        // could make wrap.
        CRect room(rect.left, rect.top, std::max(rect.left, rect.right - pageWidth), rect.top + box.Height());
        if (draw)
            dc->DrawText(m_strHeader, &room, DT_WORDBREAK | DT_LEFT);
        height = std::max(height, static_cast<int>(box.Height()));
    }
    dc->SelectObject(old);
    rect.top += height;
    return height;
}

UINT CListPrinter::AlignOf(int format)
{
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_CENTER: return DT_CENTER;
    case LVCFMT_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

void CListPrinter::Cell(CDC* dc, const CRect& cell, const std::string& text, int column, bool withText)
{
    if (withText && !text.empty()) {
        CRect inner = cell;
        inner.DeflateRect(2, 0);
        dc->DrawText(text, &inner, AlignOf(m_formats[column]) | DT_VCENTER | DT_SINGLELINE);
    }
    // Only the left and top sides are drawn; the next cell or row supplies the others, and OnPrint
    // closes the right and bottom edges of the table.
    dc->MoveTo(cell.left, cell.bottom);
    dc->LineTo(cell.left, cell.top);
    dc->LineTo(cell.right, cell.top);
}

void CListPrinter::ColumnHeaderLine(CDC* dc, CRect& rect, bool draw)
{
    if (draw) {
        CFont* old = dc->SelectObject(&m_bodyFont);
        for (int i = 0; i < m_nColumnCount; ++i) {
            const CRect cell(rect.left + m_positions[i], rect.top, rect.left + m_positions[i + 1], rect.top + m_bodyChar.cy);
            dc->Rectangle(&cell);
            Cell(dc, cell, m_titles[i], i, true);
        }
        dc->SelectObject(old);
    }
    rect.top += m_bodyChar.cy;
}

void CListPrinter::Footer(CDC* dc, CRect& rect, bool draw)
{
    CFont* old = dc->SelectObject(&m_footerFont);
    int height = 0;
    if (!m_strFooter.empty()) {
        CRect box(rect.left, rect.top, rect.right, rect.top);
        dc->DrawText(m_strFooter, &box, DT_WORDBREAK | DT_LEFT | DT_CALCRECT);
        if (draw)
            dc->DrawText(m_strFooter, &box, DT_WORDBREAK | DT_LEFT);
        height = box.Height();
    }
    dc->SelectObject(old);
    // OnPrint places the footer by this height, so a measuring call must come before the first
    // drawing one.
    if (!draw)
        m_nFooterHeight = height + 2;
    rect.bottom -= height;
}

void CListPrinter::OnPrint(CDC* dc, CPrintInfo& info)
{
    CRect rect = PrintableRect(dc, info);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HeaderLine(dc, rect, info.m_nCurPage, info.m_nMaxPage, true);
    ColumnHeaderLine(dc, rect, true);

    CFont* old = dc->SelectObject(&m_bodyFont);
    // Pages count from 1: with 47 rows a page, page 3 starts at row 94.
    const int firstRow = (info.m_nCurPage - 1) * m_nRowsPerPage;
    int y = rect.top;
    for (int r = 0; r < m_nRowsPerPage; ++r) {
        const int row = firstRow + r;
        for (int i = 0; i < m_nColumnCount; ++i) {
            const CRect cell(rect.left + m_positions[i], y, rect.left + m_positions[i + 1], y + m_bodyChar.cy);
            // Past the last row the grid goes on with empty cells, so a short page is ruled to the
            // same height as a full one.
            const bool exists = row < m_nRowCount && m_pList;
            Cell(dc, cell, exists ? m_pList->GetItemText(row, i) : std::string(), i, exists);
        }
        dc->MoveTo(rect.left + m_positions[m_nColumnCount], y);
        dc->LineTo(rect.left + m_positions[m_nColumnCount], y + m_bodyChar.cy);
        y += m_bodyChar.cy + 1;
    }
    dc->MoveTo(rect.left, y);
    dc->LineTo(rect.left + m_positions[m_nColumnCount], y);
    dc->SelectObject(old);

    // Computed again, because the header lines have moved the top of rect.
    CRect footer = PrintableRect(dc, info);
    footer.top = footer.bottom - m_nFooterHeight;
    Footer(dc, footer, true);
    dc->SetBkMode(oldMode);
}
