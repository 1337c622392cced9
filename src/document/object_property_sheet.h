// The object-properties sheet of a drawing object without its window: the values of each page
// (fill and frame, shadow, size, transparency, picture frame shape, mirror), the rules the
// pages follow while the sheet is open, and the sheet that the application installs to show
// them. The object fills the pages, runs the sheet and takes the values back (CDrawObj::
// OnEditProperties). No window code.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <array>
#include <optional>

struct CFillPageValues {
    int frameWidth = 0;     // 0 to 100; typing above 50 gives 50
    int fillType = -1;      // FILL_*
    COLORREF frameColour = 0;
    COLORREF fillColour1 = 0;
    COLORREF fillColour2 = 0;
    BOOL fillAllowed = TRUE; // clear: every fill control hidden
    int gradientDirection = -1;
};

struct CShadowPageValues {
    int softness = 255;  // the slider runs 1 to 20
    int distance = 0;    // 0 to 100
    int direction = 4;   // one of eight, see ShadowAngleOfDirection
    int angle = 45;      // degrees
    COLORREF colour = 0;
};

struct CSizePageValues {
    BOOL keepProportions = TRUE;
    double width = 0;  // centimetres or inches
    double height = 0;
    double initialWidth = 0;
    double initialHeight = 0;
};

// The flips of the mirror page, and of the frame shape page beside its shape.
struct CFlipValues {
    BOOL upsideDown = FALSE;
    BOOL leftRight = FALSE;
    BOOL canUpsideDown = FALSE;
    BOOL canLeftRight = FALSE;
};

struct CShapePageValues {
    int shapeType = 3;
    CFlipValues flips;
};

// The pages of one run of the sheet; a page is shown only when its flag is set.
struct CObjectPropertySheet {
    CFillPageValues fill;
    CShadowPageValues shadow;
    bool hasSize = false;
    CSizePageValues size;
    bool hasTransparency = false;
    int transparency = 255; // 0 invisible to 255 opaque
    bool hasShape = false;
    bool shapePageFirst = false;
    CShapePageValues shape;
    bool hasMirror = false;
    CFlipValues mirror;
};

class IObjectPropertySheet {
public:
    virtual ~IObjectPropertySheet() = default;
    // Shows the sheet over its values; true with the values taken back when confirmed.
    virtual bool Run(CObjectPropertySheet& sheet) = 0;
    // The size page's unit: inches, else centimetres (the user's setting).
    virtual bool InInches() const { return false; }
};

// Installs sheet (not owned; nullptr: every sheet counts as cancelled) and returns the previous.
IObjectPropertySheet* SetObjectPropertySheet(IObjectPropertySheet* sheet);
// Runs the installed sheet; false when cancelled or when none is installed.
bool RunObjectPropertySheet(CObjectPropertySheet& sheet);
bool ObjectPropertySheetInInches();

// --- rules of the pages -----------------------------------------------------------------------

// The eight shadow directions as angles in degrees, by radio index.
inline constexpr std::array<int, 8> kShadowDirectionAngles{135, 90, 45, 0, -45, -90, -135, 180};
// The radio index of an angle; an angle that is none of the eight leaves current.
int ShadowDirectionOfAngle(int angle, int current);
// The angle of a radio index; no direction chosen (outside 0..7) leaves angle.
int ShadowAngleOfDirection(int direction, int angle);

// A frame width typed above this is shown as this.
inline constexpr int kTypedFrameWidthLimit = 50;

// Which controls of the fill page show for a fill type: the colour label and first button, its
// caption (string id; 0 when hidden), the second button; and the gradient direction the type
// sets (-1: unchanged).
struct FillTypeControls {
    bool colourLabel = false;
    bool colour1 = false;
    unsigned colour1Caption = 0;
    bool colour2 = false;
    int gradientDirection = -1;
};
FillTypeControls FillControlsOf(int fillType);

// The other side when one side of a kept-proportions size is typed: initial other times typed
// over initial typed. None when the initial side is zero (nothing to keep) or the result would
// not be a finite size.
std::optional<double> ProportionalSide(double typed, double initialTyped, double initialOther);

// Document units to the size page's unit (inches, or centimetres) and back, as the page shows
// and takes them.
double SizeToPageUnit(int documentUnits, BOOL inch);
int SizeFromPageUnit(double value, BOOL inch);

// The 56 shapes of the frame shape page in list order: the string of the name and the shape
// type; entry i is also icon i of the icon grid.
struct FrameShapeEntry {
    unsigned nameId;
    int shapeType;
};
extern const std::array<FrameShapeEntry, 56> kFrameShapeList;
// The flips the frame shape page offers for a shape type.
void FrameShapeFlips(int shapeType, BOOL* canUpsideDown, BOOL* canLeftRight);

// The icon grid of the frame shape page: square icons of one side, each in a cell a quarter of
// the side wider and four fifths of it taller than the icon, row after row across the grid's
// width, the icon in the middle of its cell. Pixels, from the grid's top left corner.
struct IconGridLayout {
    int side = 0;

    SIZE Cell() const { return {side + side / 4, side + side * 4 / 5}; }
    // At least one column, however narrow the grid.
    int Columns(int width) const;
    int Rows(int count, int width) const;
    RECT IconRect(int index, int width) const;
    // The icon whose cell holds p; -1 outside every cell of the count icons.
    int IndexAt(POINT p, int count, int width) const;
};
