// The values of the paper wizard's pages, how each page is filled from a format, checked and
// applied to it. The dialogs only exchange these values with their controls. Lengths in
// tenths of a millimetre.
#pragma once

#include "document/paper/paper_zone.h"
#include "platform/core/wintypes.h"

#include <string>

class CPapier;

// The first control of a page whose value is refused, and the message that says why; message
// 0 when the page's values can be applied. low and high fill the message's range.
struct PaperPageProblem {
    UINT message = 0;
    int control = 0;
    int low = 0;
    int high = 0;
    explicit operator bool() const { return message != 0; }
};

// The free format: the sheet, its zones and sides.
struct PaperFreeFormatPage {
    int width = 0;
    int height = 0;
    int zones = 1;
    BOOL rv = FALSE;
    BOOL landscape = FALSE;

    void Fill(const CPapier& paper);
    // The sheet and its zones; an element larger than the new sheet is made as large as it.
    void Apply(CPapier& paper) const;
    PaperPageProblem Check() const;
    // The entry of the size list for the size entered: a standard size's row, or the last
    // entry (any other size).
    int SizeEntry() const;
    // Choosing a standard size sets both lengths; the last entry changes nothing.
    void ChooseSizeEntry(int entry);
};

// Fold choices of the zone page, by control.
enum : int { PAPER_FOLD_HEIGHT = 132, PAPER_FOLD_WIDTH = 133, PAPER_FOLD_NONE = 134 };

// One zone's grid, margins, fold and guide marks.
struct PaperZonePage {
    int columns = 0;
    int gapX = 0;
    int gapY = 0;
    int elementHeight = 0;
    int rows = 0;
    int elementWidth = 0;
    int originX = 0;
    int originY = 0;
    int foldChoice = -1; // a PAPER_FOLD_ control, -1 for none
    BOOL margins = FALSE;
    int zoneCount = 0;
    BOOL backAllowed = FALSE;
    int sheetWidth = 0;
    int sheetHeight = 0;
    int fold = 0;
    int type = 0;
    int markCount = 0;
    int markX[kMaxGuideMarks] = {};
    int markY[kMaxGuideMarks] = {};
    int markDirection[kMaxGuideMarks] = {};

    // A borderless format leaves the origin as the page held it.
    void Fill(const CPapier& paper, int zone);
    void Apply(CPapier& paper, int zone) const;
    // Counts of at least 1, sizes of at least a tenth of a millimetre, no negative gap or
    // origin, and the whole grid on the sheet.
    PaperPageProblem Check() const;
    // Only the free format may change between folded and unfolded.
    bool HidesNoFold() const;
    bool HidesFoldChoices() const;
    // The preview's paper: the default paper with this page as its zone 0.
    CPapier PreviewPaper() const;
};

constexpr int kMaxPaperDiscs = 3;

// One to three discs at their own positions.
struct PaperDiscPage {
    int hole = 0;
    int countIndex = 0; // 0, 1, 2 for one, two, three discs
    int x[kMaxPaperDiscs] = {};
    int y[kMaxPaperDiscs] = {};
    int diameter = 0;
    int sheetWidth = 0;
    int sheetHeight = 0;

    void Fill(const CPapier& paper);
    void Apply(CPapier& paper) const;
    // A disc of at least a tenth of a millimetre, a hole smaller than it, every disc in use on
    // the sheet.
    PaperPageProblem Check() const;
    int DiscCount() const { return countIndex + 1; }
    bool DiscEnabled(int disc) const { return disc < DiscCount(); }
    CPapier PreviewPaper() const;
};

// The format's names; only a standard format carries category, maker and products.
struct PaperNamesPage {
    std::string nom;
    std::string nomref;
    std::string cat;
    std::string editeur;
    std::string produits;
    int fileKind = 0;

    void Fill(const CPapier& paper, int targetKind);
    void Apply(CPapier& paper) const;
    bool ShowsAllTexts() const { return fileKind == 0; }
};
