// The options sheet without its window: the values of its pages read from the settings, the
// checks they must pass, and applying a confirmed sheet in its order (editing, grid, skin and
// menu style, the active drawing's margins, then the palettes and every drawing redrawn).
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <string>

struct COptionsValues {
    // Grid page.
    BOOL magnetique = FALSE;
    int gridSubDiv = 0;  // the combo's index
    long gridSize = 0;   // document units
    BOOL drawMargin = FALSE;
    // Editing page.
    BOOL defGraphicParams = FALSE;
    BOOL admin = FALSE;  // always starts clear
    int unit = 0;        // 0 centimetres, 1 inches
    // Skins page.
    std::string skin;
    int menuType = 0;    // 0 to 2
    COLORREF background = 0;
    // Page setup page, only with an active drawing: its margins in document units.
    bool hasPageSetup = false;
    long marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

// What applying the sheet does beyond the settings variables.
class IOptionsTarget {
public:
    virtual ~IOptionsTarget() = default;
    // The menus take the menu kit's style for the setting's value.
    virtual void ApplyMenuStyle(int kitStyle) {}
    // The active drawing takes the margins (left, top, right, bottom); its view lays out again.
    virtual void SetDrawingMargins(const RECT& margins) {}
    // The palettes load their skin's movies again.
    virtual void ReloadPalettes() {}
    // Every open drawing is drawn again.
    virtual void UpdateAllDocuments() {}
};

// The pages' values from the settings; margins of the active drawing when it has one
// (portrait left, top, right, bottom), else no page setup page.
COptionsValues ReadOptions(const int* drawingMargins);
// The menu kit's style of a menu style setting: 0 gives 4, 2 gives 6, any other 2.
int MenuKitStyle(int menuType);
// Margins that leave room on a page of that size (document units): none negative and each
// pair narrower than the page.
bool MarginsFitPage(long left, long top, long right, long bottom, SIZE page);
// The confirmed sheet, in its order; a grid size of 0 or less keeps the previous one.
void ApplyOptions(const COptionsValues& values, IOptionsTarget& target);
