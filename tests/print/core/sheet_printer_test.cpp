// The sheet renderer on a recording DC: sheet counts, which item lands in which slot of which
// sheet, the corrections, the pass filter, the half turn of a folded card, mirror, bleed with
// the disc clip, off-screen slots.
#include "print_fixtures.h"

#include "document/draw_poly.h"
#include "resources/print_ids.h"

#include <cmath>
#include <numbers>

// Prints sheets of small drawings on a recording device context and works out by hand where each
// box must land. Most tests make a paper, add coloured boxes, set options on the open-document set
// and then print one sheet through the fixture's printer. The paper has to be made before Ready or
// Sheet takes the print set, since the set compares paper ids. Where printing turns or mirrors an
// object for a moment, the tests also check that the object is left as it was.
TEST_F(PrintTest, SheetCountFollowsSlotsCopiesAndStartSlot)
{
    struct Case {
        int cols, rows, start, copies;
        BOOL duplex;
        int sheets;
    };
    // Seven items on six slots spill onto a second sheet. A start of -5 counts as 0, since six
    // items would not fit on one sheet from a later slot.
    const Case cases[] = {
        {3, 2, 4, 3, FALSE, 2},  // 6 slots, 3 items from slot 4: slots 4, 5 and 0 of the next
        {3, 2, 0, 6, FALSE, 1},
        {3, 2, 0, 7, FALSE, 2},
        {3, 2, 0, 0, FALSE, 1},  // nothing to print is still one sheet
        {3, 2, 9, 1, FALSE, 1},  // the start slot is held inside the first sheet
        {3, 2, -5, 6, FALSE, 1},
        {1, 1, 0, 2, TRUE, 4},   // both sides: two sheets, each twice
    };
    for (const Case& c : cases) {
        MakeLabels(doc.GetPaper(), c.cols, c.rows, 200, 100);
        doc.GetPaper().RV = doc.GetPaper().duplex = c.duplex;
        set.m_nStartSlot = c.start;
        set.SetCopies(0, c.copies);
        Ready();
        EXPECT_EQ(c.sheets, printer.GetPrintSheetCount()) << c.cols << "x" << c.rows << " start " << c.start;
    }
}

TEST_F(PrintTest, ItemsFillTheSlotsFromTheStartSlotOverTheSheets)
{
    MakeLabels(doc.GetPaper(), 3, 2, 200, 100); // slots at (100 + 200 col, 100 + 100 row)
    AddBox(doc, CRect(10, 20, 60, 50), 0);
    set.m_nStartSlot = 4;
    set.SetCopies(0, 3);
    // Slot 4 is column 1 of row 1, at (300, 200), and the box sits (10, 20) inside it, giving
    // (310, 220). Slot 5 follows at (510, 220), and the third item opens sheet 2 in slot 0.
    EXPECT_EQ((std::vector<CPoint>{{310, 220}, {510, 220}}), Sheet(1));
    EXPECT_EQ((std::vector<CPoint>{{110, 120}}), Sheet(2));
    // Sheets are asked for from 1 but the view keeps the index from 0, so it holds 1 after
    // Sheet(2).
    EXPECT_EQ(1, view.m_nPrintSheet);
}

TEST_F(PrintTest, SeveralDrawingsOfOnePaperShareTheSheet)
{
    CDrawDoc second;
    MakeLabels(doc.GetPaper(), 3, 2, 200, 100);
    // The same columns and rows give both papers the same id, which lets the two drawings share a
    // sheet.
    MakeLabels(second.GetPaper(), 3, 2, 200, 100);
    AddBox(doc, CRect(10, 20, 60, 50), 0);
    AddBox(second, CRect(10, 20, 60, 50), 0, RGB(0, 0, 200));
    set.Add(&second);
    set.SetCopies(0, 2);
    set.SetCopies(1, 2);
    set.SetReference(&doc, TRUE);
    // Copies are laid drawing by drawing: the first takes slots 0 and 1, the second slots 2 and 3,
    // the last of these starting the second row at (110, 220).
    EXPECT_EQ((std::vector<CPoint>{{110, 120}, {310, 120}}), Sheet(1));
    EXPECT_EQ((std::vector<CPoint>{{510, 120}, {110, 220}}), Sheet(1, RGB(0, 0, 200)));
    set.SetCopies(1, 0); // left out of the print
    EXPECT_TRUE(Sheet(1, RGB(0, 0, 200)).empty());
}

TEST_F(PrintTest, CorrectionsMoveEverySlotLessThePrintersCorner)
{
    MakeLabels(doc.GetPaper(), 1, 1, 200, 100, 100, 200);
    AddBox(doc, CRect(0, 0, 50, 50), 0);
    printer.m_nCorrectionCx = 25;
    printer.m_nCorrectionCy = -10;
    printer.m_printerOffset = CPoint(17, 20);
    // The correction is added and the printer's corner taken off: 100 + 25 - 17 = 108 and 200 - 10
    // - 20 = 170.
    EXPECT_EQ((std::vector<CPoint>{{108, 170}}), Sheet(1));
}

TEST_F(PrintTest, PassesPrintOneSideEachAndAFoldedCardTurnsItsOuterPage)
{
    // Portrait card folded across its height, both sides: pages 0 and 2 (the outside, two
    // halves) go on the front, page 1 (the inside) on the back; page 2 is printed turned.
    MakeFoldedCard(doc.GetPaper(), 400, 600, true);
    AddBox(doc, CRect(10, 10, 30, 30), 0, RGB(1, 0, 0));
    AddBox(doc, CRect(10, 10, 30, 30), 1, RGB(2, 0, 0));
    CDrawRect* inside = AddBox(doc, CRect(10, 10, 30, 30), 2, RGB(3, 0, 0));
    const CPoint before = inside->GetFrame()[0];
    // Each page's box has its own red value, page number plus one, so the colours found on a sheet
    // give back the pages printed there. The sheet is printed anew for each colour.
    auto pages = [&](int pass, int sheet) {
        view.m_nPrintPass = pass;
        std::vector<int> seen;
        for (COLORREF c : {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0)})
            if (!Sheet(sheet, c).empty())
                seen.push_back(GetRValue(c) - 1);
        return seen;
    };
    Ready();
    EXPECT_EQ(2, printer.GetPrintSheetCount());
    // Pass 0 holds both sides, front as sheet 1 and back as sheet 2. Passes 1 and 2 hold one side
    // each, so the back becomes sheet 1 of pass 2.
    EXPECT_EQ((std::vector<int>{0, 2}), pages(0, 1));
    EXPECT_EQ((std::vector<int>{1}), pages(0, 2));
    EXPECT_EQ((std::vector<int>{0, 2}), pages(1, 1));
    EXPECT_EQ((std::vector<int>{1}), pages(2, 1));
    // The lambda sets the pass before the count is taken, as the count depends on it: 2 sheets for
    // pass 0, 1 for pass 1.
    EXPECT_EQ(1, [&] { view.m_nPrintPass = 1; return printer.GetPrintSheetCount(); }());
    // The turned page is drawn about the centre of its page and comes back unchanged.
    view.m_nPrintPass = 1;
    SIZE page{};
    int borderless = 0;
    doc.GetPaper().GetPageSize(2, &page, &borderless, FALSE);
    const std::vector<CPoint> turned = Sheet(1, RGB(3, 0, 0));
    ASSERT_FALSE(turned.empty());
    // A half turn sends the box's far corner (30, 30) to (cx - 30, cy - 30), which becomes the new
    // top-left corner.
    EXPECT_NEAR(page.cx - 30, turned[0].x, 1);
    EXPECT_NEAR(page.cy - 30, turned[0].y, 1);
    EXPECT_EQ(before, inside->GetFrame()[0]);
    EXPECT_EQ(0.0, inside->GetAngle());
}

TEST_F(PrintTest, MirroredPrintingPutsTheObjectAcrossTheAxisAndLeavesItAsItWas)
{
    MakeLabels(doc.GetPaper(), 1, 1, 800, 1000, 0, 0);
    RECT margins{};
    doc.GetMargins(&margins);
    SIZE page{};
    int borderless = 0;
    doc.GetPaper().GetPageSize(0, &page, &borderless, FALSE);
    // The mirror axis is midway between the left and right margins, which is not the middle of the
    // page when the margins differ.
    const int axis = (page.cx - margins.right - margins.left) / 2 + margins.left;
    CDrawRect* box = AddBox(doc, CRect(axis - 150, 300, axis - 50, 400), 0);
    // The box is turned first, so that the check covers the restoring of a frame and an angle that
    // are not the plain ones.
    box->RotateBy(nullptr, 30);
    CPoint frame[5];
    std::copy(box->GetFrame(), box->GetFrame() + 5, frame);
    const double angle = box->GetAngle();
    set.m_bMirror = TRUE;
    Ready();
    CRecordingDC dc;
    printer.PrintSheet(&dc, 1, FALSE, nullptr);
    // The painted figure's centre, from its extreme points.
    int minX = INT_MAX, maxX = INT_MIN;
    for (const CGdiRecord& r : dc.Records())
        if (r.brush.lbColor == RGB(200, 0, 0))
            for (const CPoint& p : r.points)
                minX = std::min(minX, static_cast<int>(p.x)), maxX = std::max(maxX, static_cast<int>(p.x));
    ASSERT_LT(minX, maxX);
    // The box's centre lies 100 units left of the axis and must come out 100 units right of it; 2
    // units are allowed for rounding.
    EXPECT_NEAR(axis + 100, (minX + maxX) / 2, 2);
    EXPECT_TRUE(std::equal(frame, frame + 5, box->GetFrame()));
    EXPECT_EQ(angle, box->GetAngle());
}

TEST_F(PrintTest, APointListIsMirroredPointByPointAndRestored)
{
    MakeLabels(doc.GetPaper(), 1, 1, 800, 1000, 0, 0);
    auto* line = doc.Add(std::make_unique<CDrawPoly>(CRect(0, 0, 1, 1)), 0);
    line->AddPoint(CPoint(100, 100), nullptr);
    line->AddPoint(CPoint(200, 100), nullptr);
    line->AddPoint(CPoint(200, 300), nullptr);
    line->RecalcBounds(nullptr);
    set.m_bMirror = TRUE;
    Ready();
    CRecordingDC dc;
    printer.PrintSheet(&dc, 1, FALSE, nullptr);
    // The points belong to the drawing itself, so a mirrored print must hand them back exactly, or
    // each print would alter the document.
    EXPECT_EQ(CPoint(100, 100), line->GetPoints()[0]);
    EXPECT_EQ(CPoint(200, 300), line->GetPoints()[2]);
}

TEST_F(PrintTest, ADiscSlotIsClippedToItsElementWithoutItsHoleAndTheClipGrowsWithTheBleed)
{
    MakeDisc(doc.GetPaper());
    AddBox(doc, CRect(0, 0, 100, 100), 0);
    set.m_nBleed = 10;
    Ready();
    CRecordingDC dc;
    printer.PrintSheet(&dc, 1, FALSE, nullptr);
    const auto ellipses = dc.RecordsOf(GdiOp::Ellipse);
    ASSERT_EQ(2u, ellipses.size());
    EXPECT_TRUE(ellipses[0].inPath);
    SIZE element{};
    doc.GetPaper().GetElementSize(0, &element, FALSE);
    SIZE page{};
    int borderless = 0;
    doc.GetPaper().GetPageSize(0, &page, &borderless, FALSE);
    // The bleed of 10 adds 10/200 of the page width, a twentieth, on each side. The same amount,
    // taken from the width, is used vertically.
    const int dx = MulDiv(page.cx, 10, 200);
    EXPECT_EQ(CPoint(-dx, -dx), ellipses[0].points[0]);
    EXPECT_EQ(CPoint(element.cx + dx, element.cy + dx), ellipses[0].points[1]);
    // The hole keeps its size on the label, centred, and is taken out of the clip.
    SIZE hole{};
    doc.GetPaper().GetHoleSize(0, &hole);
    EXPECT_TRUE(ellipses[1].inPath);
    // Halves are cut to whole units before subtracting, and the far edge is the near edge plus the
    // full size. With an element of 100 and a hole of 15, the hole runs from 43 to 58 and keeps
    // its 15.
    EXPECT_EQ(CPoint(element.cx / 2 - hole.cx / 2, element.cy / 2 - hole.cy / 2), ellipses[1].points[0]);
    EXPECT_EQ(CPoint(element.cx / 2 - hole.cx / 2 + hole.cx, element.cy / 2 - hole.cy / 2 + hole.cy), ellipses[1].points[1]);
    const auto clips = dc.RecordsOf(GdiOp::SelectClipPath);
    ASSERT_EQ(2u, clips.size());
    // The order matters: the disc first narrows the clip, then the hole is cut out of it.
    EXPECT_EQ(DWORD(RGN_AND), clips[0].param);
    EXPECT_EQ(DWORD(RGN_DIFF), clips[1].param);
}

TEST_F(PrintTest, BlendedObjectsAreDrawnOffScreenOnlyWhenPrinting)
{
    MakeLabels(doc.GetPaper(), 2, 1, 200, 100);
    CDrawRect* box = AddBox(doc, CRect(0, 0, 50, 50), 0);
    // A half-transparent box is what sends its slot through the off-screen path.
    box->GetEffect()->m_nTransparency = 128;
    set.SetCopies(0, 2);
    struct Notices : IPrintProgress {
        int shown = 0;
        void ShowOffscreenNotice() override { ++shown; }
    } notices;
    Ready();
    CRecordingDC dc;
    printer.PrintSheet(&dc, 1, FALSE, &notices);
    const auto blits = dc.RecordsOf(GdiOp::StretchBlt);
    ASSERT_EQ(2u, blits.size());
    // One blit is made for each slot, and the second lands on slot 1 at 100 + 200 = 300. The
    // notice is likewise shown once per slot.
    EXPECT_EQ(CPoint(300, 100), blits[1].points[0]);
    EXPECT_EQ(2, notices.shown);
    // A fresh device context keeps the blits of the printed sheet out of the preview's check.
    CRecordingDC preview;
    printer.PrintSheet(&preview, 1, TRUE, &notices);
    EXPECT_TRUE(preview.RecordsOf(GdiOp::StretchBlt).empty());
}

TEST_F(PrintTest, ASlotTooLargeToRenderOffScreenIsSkippedWithAMessage)
{
    MakeLabels(doc.GetPaper(), 1, 1, 5000, 5000, 0, 0);
    CDrawRect* box = AddBox(doc, CRect(0, 0, 50, 50), 0);
    box->GetEffect()->m_nTransparency = 128;
    // Giving the message a text here lets the box be recognised by its words.
    ui.strings[IDS_PRINT_SLOT_SKIPPED] = "skipped";
    EXPECT_TRUE(Sheet(1).empty());
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("skipped", ui.boxes[0].text);
}

TEST_F(PrintTest, OutlinesShowOnPreviewPagesWhenAskedAndAlwaysOnATestPrint)
{
    MakeLabels(doc.GetPaper(), 3, 2, 200, 100);
    Ready();
    // No box is added to the drawing, so whatever the device context records comes from the
    // outlines.
    auto outlines = [&](BOOL preview) {
        CRecordingDC dc;
        printer.PrintSheet(&dc, 1, preview, nullptr);
        return dc.Records().size();
    };
    EXPECT_EQ(0u, outlines(TRUE));
    set.m_bShowSlotOutlines = TRUE;
    EXPECT_GT(outlines(TRUE), 0u);
    // The switch is still on here, yet an ordinary print draws no outlines; only the test print
    // flag set next brings them onto paper.
    EXPECT_EQ(0u, outlines(FALSE));
    set.m_bTestPrint = TRUE;
    EXPECT_GT(outlines(FALSE), 0u);
}
