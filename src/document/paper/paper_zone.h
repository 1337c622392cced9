// One zone of a paper sheet: the grid or the explicit positions of its elements (labels, cards,
// discs, photos) and its guide marks. Lengths in tenths of a millimetre.
#pragma once

#include "platform/core/geometry.h"

constexpr int kMaxPaperZones = 4;
constexpr int kMaxElementPositions = 4;
constexpr int kMaxGuideMarks = 10;

// Element shapes.
enum PaperElementShape : int { PAPER_ELEMENT_RECT = 0, PAPER_ELEMENT_DISC = 1 };

struct PaperZone {
    int forme = PAPER_ELEMENT_RECT;
    int rondx = 0; // centre hole of a disc element
    int rondy = 0;
    int taillex = 0; // element size
    int tailley = 0;
    int elementx = 0; // grid columns and rows
    int elementy = 0;
    int originex = 0; // top-left corner of the grid on the sheet
    int originey = 0;
    int interlignex = 0; // gaps between neighbouring elements
    int interligney = 0;
    int nbPosElement = 0; // explicit positions; 0 uses the grid
    int PosElementX[kMaxElementPositions] = {};
    int PosElementY[kMaxElementPositions] = {};
    int nbReperes = 0;
    int RepereX[kMaxGuideMarks] = {};
    int RepereY[kMaxGuideMarks] = {};
    int dirRepere[kMaxGuideMarks] = {}; // 0 horizontal mark at RepereY, else vertical at RepereX

    // Explicit positions win over the grid. A disc zone written without positions and with an
    // empty grid (a one-disc format) still holds its one disc at the zone origin.
    int SlotsPerSheet() const
    {
        if (nbPosElement > 0)
            return nbPosElement;
        if (elementx > 0 && elementy > 0)
            return elementx * elementy;
        return forme == PAPER_ELEMENT_DISC ? 1 : 0;
    }

    // Top-left corner of slot k on the sheet, the grid read row by row; rotated, the slots
    // run row by row over the turned sheet and the axes are exchanged.
    POINT SlotPos(int k, bool rotated) const;
};
