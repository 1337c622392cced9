/*
 * Routes settings reads and the grid change to the installed functions, or to a private copy while
 * there are none.
 */
#include "view/core/view_settings.h"

BOOL g_bFillDiscHole = FALSE;

namespace {
ViewSettingsSource g_source = nullptr;
GridSettingWriter g_writeGrid = nullptr;
CViewSettings g_own;
} // namespace

void SetViewSettingsSource(ViewSettingsSource source, GridSettingWriter writeGrid)
{
    g_source = source;
    g_writeGrid = writeGrid;
    // Installing or removing a source discards earlier grid changes made to the private copy.
    g_own = CViewSettings{};
}

CViewSettings CurrentViewSettings() { return g_source ? g_source() : g_own; }

void SetGridSetting(BOOL grid)
{
    if (g_writeGrid)
        g_writeGrid(grid);
    else
        g_own.grid = grid;
}
