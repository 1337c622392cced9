/*
 * Checks how the option globals are filled from a settings store, corrected, and written back.
 * LoadSettings copies the store into the globals and SaveSettings copies them out. The round-trip
 * tests reset the globals between the two, so a value that returns can only have come from the
 * store. Those globals are shared by the whole process, which is why the fixture resets them
 * before and after each test. The default text styles need a reset of their own.
 */
#include "addressbook/address_book_globals.h"
#include "app/core/app_settings.h"
#include "document/style/default_styles.h"
#include "text/text_defaults.h"
#include "platform/settings/settings_store.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

struct SettingsFixture : ::testing::Test {
    TempFolder dir;
    RecordingUi ui;
    CSettingsStore store{dir.File("user.ini"), dir.File("machine.ini")};
    std::string skins;

    void SetUp() override
    {
        ResetSettings();
        // The trailing slash matters to the caller's convention: LoadSettings receives the folder
        // as a prefix for the skin names.
        skins = dir.File("skins") + "/";
        std::filesystem::create_directories(skins + "Bleu");
        std::filesystem::create_directories(skins + "Classique");
        // String 103 supplies the name of the default skin, which matches one of the two folders
        // just created.
        ui.strings[103] = "Classique";
    }
    void TearDown() override { ResetSettings(); }
};

} // namespace

TEST_F(SettingsFixture, MissingValuesGiveTheTableDefaults)
{
    LoadSettings(store, skins);
    EXPECT_EQ(g_nGridSize, 157);
    EXPECT_EQ(g_bDrawMargin, 1);
    EXPECT_EQ(g_nUndoDepth, 10);
    EXPECT_EQ(g_bMagnetique, 1);
    EXPECT_EQ(g_nGridSubDiv, 3);
    EXPECT_EQ(g_strSkin, "Classique");
    EXPECT_EQ(g_crBkSkin, RGB(10, 55, 150));
    EXPECT_EQ(g_nMenuType, 1);
    EXPECT_EQ(g_nReminderDays, 5);
    EXPECT_EQ(g_bReminderAtStart, 1);
    EXPECT_EQ(g_bDashboard, 1);
    EXPECT_EQ(g_bAlbum, 1);
    EXPECT_TRUE(g_aContactColumns.empty());
}

TEST_F(SettingsFixture, StoredValuesAreReadWithTheirRules)
{
    // A size of 10 is too small and comes back as 25.
    store.WriteProfileInt("Options", "GridSize", 10);
    store.WriteProfileString("Options", "Skin", "bleu");
    // The count tells how many ColonneN keys are read: 2 takes Colonne0 and Colonne1.
    store.WriteProfileInt("Options", "Colonnecount", 2);
    store.WriteProfileInt("Options", "Colonne0", 3402);
    store.WriteProfileInt("Options", "Colonne1", 3403);
    LoadSettings(store, skins);
    EXPECT_EQ(g_nGridSize, 25);
    EXPECT_EQ(g_strSkin, "bleu"); // matched without regard to case, kept as stored
    EXPECT_EQ(g_aContactColumns, (std::vector<int>{3402, 3403}));

    store.WriteProfileString("Options", "Skin", "Disparu");
    LoadSettings(store, skins);
    EXPECT_EQ(g_strSkin, "Bleu"); // the first skin folder
}

TEST_F(SettingsFixture, ColumnCountIsClampedToTheTable)
{
    // An oversized count is cut to the table's capacity, even though no ColonneN key is stored; a
    // negative one gives an empty list.
    store.WriteProfileInt("Options", "Colonnecount", 100000);
    LoadSettings(store, skins);
    EXPECT_EQ(g_aContactColumns.size(), static_cast<std::size_t>(kContactColumnCapacity));
    store.WriteProfileInt("Options", "Colonnecount", -4);
    LoadSettings(store, skins);
    EXPECT_TRUE(g_aContactColumns.empty());
}

TEST_F(SettingsFixture, SavedValuesComeBackAndUnusedOnesAreKept)
{
    // The test changes none of these three after loading, yet saving must write them back
    // unchanged.
    store.WriteProfileInt("Options", "Layer", 7);
    store.WriteProfileInt("Options", "Event3", 4);
    store.WriteProfileString("Options", "CurrentFolder", "/home/claire/Images");
    LoadSettings(store, skins);
    g_bGrid = 1;
    g_nSenderRef = 12;
    g_crBkSkin = RGB(1, 2, 3);
    SaveSettings(store);

    // Without this reset the globals would still hold the values just set, and the checks would
    // pass even if nothing had been saved.
    ResetSettings();
    LoadSettings(store, skins);
    EXPECT_EQ(g_bGrid, 1);
    EXPECT_EQ(g_nSenderRef, 12);
    EXPECT_EQ(g_crBkSkin, RGB(1, 2, 3));
    EXPECT_EQ(store.GetProfileInt("Options", "Layer", 0), 7);
    EXPECT_EQ(store.GetProfileInt("Options", "Event3", 0), 4);
    EXPECT_EQ(store.GetProfileString("Options", "CurrentFolder", ""), "/home/claire/Images");
}

TEST_F(SettingsFixture, ColumnsAreWrittenWhileTheirFieldHasALabel)
{
    // Only 3999 has an empty label; the other ids get the text of RecordingUi.
    struct EmptyFor3999 : RecordingUi {
        std::string LoadString(UINT id) override { return id == 3999 ? std::string() : RecordingUi::LoadString(id); }
    } labels;
    g_aContactColumns = {3402, 3403, 3999, 3404};
    SaveSettings(store);
    // Writing stops at the first field without a label. Of 3402, 3403, 3999 and 3404 the first two
    // are stored, and 3404 is dropped although it has a label. Colonne2 is absent, so its read
    // returns the default -1.
    EXPECT_EQ(store.GetProfileInt("Options", "Colonnecount", -1), 2);
    EXPECT_EQ(store.GetProfileInt("Options", "Colonne1", -1), 3403);
    EXPECT_EQ(store.GetProfileInt("Options", "Colonne2", -1), -1);
}

TEST_F(SettingsFixture, InchFromThePaperFileIsOnlyTheDefault)
{
    TempFolder::Write(dir.File("gabarit.dat"), "[DefSize]\nunit=inch\n");
    ApplyDefaultUnit(dir.File("gabarit.dat"));
    LoadSettings(store, skins);
    EXPECT_EQ(g_bInch, 1);
    g_bInch = 0;
    SaveSettings(store);
    ResetSettings();
    // The unit from the paper file has to be applied before loading. It sets inches again here,
    // and the stored 0 then overrides it.
    ApplyDefaultUnit(dir.File("gabarit.dat"));
    LoadSettings(store, skins);
    EXPECT_EQ(g_bInch, 0);
}

TEST_F(SettingsFixture, DefaultStylesKeepTheirValuesThroughTheSettings)
{
    ResetDefaultStyles();
    LoadSettings(store, skins);
    EXPECT_EQ(g_crDefFrame, RGB(9, 181, 255));
    EXPECT_EQ(g_nDefShadowDirection, -45);
    EXPECT_EQ(g_strDefTextFont, "Arial");
    g_crDefFrame = RGB(1, 2, 3);
    g_nDefShadowDirection = 30;
    g_strDefTextFont = "DejaVu Sans";
    g_bDefTextGradient = 1;
    SaveSettings(store);
    // A colour is stored as one integer with red in the lowest byte: 1 + 2 * 256 + 3 * 65536 =
    // 197121.
    EXPECT_EQ(store.GetProfileInt("FlashVariables", "CadreColor", 0), static_cast<int>(RGB(1, 2, 3)));
    EXPECT_EQ(store.GetProfileString("FlashVariables", "TextePolice", ""), "DejaVu Sans");

    ResetDefaultStyles();
    // The text font and gradient are put back by hand, next to the reset of the other styles, so
    // that the load below has to restore them.
    g_strDefTextFont = "Arial";
    g_bDefTextGradient = 0;
    LoadSettings(store, skins);
    EXPECT_EQ(g_crDefFrame, RGB(1, 2, 3));
    EXPECT_EQ(g_nDefShadowDirection, 30);
    EXPECT_EQ(g_strDefTextFont, "DejaVu Sans");
    EXPECT_EQ(g_bDefTextGradient, 1);
    // These globals outlive the test, so the changed styles must not reach the next one.
    ResetDefaultStyles();
    g_strDefTextFont = "Arial";
    g_bDefTextGradient = 0;
}

TEST_F(SettingsFixture, EveryOptionIsWrittenInItsOrder)
{
    LoadSettings(store, skins);
    SaveSettings(store);
    std::istringstream file(TempFolder::Read(dir.File("user.ini")));
    std::vector<std::string> keys;
    bool inOptions = false;
    for (std::string line; std::getline(file, line);) {
        // A section line switches collecting on or off, so keys of other sections such as
        // FlashVariables are left out.
        if (!line.empty() && line[0] == '[')
            inOptions = line == "[Options]";
        else if (inOptions && line.find('=') != std::string::npos)
            keys.push_back(line.substr(0, line.find('=')));
    }
    // The column list is empty, so Colonnecount is written without any ColonneN after it.
    const std::vector<std::string> expected = {
        "GridSize", "Grid", "DrawMargin", "DisplayUS", "InsertUS", "DefGraphicParams", "UndoDepth", "Inch",
        "Magnetique", "GridSubDiv", "Admin", "Colonnecount", "DefExpediteur", "Skin", "BkSkinColor", "MenuType",
        "NbJours", "RappelDatesAuto", "PrinterCorrectionCx", "PrinterCorrectionCy", "Dashboard", "Album", "Layer",
        "EventCat", "Event1", "Event2", "Event3", "Event4", "Event5", "Event16", "CurrentFolder", "ShowFolder"};
    EXPECT_EQ(keys, expected);
}
