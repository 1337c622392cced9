// The sheet renderer that printing and the preview share: which items of which drawings go
// into which slot of which sheet, and how one slot is drawn (pass filter, half turn of a folded
// card's outer page, bleed, calibration, disc clip, off-screen rendering, mirror). It prints
// for one editing view (its print sheet, pass, opacity and printer offset) over the
// open-document set. No window code.
#pragma once

#include "platform/core/geometry.h"

class CDC;
class CDrawDoc;
class CDrawObj;
class CDrawViewModel;
class COpenDocSet;
class CPapier;

// Notices of the progress dialog while a sheet prints.
class IPrintProgress {
public:
    virtual ~IPrintProgress() = default;
    // A slot is being rendered off-screen (it takes a while).
    virtual void ShowOffscreenNotice() = 0;
};

class CSheetPrinter {
public:
    // The printer's unprintable corner is taken from the view (its printable area) until a
    // job gives the one of its printer.
    CSheetPrinter(CDrawViewModel& view, COpenDocSet& set);

    // The printer corrections (PrinterCorrectionCx and Cy), added to every slot position.
    int m_nCorrectionCx = 0;
    int m_nCorrectionCy = 0;
    // The printer's unprintable left and top margins, document units.
    CPoint m_printerOffset;

    // Sheets of the print: 1 when nothing is to be printed.
    int GetPrintSheetCount() const;
    // Sheet page - 1 of the job (page counts from 1); the outlines of the slots over it for a
    // test print, or for a preview page when the set asks for them.
    void PrintSheet(CDC* dc, int page, BOOL preview, IPrintProgress* progress);
    void PrintSlots(CDC* dc, BOOL preview, IPrintProgress* progress);
    void PrintSlot(CDC* dc, BOOL preview, CDrawDoc* doc, CPapier* paper, IPrintProgress* progress);

    // Whether the object is printed on the sheet being printed, in the running pass.
    BOOL IsOnPrintSheet(const CDrawObj* obj, const CPapier& paper) const;
    // The start slot, held inside the first sheet.
    int GetStartSlot(const CPapier& paper) const;
    // The offset every slot moves by: the corrections less the printer's unprintable corner.
    CPoint CalibrationOffset() const;

private:
    void DrawMirrored(CDC* dc, CDrawObj* obj, const CDrawDoc& doc, const SIZE& num, const SIZE& den,
                      const POINT& offset);

    CDrawViewModel& m_view;
    COpenDocSet& m_set;
};
