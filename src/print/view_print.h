// The drawing view's print commands: print (with the test print, the passes and the
// calibration), one print job with its progress dialog, page setup, and the print preview.
// The view the command came from is always the one that prints.
#pragma once

#include "platform/core/wintypes.h"

class CDrawDoc;
class CDrawView;

void OnFilePrint(CDrawView& view);
// One job over all sheets of the print.
void RunPrintJob(CDrawView& view);
void OnFilePrintSetup(CDrawView& view);
void OnFilePrintPreview(CDrawView& view);

// The printer settings take the drawing's sheet; false (after a message) when they cannot. A
// program without a printer queue still previews, and prints into a PDF file.
bool CheckPrinterPaper(const CDrawDoc& doc);
// A test print's quality and colour for its job only, and back.
void SetPrintMode(BOOL fastQuality, BOOL colour);
void RestorePrintMode();
