// The program-wide settings the editing view reads at every use (grid, margins, magnetism,
// dashboard). The application installs the source that reads its own settings variables;
// until then, and in tests, the defaults of a new installation apply.
#pragma once

#include "platform/core/wintypes.h"

struct CViewSettings {
    BOOL grid = FALSE;       // g_bGrid
    BOOL drawMargin = TRUE;  // g_bDrawMargin
    BOOL dashboard = TRUE;   // g_bDashboard
    BOOL magnetique = TRUE;  // g_bMagnetique
    int gridSize = 157;      // g_nGridSize, document units
    int gridSubDiv = 3;      // g_nGridSubDiv
    BOOL inch = FALSE;       // g_bInch: lengths shown in inches, else centimetres
};

using ViewSettingsSource = CViewSettings (*)();
using GridSettingWriter = void (*)(BOOL grid);
// nullptr: the view's own copy of the defaults, which the grid command then changes.
void SetViewSettingsSource(ViewSettingsSource source, GridSettingWriter writeGrid);
CViewSettings CurrentViewSettings();
// The grid command's change of g_bGrid.
void SetGridSetting(BOOL grid);

// When clear, the centre hole of a disc page is cut out of the page (the desk shows through).
extern BOOL g_bFillDiscHole;
