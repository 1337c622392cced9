// The user's settings: plain program-wide variables read once at start-up from the section
// "Options" of the settings store and written back once at shut-down. Every other part of the
// program reads and changes the variables directly.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class CSettingsStore;

extern int g_nGridSize;        // "GridSize", document units; read values below 25 become 25
extern BOOL g_bGrid;           // "Grid"
extern BOOL g_bDrawMargin;     // "DrawMargin"
// g_bDisplayUS ("DisplayUS") is the text library's (text/text_defaults.h).
extern BOOL g_bInsertUS;       // "InsertUS"
extern BOOL g_bDefGraphicParams; // "DefGraphicParams"
extern int g_nUndoDepth;       // "UndoDepth"
extern BOOL g_bInch;           // "Inch"
extern BOOL g_bMagnetique;     // "Magnetique"
extern int g_nGridSubDiv;      // "GridSubDiv"
extern BOOL g_bAdmin;          // "Admin"
extern std::vector<int> g_aContactColumns; // "Colonnecount", "Colonne0"... (contact field ids)
// g_nSenderRef ("DefExpediteur") is the address book's (addressbook/address_book_globals.h).
extern std::string g_strSkin;  // "Skin"
extern COLORREF g_crBkSkin;    // "BkSkinColor"
extern int g_nMenuType;        // "MenuType", 0 to 2
extern int g_nReminderDays;    // "NbJours"
extern BOOL g_bReminderAtStart; // "RappelDatesAuto"
extern int PrinterCorrectionCx; // "PrinterCorrectionCx"
extern int PrinterCorrectionCy; // "PrinterCorrectionCy"
extern BOOL g_bDashboard;      // "Dashboard"
extern BOOL g_bAlbum;          // "Album"

// The column table of the contact lists holds this many entries; a stored count above it is
// cut to it.
inline constexpr int kContactColumnCapacity = 41;
// At most this many leading columns are written back.
inline constexpr int kContactColumnsWritten = 39;

// The 22 default styles of new objects and texts (document/style/default_styles.h,
// text/text_defaults.h) in the section "FlashVariables": each read with its current value as
// the default, written in the same order.
void LoadFlashVariables(const CSettingsStore& store);
void SaveFlashVariables(CSettingsStore& store);

// Puts every variable back to its value at start (tests; the program starts with them).
void ResetSettings();

// Reads the section "Options" in its order, "FlashVariables" at its place. skinsFolder is the
// folder of the skins (ending in '/'): a stored skin that matches none of its folders becomes
// the first one found. The default skin name is string 103.
void LoadSettings(CSettingsStore& store, const std::string& skinsFolder);
// Writes every key in the same order; a column is written only while its field has a label.
void SaveSettings(CSettingsStore& store);

// The skin of that name among the folders of skinsFolder (without regard to case), else the
// first folder in name order, else the name unchanged when there is no skin at all.
std::string ValidateSkin(const std::string& name, const std::string& skinsFolder);

// The paper files' default unit: "inch" makes inches the default of "Inch" (before reading).
void ApplyDefaultUnit(const std::string& paperFile);
