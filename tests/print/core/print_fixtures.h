// Helpers of the printing tests: a drawing registered in an open-document set with a view,
// label sheets and folded cards made in code (sizes chosen so that document units come out
// whole), coloured boxes, and where a recording DC saw a colour painted.
#pragma once

#include "document/draw_doc.h"
#include "document/draw_rect.h"
#include "platform/gdi/recording_dc.h"
#include "print/core/sheet_printer.h"
#include "support/recording_ui.h"
#include "view/core/open_doc_set.h"
#include "view/core/view_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

// 254 tenths of a millimetre are 100 document units.
constexpr int kUnit = 254;

// cols x rows labels of w x h units from (x0, y0) units on an A4 sheet, no gaps.
inline void MakeLabels(CPapier& p, int cols, int rows, int w, int h, int x0 = 100, int y0 = 100)
{
    p.id = 4000 + cols * 10 + rows;
    p.taillex = 2100;
    p.tailley = 2970;
    p.nbZones = 1;
    p.pli = p.RV = p.duplex = 0;
    p.sansMarge = 0;
    p.zones[0] = PaperZone{};
    PaperZone& z = p.zones[0];
    z.taillex = w * kUnit / 100;
    z.tailley = h * kUnit / 100;
    z.elementx = cols;
    z.elementy = rows;
    z.originex = x0 * kUnit / 100;
    z.originey = y0 * kUnit / 100;
}

// A card of w x h units folded across its height (pli 2), one per sheet, printed recto only or
// on both sides.
inline void MakeFoldedCard(CPapier& p, int w, int h, bool bothSides)
{
    MakeLabels(p, 1, 1, w, h, 0, 0);
    p.id = 5000;
    p.taillex = w * kUnit / 100;
    p.tailley = h * kUnit / 100;
    p.pli = 2;
    p.RV = p.duplex = bothSides ? 1 : 0;
}

// The top-left corner of every record that painted with the brush colour, in order.
inline std::vector<CPoint> CornersOf(const CRecordingDC& dc, COLORREF colour)
{
    std::vector<CPoint> corners;
    for (const CGdiRecord& r : dc.Records()) {
        if (r.points.empty() || r.brush.lbColor != colour || r.brush.lbStyle != BS_SOLID)
            continue;
        CPoint c(INT_MAX, INT_MAX);
        for (const CPoint& p : r.points)
            c = CPoint(std::min(c.x, p.x), std::min(c.y, p.y));
        // A figure filled and outlined in two calls is one corner.
        if (corners.empty() || corners.back() != c)
            corners.push_back(c);
    }
    return corners;
}

class PrintTest : public ::testing::Test {
protected:
    PrintTest() : view(&doc), printer(view, set)
    {
        set.Add(&doc);
        set.SetReference(&doc, TRUE);
        view.m_rcPrintable = CPoint(0, 0);
        printer.m_printerOffset = CPoint(0, 0);
        set.m_bShowSlotOutlines = FALSE;
    }
    // The colour boxes of one printed sheet (page from 1).
    std::vector<CPoint> Sheet(int page, COLORREF colour = RGB(200, 0, 0), BOOL preview = FALSE)
    {
        Ready();
        CRecordingDC dc;
        printer.PrintSheet(&dc, page, preview, nullptr);
        return CornersOf(dc, colour);
    }

    // The print set is taken once the test's paper is made (the set compares paper ids).
    void Ready() { set.SetReference(set.GetReference() ? set.GetReference() : &doc, TRUE); }

    RecordingUi ui;
    CDrawDoc doc;
    TestView view;
    COpenDocSet set;
    CSheetPrinter printer;
};
