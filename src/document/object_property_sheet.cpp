/*
 * Keeps the pointer to the installed property sheet and works out the rules its pages follow.
 * Running the sheet and asking its unit go through that one pointer and answer false while it is
 * null. The remaining functions depend only on their arguments and on constant tables, so they
 * work in any order and with no sheet installed.
 */
#include "document/object_property_sheet.h"

#include <algorithm>
#include <cmath>

namespace {
IObjectPropertySheet* g_sheet = nullptr;

// Strings of the fill page's first colour button: one colour, or the gradient's first.
constexpr unsigned kCaptionOneColour = 3711;
constexpr unsigned kCaptionFirstColour = 3712;
} // namespace

IObjectPropertySheet* SetObjectPropertySheet(IObjectPropertySheet* sheet)
{
    // The old pointer goes back to the caller, who can install it again later; nothing is deleted
    // here.
    IObjectPropertySheet* previous = g_sheet;
    g_sheet = sheet;
    return previous;
}

bool RunObjectPropertySheet(CObjectPropertySheet& sheet) { return g_sheet && g_sheet->Run(sheet); }

bool ObjectPropertySheetInInches() { return g_sheet && g_sheet->InInches(); }

int ShadowDirectionOfAngle(int angle, int current)
{
    const auto* at = std::find(kShadowDirectionAngles.begin(), kShadowDirectionAngles.end(), angle);
    // The position in the table is the radio index: 45 is found at 2. Only exact values match, so
    // -180 returns current although 180 is in the table.
    return at == kShadowDirectionAngles.end() ? current : static_cast<int>(at - kShadowDirectionAngles.begin());
}

int ShadowAngleOfDirection(int direction, int angle)
{
    return direction >= 0 && direction < static_cast<int>(kShadowDirectionAngles.size()) ? kShadowDirectionAngles[direction]
                                                                                          : angle;
}

FillTypeControls FillControlsOf(int fillType)
{
    FillTypeControls c;
    switch (fillType) {
    case 1:
        c.colourLabel = c.colour1 = true;
        c.colour1Caption = kCaptionOneColour;
        break;
    case 2:
    case 3:
        c.colourLabel = c.colour1 = c.colour2 = true;
        c.colour1Caption = kCaptionFirstColour;
        // Type 2 sets direction 0 and type 3 sets direction 1; other types keep -1, which leaves
        // the direction as it was.
        c.gradientDirection = fillType == 2 ? 0 : 1;
        break;
    default: break;
    }
    return c;
}

std::optional<double> ProportionalSide(double typed, double initialTyped, double initialOther)
{
    if (initialTyped == 0 || !std::isfinite(typed))
        return std::nullopt;
    // A 4 by 3 object whose first side is typed as 6 gets 3 * 6 / 4 = 4.5. Finite input can still
    // overflow here, hence the second check.
    const double other = initialOther * typed / initialTyped;
    if (!std::isfinite(other))
        return std::nullopt;
    return other;
}

double SizeToPageUnit(int documentUnits, BOOL inch)
{
    // A document unit is a hundredth of an inch, so 250 units are 2.5 inches or 6.35 cm.
    const double inches = documentUnits * 0.01;
    return inch ? inches : inches * 2.54;
}

int SizeFromPageUnit(double value, BOOL inch)
{
    const double inches = inch ? value : value * 0.39370078740157477;
    // The added half makes truncation round to the nearest unit: 6.35 cm becomes about 250.5 and
    // is cut to 250, even if the conversion lands slightly below 2.5 inches.
    return static_cast<int>(std::trunc(inches * 100 + 0.5));
}

const std::array<FrameShapeEntry, 56> kFrameShapeList{{
    {11000, 3},  {11006, 4},  {11008, 6},  {11055, 67}, {11010, 17}, {11028, 39}, {11011, 18}, {11012, 19},
    {11026, 37}, {11027, 38}, {11029, 40}, {11034, 45}, {11030, 41}, {11031, 42}, {11007, 5},  {11022, 33},
    {11023, 34}, {11009, 7},  {11020, 31}, {11019, 30}, {11002, 20}, {11004, 23}, {11005, 24}, {11021, 32},
    {11015, 26}, {11017, 28}, {11016, 27}, {11018, 29}, {11024, 35}, {11025, 36}, {11032, 43}, {11033, 44},
    {11001, 16}, {11003, 25}, {11048, 60}, {11047, 59}, {11013, 21}, {11014, 22}, {11037, 49}, {11038, 50},
    {11039, 51}, {11046, 58}, {11040, 52}, {11043, 55}, {11041, 53}, {11042, 54}, {11044, 56}, {11045, 57},
    {11035, 47}, {11036, 48}, {11049, 61}, {11053, 65}, {11050, 62}, {11051, 63}, {11052, 64}, {11054, 66},
}};

void FrameShapeFlips(int shapeType, BOOL* canUpsideDown, BOOL* canLeftRight)
{
    // A shape type missing from a list may be flipped that way: 5 can go upside down but not left
    // to right, 34 the reverse.
    static constexpr int kNoUpsideDown[] = {3, 4, 30, 31, 34, 35, 36, 38, 40, 41, 42, 45};
    static constexpr int kNoLeftRight[] = {3, 4, 5, 30, 31, 33, 36, 37, 38, 40, 41, 42, 43, 45};
    const auto has = [shapeType](const auto& list) {
        return std::find(std::begin(list), std::end(list), shapeType) != std::end(list);
    };
    *canUpsideDown = !has(kNoUpsideDown);
    *canLeftRight = !has(kNoLeftRight);
}

int IconGridLayout::Columns(int width) const
{
    const int cell = Cell().cx;
    return cell > 0 ? std::max(1, width / cell) : 1;
}

int IconGridLayout::Rows(int count, int width) const
{
    const int columns = Columns(width);
    // Rounds up so that a partly filled last row counts: 56 icons in 10 columns give 65 / 10 = 6
    // rows.
    return count > 0 ? (count + columns - 1) / columns : 0;
}

RECT IconGridLayout::IconRect(int index, int width) const
{
    const SIZE cell = Cell();
    const int columns = Columns(width);
    // With side 40 a cell is 50 by 72, which leaves margins of 5 and 16. At width 500 there are 10
    // columns, so index 12 is column 2 of row 1, at left 105 and top 88.
    const int left = index % columns * cell.cx + (cell.cx - side) / 2;
    const int top = index / columns * cell.cy + (cell.cy - side) / 2;
    return {left, top, left + side, top + side};
}

int IconGridLayout::IndexAt(POINT p, int count, int width) const
{
    const SIZE cell = Cell();
    const int columns = Columns(width);
    // The strip right of the last column must be refused: with 10 columns of 50 pixels, x = 510
    // would otherwise count as the first icon of the next row.
    if (p.x < 0 || p.y < 0 || cell.cx <= 0 || cell.cy <= 0 || p.x >= columns * cell.cx)
        return -1;
    const int index = p.y / cell.cy * columns + p.x / cell.cx;
    return index < count ? index : -1;
}
