/*
 * Holds the program's options as global variables and moves them between memory and the "Options"
 * section of a settings store. LoadSettings and SaveSettings go through the same key tables in the
 * same order, with the contact columns, sender, skin and events handled separately between them.
 * LoadSettings uses the current value of most variables as the default for a missing key, so what
 * is in memory before the call matters; ResetSettings brings back the built-in values.
 */
#include "app/core/app_settings.h"

#include "app/core/skin_files.h"

#include "addressbook/address_book_globals.h"
#include "text/text_defaults.h"

#include "platform/core/ui_services.h"
#include "platform/profile/profile.h"
#include "platform/settings/settings_store.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

// The starting values here are repeated in ResetSettings; a change to one must be made in the
// other.
int g_nGridSize = 157;
BOOL g_bGrid = 0;
BOOL g_bDrawMargin = 1;

BOOL g_bInsertUS = 0;
BOOL g_bDefGraphicParams = 0;
int g_nUndoDepth = 10;
BOOL g_bInch = 0;
BOOL g_bMagnetique = 1;
int g_nGridSubDiv = 3;
BOOL g_bAdmin = 0;
// String ids of the column labels, in column order; SaveSettings looks each one up before writing
// it.
std::vector<int> g_aContactColumns;

std::string g_strSkin;
COLORREF g_crBkSkin = RGB(10, 55, 150);
int g_nMenuType = 1;
int g_nReminderDays = 5;
BOOL g_bReminderAtStart = 1;
int PrinterCorrectionCx = 0;
int PrinterCorrectionCy = 0;
BOOL g_bDashboard = 1;
BOOL g_bAlbum = 1;

namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kColumn = "Colonne";

// Values the program keeps only to write them back.
int g_nLayer = 0;
int g_aEvents[6] = {}; // "EventCat", "Event1" to "Event5"
std::string g_strEvent16;
std::string g_strCurrentFolder;
int g_nShowFolder = 0;

// Matches g_aEvents by position, so both must keep the same order and length.
const char* const kEventKeys[6] = {"EventCat", "Event1", "Event2", "Event3", "Event4", "Event5"};

// Each key with its variable, in the order of reading and writing.
struct IntKey {
    const char* key;
    int* value;
};

const IntKey kLeadingKeys[] = {
    {"GridSize", &g_nGridSize}, {"Grid", &g_bGrid}, {"DrawMargin", &g_bDrawMargin},
    {"DisplayUS", &g_bDisplayUS}, {"InsertUS", &g_bInsertUS}, {"DefGraphicParams", &g_bDefGraphicParams},
    {"UndoDepth", &g_nUndoDepth}, {"Inch", &g_bInch}, {"Magnetique", &g_bMagnetique},
    {"GridSubDiv", &g_nGridSubDiv}, {"Admin", &g_bAdmin},
};

const IntKey kTrailingKeys[] = {
    {"MenuType", &g_nMenuType}, {"NbJours", &g_nReminderDays}, {"RappelDatesAuto", &g_bReminderAtStart},
    {"PrinterCorrectionCx", &PrinterCorrectionCx}, {"PrinterCorrectionCy", &PrinterCorrectionCy},
    {"Dashboard", &g_bDashboard}, {"Album", &g_bAlbum}, {"Layer", &g_nLayer},
};

// The keys count from 0: "Colonne0", "Colonne1" and so on. Their number is kept under
// "Colonnecount".
std::string ColumnKey(int index) { return kColumn + std::to_string(index); }

} // namespace

// Called before LoadSettings, it makes missing keys fall back to these values and not to those of
// an earlier load. The variables handled by LoadFlashVariables are not touched.
void ResetSettings()
{
    g_nGridSize = 157;
    g_bGrid = 0;
    g_bDrawMargin = 1;
    g_bDisplayUS = g_bInsertUS = g_bDefGraphicParams = 0;
    g_nUndoDepth = 10;
    g_bInch = 0;
    g_bMagnetique = 1;
    g_nGridSubDiv = 3;
    g_bAdmin = 0;
    g_aContactColumns.clear();
    g_nSenderRef = 0;
    g_strSkin.clear();
    g_crBkSkin = RGB(10, 55, 150);
    g_nMenuType = 1;
    g_nReminderDays = 5;
    g_bReminderAtStart = 1;
    PrinterCorrectionCx = PrinterCorrectionCy = 0;
    g_bDashboard = g_bAlbum = 1;
    g_nLayer = 0;
    std::fill(std::begin(g_aEvents), std::end(g_aEvents), 0);
    g_strEvent16.clear();
    g_strCurrentFolder.clear();
    g_nShowFolder = 0;
}

// Case is ignored, and a match returns the name as given, not as the folder spells it. With the
// folders "azure" and "blue", "Blue" stays "Blue" while "red" becomes "azure". When no skin folder
// is found there is nothing to compare with, and the name is kept.
std::string ValidateSkin(const std::string& name, const std::string& skinsFolder)
{
    const std::vector<std::string> skins = FindSkinFolders(skinsFolder);
    if (skins.empty())
        return name;
    for (const std::string& skin : skins)
        if (strcasecmp(skin.c_str(), name.c_str()) == 0)
            return name;
    return skins.front();
}

// Only ever switches inches on; any other unit, or a missing one, leaves g_bInch alone. Before
// LoadSettings it merely supplies the default for the "Inch" key; after it, "inch" overrides the
// stored choice.
void ApplyDefaultUnit(const std::string& paperFile)
{
    std::string unit;
    GetPrivateProfileString("DefSize", "unit", "cm", unit, 16, paperFile);
    if (unit == "inch")
        g_bInch = 1;
}

void LoadSettings(CSettingsStore& store, const std::string& skinsFolder)
{
    for (const IntKey& k : kLeadingKeys)
        *k.value = store.GetProfileInt(kOptions, k.key, *k.value);
    // A stored grid size of 0 or below 25 becomes 25. There is no upper limit.
    g_nGridSize = std::max(g_nGridSize, 25);

    // A damaged count must not run the table past its size.
    const int count = std::clamp(store.GetProfileInt(kOptions, std::string(kColumn) + "count", 0), 0, kContactColumnCapacity);
    // Replaces the previous columns altogether. A column whose key is missing becomes 0.
    g_aContactColumns.assign(count, 0);
    for (int i = 0; i < count; ++i)
        g_aContactColumns[i] = store.GetProfileInt(kOptions, ColumnKey(i), 0);

    g_nSenderRef = store.GetProfileInt(kOptions, "DefExpediteur", g_nSenderRef);
    // The name is checked on loading because the skin's folder may have gone since it was saved;
    // string 103 is the default name.
    g_strSkin = ValidateSkin(store.GetProfileString(kOptions, "Skin", LoadResString(103)), skinsFolder);
    // The colour is stored as a plain number: RGB(10, 55, 150) is 10 + 55*256 + 150*65536 =
    // 9844490.
    g_crBkSkin = static_cast<COLORREF>(store.GetProfileInt(kOptions, "BkSkinColor", static_cast<int>(g_crBkSkin)));
    for (const IntKey& k : kTrailingKeys)
        *k.value = store.GetProfileInt(kOptions, k.key, *k.value);
    LoadFlashVariables(store);
    for (int i = 0; i < 6; ++i)
        g_aEvents[i] = store.GetProfileInt(kOptions, kEventKeys[i], g_aEvents[i]);
    g_strEvent16 = store.GetProfileString(kOptions, "Event16", g_strEvent16);
    g_strCurrentFolder = store.GetProfileString(kOptions, "CurrentFolder", g_strCurrentFolder);
    g_nShowFolder = store.GetProfileInt(kOptions, "ShowFolder", g_nShowFolder);
}

// Writes each value whether it has changed or not, including those the program only carries along.
void SaveSettings(CSettingsStore& store)
{
    for (const IntKey& k : kLeadingKeys)
        store.WriteProfileInt(kOptions, k.key, *k.value);

    // Counts columns up to the first whose id has no label, so the saved list has no gaps. If the
    // third of four ids has none, the count is 2 and the fourth is not written either.
    int count = 0;
    while (count < kContactColumnsWritten && count < static_cast<int>(g_aContactColumns.size()) &&
           !LoadResString(static_cast<UINT>(g_aContactColumns[count])).empty())
        ++count;
    // Column keys left from a longer list do no harm, as LoadSettings reads only as many as this
    // count says.
    store.WriteProfileInt(kOptions, std::string(kColumn) + "count", count);
    for (int i = 0; i < count; ++i)
        store.WriteProfileInt(kOptions, ColumnKey(i), g_aContactColumns[i]);

    store.WriteProfileInt(kOptions, "DefExpediteur", g_nSenderRef);
    store.WriteProfileString(kOptions, "Skin", g_strSkin);
    store.WriteProfileInt(kOptions, "BkSkinColor", static_cast<int>(g_crBkSkin));
    for (const IntKey& k : kTrailingKeys)
        store.WriteProfileInt(kOptions, k.key, *k.value);
    SaveFlashVariables(store);
    for (int i = 0; i < 6; ++i)
        store.WriteProfileInt(kOptions, kEventKeys[i], g_aEvents[i]);
    store.WriteProfileString(kOptions, "Event16", g_strEvent16);
    store.WriteProfileString(kOptions, "CurrentFolder", g_strCurrentFolder);
    store.WriteProfileInt(kOptions, "ShowFolder", g_nShowFolder);
}
