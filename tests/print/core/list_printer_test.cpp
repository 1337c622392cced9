// The ruled table of list printing on a recording DC at a printer's resolution.
#include "print/core/list_printer.h"
#include "platform/gdi/recording_dc.h"
#include "resources/print_ids.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

// Lays out and prints a small made-up table on a recording device context and checks the drawing
// calls it kept. The source makes each cell's text from its row and column, so a recorded string
// tells which cell was drawn. The fixture tests call PrepareColumns with the source and a row
// count, then BeginPrinting, which fills the column positions, the rows per page and m_nMaxPage.
// OnPrint then draws the page chosen by m_nCurPage.
struct TableSource : IListSource {
    std::vector<int> widths{100, 50, 50};
    std::vector<int> formats{LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
    int GetColumnCount() const override { return static_cast<int>(widths.size()); }
    int GetColumnWidth(int c) const override { return widths[c]; }
    int GetColumnFormat(int c) const override { return formats[c]; }
    std::string GetColumnTitle(int c) const override { return c == 1 ? "" : "Col" + std::to_string(c); }
    std::string GetItemText(int row, int c) const override { return "r" + std::to_string(row) + "c" + std::to_string(c); }
};

class ListPrint : public ::testing::Test {
protected:
    ListPrint() : dc(4960, 7016) // A4 at 600 dpi
    {
        dc.SetDeviceCaps(LOGPIXELSX, 600);
        dc.SetDeviceCaps(LOGPIXELSY, 600);
        dc.SetDeviceCaps(HORZRES, 4960);
        dc.SetDeviceCaps(VERTRES, 7016);
    }
    RecordingUi ui;
    CRecordingDC dc;
    TableSource source;
    CListPrinter printer;
    CPrintInfo info;
};

} // namespace

TEST_F(ListPrint, ColumnsFillThePrintableWidthAndRowsRunOverPages)
{
    ASSERT_TRUE(printer.PrepareColumns(&source, 200));
    printer.m_strHeader = "Carnet d'adresses\r\n";
    printer.m_strPageFormat = "Page %d sur %d";
    ASSERT_TRUE(printer.BeginPrinting(&dc, info));
    // MulDiv rounds 188.98 to 189 for each side, so 4960 - 378 leaves 4582. The widths 100, 50 and
    // 50 are shares of that: the first column takes half and ends near 2291.
    const int printable = 4960 - 2 * MulDiv(800, 600, 2540);
    EXPECT_NEAR(printable, printer.GetColumnPositions().back(), 1);
    EXPECT_NEAR(printable / 2, printer.GetColumnPositions()[1], 1);
    EXPECT_GT(printer.GetRowsPerPage(), 1);
    EXPECT_EQ(200 / printer.GetRowsPerPage() + 1, info.m_nMaxPage);

    info.m_nCurPage = 2;
    printer.OnPrint(&dc, info);
    std::vector<std::string> texts;
    for (const CGdiRecord& r : dc.RecordsOf(GdiOp::DrawText))
        texts.push_back(r.text);
    const std::string pageLine = "Page 2 sur " + std::to_string(info.m_nMaxPage);
    EXPECT_NE(std::find(texts.begin(), texts.end(), pageLine), texts.end());
    // Rows count from 0 and page 1 holds rows 0 to perPage - 1, so page 2 opens with the row
    // numbered perPage.
    const std::string firstRow = "r" + std::to_string(printer.GetRowsPerPage()) + "c0";
    EXPECT_NE(std::find(texts.begin(), texts.end(), firstRow), texts.end()) << ::testing::PrintToString(texts);
    // Right-aligned cells say so.
    for (const CGdiRecord& r : dc.RecordsOf(GdiOp::DrawText))
        if (r.text == "r" + std::to_string(printer.GetRowsPerPage()) + "c1")
            EXPECT_TRUE(r.param & DT_RIGHT);
}

TEST_F(ListPrint, TwiceThePageOfRowsMakesThreePagesTheLastOneRuledButEmpty)
{
    // The rows per page are known only after BeginPrinting, so a one-row run measures them before
    // the real row count is set.
    ASSERT_TRUE(printer.PrepareColumns(&source, 1));
    ASSERT_TRUE(printer.BeginPrinting(&dc, info));
    const int perPage = printer.GetRowsPerPage();
    ASSERT_TRUE(printer.PrepareColumns(&source, 2 * perPage));
    ASSERT_TRUE(printer.BeginPrinting(&dc, info));
    // The count is rows / perPage + 1 in whole numbers, so an exact multiple gets one page more: 2
    // * perPage / perPage + 1 = 3.
    EXPECT_EQ(3, info.m_nMaxPage);
    info.m_nCurPage = 3;
    printer.OnPrint(&dc, info);
    // Only cell texts start with 'r', as titles start with "Col" or are empty; none may appear on
    // the last page.
    for (const CGdiRecord& r : dc.RecordsOf(GdiOp::DrawText))
        EXPECT_NE('r', r.text.empty() ? ' ' : r.text[0]) << r.text;
    EXPECT_GT(dc.RecordsOf(GdiOp::LineTo).size(), static_cast<size_t>(perPage * 3));
}

TEST_F(ListPrint, APageWithoutRoomForARowIsRefusedWithAMessage)
{
    ASSERT_TRUE(printer.PrepareColumns(&source, 40));
    dc.SetDeviceCaps(VERTRES, 800);
    ASSERT_FALSE(printer.BeginPrinting(&dc, info));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("#" + std::to_string(IDS_LIST_NO_ROOM), ui.boxes[0].text);
}

TEST_F(ListPrint, ColumnsWithoutWidthAreRefusedWithAMessage)
{
    source.widths = {0, 0, 0};
    // PrepareColumns accepts zero widths; it is BeginPrinting that refuses them, with one message
    // box.
    ASSERT_TRUE(printer.PrepareColumns(&source, 3));
    EXPECT_FALSE(printer.BeginPrinting(&dc, info));
    EXPECT_EQ(1u, ui.boxes.size());
    EXPECT_FALSE(printer.PrepareColumns(nullptr, 3));
    EXPECT_FALSE(printer.PrepareColumns(&source, 0));
}

TEST(ListPrintFormat, PageFormatFillsOnlyNumberPlaceholders)
{
    EXPECT_EQ("Page 2 / 5", CListPrinter::FormatPage("Page %d / %d", 2, 5));
    // "%%" becomes a single percent sign, the first "%d" takes 3, and "%s" stays as text, leaving
    // the 9 unused.
    EXPECT_EQ("100% : 3 %s", CListPrinter::FormatPage("100%% : %d %s", 3, 9));
}
