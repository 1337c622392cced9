/*
 * Carries the settings into the options sheet and back. ReadOptions takes a snapshot; ApplyOptions
 * stores the confirmed values first and calls the target afterwards, so the palettes and drawings
 * refresh with the new settings in place.
 */
#include "app/core/options_values.h"

#include "app/core/app_settings.h"


COptionsValues ReadOptions(const int* drawingMargins)
{
    COptionsValues v;
    v.magnetique = g_bMagnetique;
    v.gridSubDiv = g_nGridSubDiv;
    v.gridSize = g_nGridSize;
    v.drawMargin = g_bDrawMargin;
    v.defGraphicParams = g_bDefGraphicParams;
    // Since ApplyOptions copies this field back, confirming the sheet without setting it turns
    // g_bAdmin off.
    v.admin = FALSE;
    v.unit = g_bInch ? 1 : 0;
    v.skin = g_strSkin;
    v.menuType = g_nMenuType;
    v.background = g_crBkSkin;
    // The pointer must lead to four values; null means no active drawing.
    if (drawingMargins) {
        v.hasPageSetup = true;
        v.marginLeft = drawingMargins[0];
        v.marginTop = drawingMargins[1];
        v.marginRight = drawingMargins[2];
        v.marginBottom = drawingMargins[3];
    }
    return v;
}

int MenuKitStyle(int menuType) { return menuType == 0 ? 4 : menuType == 2 ? 6 : 2; }

bool MarginsFitPage(long left, long top, long right, long bottom, SIZE page)
{
    // The comparison is strict: margins of 500 and 500 on a page 1000 wide leave no room and fail.
    return left >= 0 && top >= 0 && right >= 0 && bottom >= 0 && left + right < page.cx && top + bottom < page.cy;
}

void ApplyOptions(const COptionsValues& v, IOptionsTarget& target)
{
    g_bAdmin = v.admin;
    g_bDefGraphicParams = v.defGraphicParams;
    g_bInch = v.unit == 1;
    if (v.gridSize > 0)
        g_nGridSize = static_cast<int>(v.gridSize);
    g_bMagnetique = v.magnetique;
    g_nGridSubDiv = v.gridSubDiv;
    g_bDrawMargin = v.drawMargin;
    g_strSkin = v.skin;
    g_crBkSkin = v.background;
    // Compared before the variable is overwritten, so an unchanged style does not rebuild the
    // menus.
    if (v.menuType != g_nMenuType) {
        g_nMenuType = v.menuType;
        target.ApplyMenuStyle(MenuKitStyle(v.menuType));
    }
    if (v.hasPageSetup)
        target.SetDrawingMargins(RECT{v.marginLeft, v.marginTop, v.marginRight, v.marginBottom});
    target.ReloadPalettes();
    target.UpdateAllDocuments();
}
