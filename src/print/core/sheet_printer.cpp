/*
 * Prints one sheet by walking all slots of all compatible drawings and drawing just the objects
 * that fall on it. PrintSheet stores the sheet number in the view, PrintSlots moves the shared
 * paper's slot counter through copies and recipients, and PrintSlot asks IsOnPrintSheet about each
 * object before placing it. The counter is shared state, so the page count and the printing must
 * advance it alike. Objects are turned or mirrored by changing the document's own data for the
 * time of the drawing and putting it back afterwards.
 */
#include "print/core/sheet_printer.h"

#include "document/draw_doc.h"
#include "document/draw_obj.h"
#include "document/draw_poly.h"
#include "document/paper/papier.h"
#include "platform/core/transform3.h"
#include "platform/core/ui_services.h"
#include "platform/gdi/dc.h"
#include "resources/print_ids.h"
#include "text/text_defaults.h"
#include "view/core/draw_view_model.h"
#include "view/core/open_doc_set.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The largest off-screen slot (one pixel per document unit): a sheet of 1 by 1.4 metres.
constexpr int kMaxOffscreenSide = 4000;

int CopiesOf(const COpenDocSet& set, const CDrawDoc* doc) { return set.GetCopies(set.IndexOf(doc)); }

BOOL UsesRecipients(const CDrawDoc& doc)
{
    BOOL recipient = FALSE, sender = FALSE;
    GetDocumentFieldUse(doc, recipient, sender);
    return recipient;
}

CMatrix3 Translation(float dx, float dy)
{
    CMatrix3 t;
    t.m[2] = dx;
    t.m[5] = dy;
    return t;
}

CPoint Transformed(const CMatrix3& m, const POINT& p)
{
    // Coordinates are cut toward zero, 2.7 to 2 and -2.7 to -2. A transform therefore cannot be
    // undone by its inverse, and callers restore saved points instead.
    CVector3 out;
    CVector3(static_cast<float>(p.x), static_cast<float>(p.y), 1).Transform(out, m);
    return CPoint(static_cast<int>(std::trunc(out.x)), static_cast<int>(std::trunc(out.y)));
}

} // namespace

// The offset starts with the view's value; a print job replaces it with the one of its printer DC.
CSheetPrinter::CSheetPrinter(CDrawViewModel& view, COpenDocSet& set)
    : m_printerOffset(view.m_rcPrintable), m_view(view), m_set(set)
{
}

int CSheetPrinter::GetStartSlot(const CPapier& paper) const
{
    const int slots = paper.GetSlotCount(0);
    // Without slots the upper bound becomes 0 instead of -1, as clamp needs its bounds in order.
    return std::clamp(m_set.m_nStartSlot, 0, std::max(0, slots - 1));
}

CPoint CSheetPrinter::CalibrationOffset() const
{
    // The DC's origin is the corner of the printable area, so the unprintable corner is taken off
    // to measure from the sheet's edge. A correction of 3 with a corner of 25 gives -22.
    return CPoint(m_nCorrectionCx - m_printerOffset.x, m_nCorrectionCy - m_printerOffset.y);
}

int CSheetPrinter::GetPrintSheetCount() const
{
    int position = -1;
    CDrawDoc* first = m_set.NextCompatible(position, TRUE);
    if (!first)
        return 1;
    CPapier& paper = first->GetPaper();
    // Start slot and total advance must match those in PrintSlots, or the job would have too many
    // or too few pages. A merge drawing with 2 copies and 3 recipients adds 6 slots here and takes
    // six steps of 1 there.
    paper.SetSlotCounter(GetStartSlot(paper));
    // Only drawings that print once per recipient take the recipient count, as their slots do.
    for (position = -1; CDrawDoc* doc = m_set.NextCompatible(position, TRUE);)
        paper.AddToSlotCounter(CopiesOf(m_set, doc) * (UsesRecipients(*doc) ? m_set.GetRecipientCount() : 1));
    return std::max(1, paper.GetSheetCount(0, m_view.m_nPrintPass));
}

void CSheetPrinter::PrintSheet(CDC* dc, int page, BOOL preview, IPrintProgress* progress)
{
    CWaitCursor wait;
    // Pages count from 1, sheets from 0. IsOnPrintSheet compares with this value, so it is set
    // before the slots are walked.
    m_view.m_nPrintSheet = page - 1;
    PrintSlots(dc, preview, progress);
    CDrawDoc* doc = m_view.GetDrawDoc();
    if (!doc || !(m_set.m_bTestPrint || (preview && m_set.m_bShowSlotOutlines)))
        return;
    const CPapier& paper = doc->GetPaper();
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    const CPoint offset = CalibrationOffset();
    // 254 paper units make an inch, that is 100 logical units: a width of 2100 becomes 827.
    const RECT sheet{0, 0, MulDiv(paper.taillex, 100, 254), MulDiv(paper.tailley, 100, 254)};
    paper.Draw(dc, &offset, &sheet, -1, FALSE, doc->m_bLandscape);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CSheetPrinter::PrintSlots(CDC* dc, BOOL preview, IPrintProgress* progress)
{
    // This matters for the StretchBlt of off-screen slots, which enlarges them to the printer's
    // resolution.
    dc->SetStretchBltMode(HALFTONE);
    int position = -1;
    CDrawDoc* first = m_set.NextCompatible(position, TRUE);
    if (!first)
        return;
    // Every drawing of the set shares this paper model: its counter walks the slots of all.
    CPapier& paper = first->GetPaper();
    // Paper gets the fields' values (the recipient's, in a merge), whatever the screen shows.
    struct ShowValues {
        // The flag is global, so the destructor restores it on leaving the function.
        BOOL saved = g_bShowFieldValues;
        ShowValues() { g_bShowFieldValues = TRUE; }
        ~ShowValues() { g_bShowFieldValues = saved; }
    } showValues;
    paper.SetSlotCounter(GetStartSlot(paper));
    for (position = -1; CDrawDoc* doc = m_set.NextCompatible(position, TRUE);) {
        const int copies = CopiesOf(m_set, doc);
        int recipients = 1;
        const BOOL merge = UsesRecipients(*doc);
        if (merge) {
            m_set.QueryRecipients();
            m_set.SetMergeRunning(TRUE);
            recipients = m_set.GetRecipientCount();
        }
        for (int k = 0; k < copies * recipients; ++k) {
            PrintSlot(dc, preview, doc, &paper, progress);
            // Copies for one recipient follow each other: with 2 copies and 3 recipients the merge
            // moves on after k = 1, 3 and 5. With no copies the loop body does not run, so there
            // is no division by zero.
            if (merge && (k + 1) % copies == 0)
                m_set.NextRecipient();
            // The counter advances even when nothing of the slot was on this sheet, because each
            // sheet walks the slots from the start again.
            paper.AddToSlotCounter(1);
        }
    }
    m_set.SetMergeRunning(FALSE);
}

BOOL CSheetPrinter::IsOnPrintSheet(const CDrawObj* obj, const CPapier& paper) const
{
    // Pass 1 keeps pages on sheet 0 of a slot and pass 2 those on sheet 1; pass 0 keeps both. The
    // last test adds the page's sheet to the sheet the counter has reached, both taken with the
    // same flag so that they count alike. With pass 0, a page on sheet 1 and a counter at sheet 2
    // print on sheet 3.
    const int pass = m_view.m_nPrintPass;
    const int page = obj->GetPage();
    if (pass == 1 && paper.GetPageSheet(page, FALSE) != 0)
        return FALSE;
    if (pass == 2 && paper.GetPageSheet(page, FALSE) != 1)
        return FALSE;
    return paper.GetPageSheet(page, pass != 0) + paper.GetCurrentSheet(0, pass != 0) == m_view.m_nPrintSheet;
}

void CSheetPrinter::PrintSlot(CDC* dc, BOOL preview, CDrawDoc* doc, CPapier* paper, IPrintProgress* progress)
{
    const CDrawObjList& objects = doc->GetObjects();
    const BOOL landscape = doc->m_bLandscape;

    // Blending cannot be done on a printer: such slots are drawn into a bitmap first.
    bool offscreen = false;
    // One object that needs it sends the whole slot off-screen, as blending has to see what lies
    // beneath. Objects on other sheets do not count.
    if (!preview) {
        for (POSITION pos = objects.GetHeadPosition(); pos && !offscreen;) {
            const CDrawObj* obj = objects.GetNext(pos);
            if (IsOnPrintSheet(obj, *paper) &&
                (obj->NeedsOffscreenPaint() || (m_set.m_bTestPrint && m_set.m_nInkThirds != 0)))
                offscreen = true;
        }
        if (offscreen && progress)
            progress->ShowOffscreenNotice();
    }

    // The outer page of a folded card is printed upside down.
    int turnedPage = -1;
    if ((paper->pli == 1 && landscape) || (paper->pli == 2 && !landscape))
        turnedPage = paper->IsDuplexPrinting() ? 2 : 1;

    // Stays true when no object is on this sheet; then no clip or bitmap is made and nothing is
    // copied.
    bool first = true;
    int savedDc = 0;
    CDC memory;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
    CDC* target = dc;
    CPoint blitPos;
    CSize blitSize;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (!IsOnPrintSheet(obj, *paper))
            continue;
        const int page = obj->GetPage();
        SIZE pageSize{};
        int borderless = 0;
        paper->GetPageSize(page, &pageSize, &borderless, landscape);
        POINT slot{};
        SIZE fold{};
        paper->GetCurrentSlotPos(page, &slot, &fold, landscape);
        SIZE element{};
        paper->GetElementSize(page, &element, landscape);

        SIZE num = pageSize;
        const SIZE den = pageSize;
        // The bleed is a percentage of the page size, half of it on each side. A width of 800 with
        // a bleed of 10 gives dx = 40, so num to den is 880 to 800 and the slot starts 40 further
        // left.
        if (m_set.m_nBleed > 0) {
            const int dx = MulDiv(pageSize.cx, m_set.m_nBleed, 200);
            const int dy = MulDiv(pageSize.cy, m_set.m_nBleed, 200);
            num = {pageSize.cx + 2 * dx, pageSize.cy + 2 * dy};
            slot.x -= dx, slot.y -= dy;
            element.cx += 2 * dx, element.cy += 2 * dy;
        }
        // Added after the bleed so that it is not scaled, and before the clip and the bitmap
        // position are taken from the slot, so that they move along.
        const CPoint calibration = CalibrationOffset();
        slot.x += calibration.x, slot.y += calibration.y;

        // Set up once per slot, from the page of the first object on this sheet; later objects
        // share its clip and bitmap.
        if (first) {
            first = false;
            const int zone = paper->GetPageZone(page);
            if (paper->zones[zone >= 0 && zone < kMaxPaperZones ? zone : 0].forme == PAPER_ELEMENT_DISC) {
                // The clip is put on the printer DC even for an off-screen slot, where it trims
                // the final copy. The saved state also marks that there is a clip to undo.
                savedDc = dc->SaveDC();
                dc->BeginPath();
                dc->Ellipse(slot.x, slot.y, slot.x + element.cx, slot.y + element.cy);
                dc->EndPath();
                dc->SelectClipPath(RGN_AND);
                // The hole is cut out of the label: what a drawing puts there would be printed
                // onto the backing sheet, though the screen never shows it.
                SIZE hole{};
                paper->GetHoleSize(page, &hole);
                if (hole.cx > 0 && hole.cy > 0) {
                    const int left = slot.x + element.cx / 2 - hole.cx / 2;
                    const int top = slot.y + element.cy / 2 - hole.cy / 2;
                    dc->BeginPath();
                    dc->Ellipse(left, top, left + hole.cx, top + hole.cy);
                    dc->EndPath();
                    dc->SelectClipPath(RGN_DIFF);
                }
            }
            if (offscreen) {
                // One pixel per document unit over the part that is drawn and copied.
                blitSize = paper->nbZones > 1 ? CSize(MulDiv(paper->taillex, 100, 254), MulDiv(paper->tailley, 100, 254))
                                              : CSize(element);
                blitPos = paper->nbZones > 1 ? CPoint(0, 0) : CPoint(slot);
                // The size is checked before anything is allocated: at four bytes a pixel, the
                // largest slot takes 64 million bytes. On failure the clip is undone and only this
                // slot is left out; the caller goes on with the next.
                const bool fits = blitSize.cx > 0 && blitSize.cy > 0 && blitSize.cx <= kMaxOffscreenSide &&
                                  blitSize.cy <= kMaxOffscreenSide;
                if (!fits || !memory.CreateCompatibleDC(dc) || !bitmap.CreateBitmap(blitSize.cx, blitSize.cy, 1, 32, nullptr)) {
                    AfxMessageBox(IDS_PRINT_SLOT_SKIPPED, MB_OK | MB_ICONEXCLAMATION);
                    if (savedDc)
                        dc->RestoreDC(savedDc);
                    return;
                }
                oldBitmap = memory.SelectObject(&bitmap);
                memory.SetPrinting(TRUE);
                const RECT all{0, 0, blitSize.cx, blitSize.cy};
                // The copy transfers the whole rectangle, so pixels no object touches must already
                // be white.
                memory.FillSolidRect(&all, RGB(255, 255, 255));
                target = &memory;
            }
        }

        // In a bitmap of one element the slot's corner is pixel 0, so only the fold shift remains.
        // With the slot at 300 and a fold of 20 the offset is 20 there and 320 elsewhere.
        const POINT offset = offscreen && paper->nbZones <= 1 ? POINT{fold.cx, fold.cy}
                                                              : POINT{slot.x + fold.cx, slot.y + fold.cy};
        const bool turned = page == turnedPage;
        // This turns the document's own object about the page's centre, so the matching call after
        // the drawing must stay.
        if (turned)
            obj->RotateHalfTurn(pageSize.cx / 2, pageSize.cy / 2, TRUE);
        if (!m_set.m_bMirror)
            obj->Draw(target, &num, &den, &offset, m_view.m_nOpacityThirds, FALSE);
        else
            DrawMirrored(target, obj, *doc, num, den, offset);
        if (turned)
            obj->RotateHalfTurn(pageSize.cx / 2, pageSize.cy / 2, FALSE);
    }

    // The old bitmap goes back in first, because a bitmap still selected into a DC cannot be
    // deleted.
    if (target == &memory) {
        dc->StretchBlt(blitPos.x, blitPos.y, blitSize.cx, blitSize.cy, &memory, 0, 0, blitSize.cx, blitSize.cy, SRCCOPY);
        memory.SelectObject(oldBitmap);
        memory.DeleteDC();
    }
    if (savedDc)
        dc->RestoreDC(savedDc);
}

void CSheetPrinter::DrawMirrored(CDC* dc, CDrawObj* obj, const CDrawDoc& doc, const SIZE& num, const SIZE& den,
                                 const POINT& offset)
{
    RECT margins{};
    doc.GetMargins(&margins);
    SIZE pageSize{};
    int borderless = 0;
    doc.GetPaper().GetPageSize(obj->GetPage(), &pageSize, &borderless, doc.m_bLandscape);
    // The mirror axis lies midway between the margins: a width of 800 with margins of 40 left and
    // 20 right gives 410.
    const int axis = (pageSize.cx - margins.right - margins.left) / 2 + margins.left;

    CPoint* frame = obj->GetFrame();
    const float cx = (static_cast<float>(frame[0].x) + frame[1].x + frame[2].x + frame[3].x) * 0.25f;
    const float cy = (static_cast<float>(frame[0].y) + frame[1].y + frame[2].y + frame[3].y) * 0.25f;
    const int d = static_cast<int>(std::trunc(axis - cx));

    // A text only moves to its mirrored place; everything else also turns by twice its angle.
    CMatrix3 m = Translation(static_cast<float>(2 * d), 0);
    if (!obj->IsText()) {
        const double a = 2 * obj->GetAngle();
        CMatrix3 r;
        r.m[0] = static_cast<float>(std::cos(a));
        r.m[1] = static_cast<float>(-std::sin(a));
        r.m[3] = static_cast<float>(std::sin(a));
        r.m[4] = static_cast<float>(std::cos(a));
        // This replaces the plain move: the centre goes to the origin, the turn is made there, and
        // the result goes to the mirrored place. At angle 0 it comes to the same move.
        CMatrix3 tr;
        Translation(cx + 2 * d, cy).Multiply(tr, r);
        tr.Multiply(m, Translation(-cx, -cy));
    }

    if (obj->IsPoly()) {
        auto* poly = static_cast<CDrawPoly*>(obj);
        // A polygon is moved by its points instead of its frame. The copy serves as the source of
        // the transform and brings back the exact points afterwards.
        std::vector<CPoint> saved(poly->GetPoints(), poly->GetPoints() + poly->GetPointCount());
        for (int i = 0; i < poly->GetPointCount(); ++i)
            poly->SetPoint(i, Transformed(m, saved[i]));
        obj->Draw(dc, &num, &den, &offset, m_view.m_nOpacityThirds, TRUE);
        for (int i = 0; i < poly->GetPointCount(); ++i)
            poly->SetPoint(i, saved[i]);
        return;
    }
    // All five frame points move, though the centre above comes from the first four.
    CPoint saved[5];
    for (int i = 0; i < 5; ++i) {
        saved[i] = frame[i];
        frame[i] = Transformed(m, saved[i]);
    }
    obj->Draw(dc, &num, &den, &offset, m_view.m_nOpacityThirds, TRUE);
    for (int i = 0; i < 5; ++i)
        frame[i] = saved[i];
}
