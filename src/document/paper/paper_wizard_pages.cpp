/*
 * Holds the values of the wizard's pages between the format and the controls. Fill copies a format
 * into a page, Check returns the first problem with the control it belongs to, and Apply writes
 * the page back. Apply does not call Check, so the caller has to check before it accepts the
 * values. The zone and disc pages can also build a separate preview format, which leaves the
 * edited one untouched.
 */
#include "document/paper/paper_wizard_pages.h"

#include "document/paper/papier.h"
#include "resources/paper_ids.h"

#include <algorithm>

namespace {

// The most elements of size that fit from origin on a sheet length, with gap between them.
int FittingCount(int sheet, int origin, int size, int gap)
{
    // The size test also keeps the division below from a zero divisor when the gap is 0.
    if (size <= 0 || sheet - origin < size)
        return 0;
    // n elements need n sizes but only n - 1 gaps, so one gap is added to the room before
    // dividing. With sheet 2100, origin 100, size 600 and gap 50, 2050 / 650 gives 3; these take
    // 1900 of the 2000 available.
    return (sheet - origin + gap) / (size + gap);
}

} // namespace

void PaperFreeFormatPage::Fill(const CPapier& paper)
{
    width = paper.taillex;
    height = paper.tailley;
    rv = paper.RV ? TRUE : FALSE;
    landscape = paper.Landscape ? TRUE : FALSE;
    zones = paper.nbZones;
}

// Elements of the zones in use are cut to the new sheet, so the zone pages do not open with an
// element larger than it: on a width of 1000, an element of 2100 becomes 1000 and one of 600
// stays.
void PaperFreeFormatPage::Apply(CPapier& paper) const
{
    paper.taillex = width;
    paper.tailley = height;
    paper.nbZones = std::clamp(zones, 0, kMaxPaperZones);
    paper.RV = rv ? 1 : 0;
    paper.Landscape = landscape ? 1 : 0;
    for (int z = 0; z < paper.nbZones; ++z) {
        paper.zones[z].taillex = std::min(paper.zones[z].taillex, width);
        paper.zones[z].tailley = std::min(paper.zones[z].tailley, height);
    }
}

PaperPageProblem PaperFreeFormatPage::Check() const
{
    if (width < 1)
        return {IDS_PAPER_SHEET_SIZE, IDC_PAPER_WIDTH};
    if (height < 1)
        return {IDS_PAPER_SHEET_SIZE, IDC_PAPER_HEIGHT};
    if (zones < 1 || zones > 3)
        return {IDS_PAPER_COUNT_RANGE, IDC_PAPER_ZONE_COUNT, 1, 3};
    return {};
}

int PaperFreeFormatPage::SizeEntry() const
{
    return CPapier::FindStandardSize(width, height);
}

// An entry outside the table leaves the entered size as it is.
void PaperFreeFormatPage::ChooseSizeEntry(int entry)
{
    if (entry < 0 || entry >= kStandardPaperSizeCount)
        return;
    width = g_standardPaperSizes[entry].width;
    height = g_standardPaperSizes[entry].height;
}

void PaperZonePage::Fill(const CPapier& paper, int zone)
{
    const PaperZone& z = paper.zones[zone];
    margins = paper.sansMarge ? FALSE : TRUE;
    type = paper.type;
    zoneCount = paper.nbZones;
    fold = paper.pli;
    sheetWidth = paper.taillex;
    sheetHeight = paper.tailley;
    elementWidth = z.taillex;
    elementHeight = z.tailley;
    columns = z.elementx;
    rows = z.elementy;
    gapX = z.interlignex;
    gapY = z.interligney;
    // For a borderless format the stored origin is not read: the page keeps the one it holds, and
    // Apply writes that one back.
    if (margins) {
        originX = z.originex;
        originY = z.originey;
    }
    // The count comes from the format, so it is limited before it indexes the mark arrays.
    markCount = std::clamp(z.nbReperes, 0, kMaxGuideMarks);
    for (int j = 0; j < markCount; ++j) {
        markX[j] = z.RepereX[j];
        markY[j] = z.RepereY[j];
        markDirection[j] = z.dirRepere[j];
    }
    foldChoice = paper.pli == 1 ? PAPER_FOLD_WIDTH : paper.pli == 2 ? PAPER_FOLD_HEIGHT : PAPER_FOLD_NONE;
}

// Margins, sheet size and fold belong to the whole paper, not to the zone: with several zones, the
// page confirmed last decides them. A foldChoice other than the three known ones leaves pli
// unchanged.
void PaperZonePage::Apply(CPapier& paper, int zone) const
{
    PaperZone& z = paper.zones[zone];
    paper.sansMarge = margins ? 0 : 1;
    z.forme = PAPER_ELEMENT_RECT;
    z.elementx = columns;
    z.elementy = rows;
    z.taillex = elementWidth;
    z.tailley = elementHeight;
    z.originex = originX;
    z.originey = originY;
    z.interlignex = gapX;
    z.interligney = gapY;
    paper.taillex = sheetWidth;
    paper.tailley = sheetHeight;
    z.nbReperes = std::clamp(markCount, 0, kMaxGuideMarks);
    for (int j = 0; j < z.nbReperes; ++j) {
        z.RepereX[j] = markX[j];
        z.RepereY[j] = markY[j];
        z.dirRepere[j] = markDirection[j];
    }
    if (foldChoice == PAPER_FOLD_HEIGHT)
        paper.pli = 2;
    else if (foldChoice == PAPER_FOLD_WIDTH)
        paper.pli = 1;
    else if (foldChoice == PAPER_FOLD_NONE)
        paper.pli = 0;
}

// The single lengths are tested first, so FittingCount gets a size of at least 1 and no negative
// gap. An element can pass that test and still not fit from its origin: 600 wide at 1800 on a
// sheet of 2100 gives no column, which is reported on the width.
PaperPageProblem PaperZonePage::Check() const
{
    const struct {
        int value;
        int low;
        int high;
        int control;
    } lengths[] = {
        {elementWidth, 1, sheetWidth, IDC_PAPER_WIDTH},  {elementHeight, 1, sheetHeight, IDC_PAPER_HEIGHT},
        {gapX, 0, sheetWidth, IDC_PAPER_GAP_X},          {gapY, 0, sheetHeight, IDC_PAPER_GAP_Y},
        {originX, 0, sheetWidth, IDC_PAPER_ORIGIN_X},    {originY, 0, sheetHeight, IDC_PAPER_ORIGIN_Y},
    };
    for (const auto& l : lengths)
        if (l.value < l.low || l.value > l.high)
            return {IDS_PAPER_DOES_NOT_FIT, l.control};
    const int maxColumns = FittingCount(sheetWidth, originX, elementWidth, gapX);
    const int maxRows = FittingCount(sheetHeight, originY, elementHeight, gapY);
    if (maxColumns < 1)
        return {IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_WIDTH};
    if (maxRows < 1)
        return {IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_HEIGHT};
    if (columns < 1 || columns > maxColumns)
        return {IDS_PAPER_COUNT_RANGE, IDC_PAPER_COLUMNS, 1, maxColumns};
    if (rows < 1 || rows > maxRows)
        return {IDS_PAPER_COUNT_RANGE, IDC_PAPER_ROWS, 1, maxRows};
    return {};
}

// Decided by the fold the format came with, not by the current foldChoice, so changing the choice
// does not change which choices are hidden. Type 9 hides none.
bool PaperZonePage::HidesNoFold() const
{
    return fold != 0 && type != 9;
}

bool PaperZonePage::HidesFoldChoices() const
{
    return fold == 0 && type != 9;
}

// The page's values go into zone 0 whichever zone is being edited, and the preview shows just that
// zone.
CPapier PaperZonePage::PreviewPaper() const
{
    CPapier preview;
    preview.Load(0, FALSE);
    Apply(preview, 0);
    preview.nbZones = 1;
    return preview;
}

void PaperDiscPage::Fill(const CPapier& paper)
{
    const PaperZone& z = paper.zones[0];
    // Formats store the number of discs; one written without positions holds one disc.
    countIndex = std::clamp(z.nbPosElement, 1, kMaxPaperDiscs) - 1;
    // A stored diameter of 0 or 2100 opens as 1160 and a stored hole of 0 as 410; on OK, Apply
    // writes these values into the format.
    diameter = z.taillex == 0 || z.taillex == 2100 ? 1160 : z.taillex;
    hole = z.rondx == 0 ? 410 : z.rondx;
    for (int j = 0; j < kMaxPaperDiscs; ++j) {
        x[j] = z.PosElementX[j];
        y[j] = z.PosElementY[j];
    }
    sheetWidth = paper.taillex;
    sheetHeight = paper.tailley;
}

// Discs are placed by position, so the grid counts and gaps are cleared and the origin repeats the
// first disc. The sheet size is not written here.
void PaperDiscPage::Apply(CPapier& paper) const
{
    paper.RV = paper.Landscape = paper.sansMarge = paper.pli = 0;
    paper.nbZones = 1;
    PaperZone& z = paper.zones[0];
    z.forme = PAPER_ELEMENT_DISC;
    z.rondx = z.rondy = hole;
    z.taillex = z.tailley = diameter;
    z.elementx = z.elementy = 0;
    z.interlignex = z.interligney = 0;
    z.nbPosElement = DiscCount();
    for (int j = 0; j < kMaxPaperDiscs; ++j) {
        z.PosElementX[j] = x[j];
        z.PosElementY[j] = y[j];
    }
    z.originex = x[0];
    z.originey = y[0];
}

PaperPageProblem PaperDiscPage::Check() const
{
    static const int kPositionControls[kMaxPaperDiscs][2] = {
        {IDC_PAPER_DISC1_X, IDC_PAPER_DISC1_Y}, {IDC_PAPER_DISC2_X, IDC_PAPER_DISC2_Y},
        {IDC_PAPER_DISC3_X, IDC_PAPER_DISC3_Y}};
    if (diameter < 1 || diameter > std::min(sheetWidth, sheetHeight))
        return {IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_DISC_DIAMETER};
    if (hole < 0 || hole >= diameter)
        return {IDS_PAPER_DOES_NOT_FIT, IDC_PAPER_DISC_HOLE};
    // A position is the disc's left and top edge: with diameter 1160 on a width of 2100, x may go
    // up to 940. Discs beyond the count are not checked, though Apply stores their positions too.
    for (int j = 0; j < DiscCount(); ++j) {
        if (x[j] < 0 || x[j] + diameter > sheetWidth)
            return {IDS_PAPER_DOES_NOT_FIT, kPositionControls[j][0]};
        if (y[j] < 0 || y[j] + diameter > sheetHeight)
            return {IDS_PAPER_DOES_NOT_FIT, kPositionControls[j][1]};
    }
    return {};
}

CPapier PaperDiscPage::PreviewPaper() const
{
    CPapier preview;
    preview.Load(0, FALSE);
    // Apply leaves the sheet size alone, so the preview has to take it from the page.
    preview.taillex = sheetWidth;
    preview.tailley = sheetHeight;
    Apply(preview);
    return preview;
}

// The target kind is passed in because the paper may still carry the kind of the format it was
// made from.
void PaperNamesPage::Fill(const CPapier& paper, int targetKind)
{
    nom = paper.nom;
    nomref = paper.nomref;
    cat = paper.cat;
    editeur = paper.editeur;
    produits = paper.produits;
    fileKind = targetKind;
}

void PaperNamesPage::Apply(CPapier& paper) const
{
    paper.nom = nom;
    paper.nomref = nomref;
    paper.cat = cat;
    paper.editeur = editeur;
    paper.produits = produits;
}
