// List printing: the rows of a list laid out as a ruled table across the printable width,
// with a header line (a title on the left, the page number on the right), the column
// headers, the rows and a footer on every page. The printer DC keeps its default mapping:
// every length is a printer pixel. The list is read through IListSource. No window code.
#pragma once

#include "print/core/print_loop.h"
#include "platform/gdi/gdi_objects.h"

#include <memory>
#include <string>
#include <vector>

// Column formats, as a list control's header gives them.
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2, LVCFMT_JUSTIFYMASK = 3 };

class IListSource {
public:
    virtual ~IListSource() = default;
    virtual int GetColumnCount() const = 0;
    virtual int GetColumnWidth(int column) const = 0;
    virtual int GetColumnFormat(int column) const = 0;
    virtual std::string GetColumnTitle(int column) const = 0;
    virtual std::string GetItemText(int row, int column) const = 0;
};

class CListPrinter : public IPrintPages {
public:
    // Reads the columns; FALSE without a list, rows or columns.
    BOOL PrepareColumns(const IListSource* list, int rowCount);
    // Fonts, sizes, the table's scale and the rows per page for the printer; FALSE (after a
    // message) when a page has no room for a row or the columns have no width.
    BOOL BeginPrinting(CDC* dc, CPrintInfo& info);
    void OnPrint(CDC* dc, CPrintInfo& info) override;

    // Page format with its %d placeholders filled by the page number and the page count.
    static std::string FormatPage(const std::string& format, int page, int count);

    int m_margins[4] = {8, 15, 8, 15}; // left, top, right, bottom, millimetres
    std::string m_strHeader;
    std::string m_strFooter;
    std::string m_strPageFormat;
    std::string m_strTitleFace = "Arial", m_strFooterFace = "Arial", m_strBodyFace = "Arial";
    int m_nTitleSize = 12, m_nFooterSize = 6, m_nBodySize = 8;
    BOOL m_bShowMargins = FALSE;
    int m_nRowCount = 0;
    const IListSource* m_pList = nullptr;

    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetRowHeight() const { return m_bodyChar.cy; }
    const std::vector<int>& GetColumnPositions() const { return m_positions; }

private:
    CRect PrintableRect(CDC* dc, const CPrintInfo& info) const;
    int HeaderLine(CDC* dc, CRect& rect, int page, int count, bool draw);
    void ColumnHeaderLine(CDC* dc, CRect& rect, bool draw);
    void Footer(CDC* dc, CRect& rect, bool draw);
    void Cell(CDC* dc, const CRect& cell, const std::string& text, int column, bool withText);
    static UINT AlignOf(int format);

    CFont m_bodyFont, m_titleFont, m_footerFont;
    CSize m_bodyChar, m_titleChar, m_footerChar;
    std::vector<int> m_positions;
    std::vector<int> m_formats;
    std::vector<std::string> m_titles;
    int m_nRowsPerPage = 1;
    int m_nColumnCount = 0;
    int m_nFooterHeight = 0;
};
