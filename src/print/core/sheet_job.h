// One print job of a drawing view's sheets on a printer DC: the page loop over the sheet
// count, each page mapped at a hundredth of an inch per logical unit and printed by the
// sheet renderer, with the printer's own unprintable corner. The progress dialog (or a test)
// follows it through ISheetJobUi. No window code.
#pragma once

#include "print/core/print_loop.h"
#include "print/core/sheet_printer.h"

#include <string>

class ISheetJobUi : public IPrintProgress {
public:
    void ShowOffscreenNotice() override {}
    virtual void OnPageStarting(int page) {}
    // False stops the job (the progress dialog's Cancel, the end of the program).
    virtual bool KeepPrinting() { return true; }
};

// The printer DC's mapping for drawings: 100 logical units per inch.
void PrepareHundredthsOfInch(CDC* dc);

PrintLoopResult PrintSheets(CPrinterDC& dc, CSheetPrinter& printer, const std::string& title,
                            const std::string& outputFile, ISheetJobUi* ui);
