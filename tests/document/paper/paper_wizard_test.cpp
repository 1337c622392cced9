/*
 * Runs the whole paper wizard with scripted pages in place of dialogs, then reads the result back
 * from the user's paper file. Each script entry names the page expected next, how it ends and what
 * is entered on it, so the order of the entries is the path the wizard must take. A PaperFolder
 * has to exist before anything is saved or written, because it sets the file paths to a scratch
 * folder. The type rules at the start are tested directly on a CPapier, without pages or files.
 */
#include "paper_fixtures.h"
#include "paper_folder.h"
#include "scripted_wizard_pages.h"

#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

using End = WizardPageEnd;

// Fits an A4 sheet closely: 3 x 700 = 2100 takes the full width, so the left origin must be 0, and
// 4 + 7 x 423 = 2965 stays within 2970.
void LabelGrid(PaperZonePage& z)
{
    z.columns = 3;
    z.rows = 7;
    z.elementWidth = 700;
    z.elementHeight = 423;
    z.margins = TRUE;
    z.originX = 0;
    z.originY = 4;
}

// The name holds a byte outside ASCII to show that it survives saving and loading. The escape ends
// at the t, which is no hex digit; a letter from a to f there would be read as part of it.
void Named(PaperNamesPage& n)
{
    n.nom = "Mes \xE9tiquettes";
    n.nomref = "70 x 42,3 mm";
}

// The fold before the type is applied is an input, since one type's result depends on it; the
// fields after it are the expected values.
struct TypeCase {
    int type;
    int pliBefore;
    int rv, landscape, pli, zones;
};

} // namespace

class PaperTypeRules : public ::testing::TestWithParam<TypeCase> {};

// The paper starts recto-verso, landscape and with three zones, so a type that forces any of these
// off or down shows a change.
TEST_P(PaperTypeRules, TypeForcesItsLayout)
{
    const TypeCase c = GetParam();
    CPapier p;
    p.RV = 1;
    p.Landscape = 1;
    p.nbZones = 3;
    p.pli = c.pliBefore;
    ApplyPaperType(p, c.type);
    EXPECT_EQ(c.type, p.type);
    EXPECT_EQ(c.rv, p.RV);
    EXPECT_EQ(c.landscape, p.Landscape);
    EXPECT_EQ(c.pli, p.pli);
    EXPECT_EQ(c.zones, p.nbZones);
}

// Type 2 appears twice because it must end up folded: no fold becomes 1, but an existing fold of 2
// is kept. Type 5 starts from 1 and is forced to 2, and type 9 loses its fold but ends with the
// other starting values.
INSTANTIATE_TEST_SUITE_P(AllTypes, PaperTypeRules,
                         ::testing::Values(TypeCase{0, 1, 0, 0, 0, 1}, TypeCase{1, 0, 1, 0, 0, 1},
                                           TypeCase{2, 0, 1, 0, 1, 1}, TypeCase{2, 2, 1, 0, 2, 1},
                                           TypeCase{3, 1, 0, 0, 0, 3}, TypeCase{4, 0, 1, 1, 2, 1},
                                           TypeCase{5, 1, 1, 1, 2, 1}, TypeCase{6, 0, 1, 0, 0, 2},
                                           TypeCase{7, 0, 1, 1, 0, 1}, TypeCase{8, 0, 0, 0, 0, 2},
                                           TypeCase{9, 2, 1, 1, 0, 3}));

TEST(PaperWizard, NewLabelSheetIsSavedInTheUsersFileAndListed)
{
    PaperFolder folder;
    ScriptedWizardPages pages;
    pages.Then<int>("type", End::Ok, [](int& t) { t = 0; });
    pages.Then<PaperZonePage>("zone", End::Ok, LabelGrid);
    pages.Then<PaperNamesPage>("names", End::Ok, Named);
    ASSERT_TRUE(EditPaperFormat(TRUE, 0, PAPER_FILE_CUSTOM, pages));
    EXPECT_EQ((std::vector<std::string>{"type", "zone", "names"}), pages.shown);
    EXPECT_FALSE(pages.zonesShown[0].backAllowed);
    EXPECT_FALSE(pages.namesShown[0].ShowsAllTexts());
    EXPECT_EQ(std::vector<int>{5000}, ListedIds(PAPER_FILE_CUSTOM));
    // Position 0 means that the file's path begins with the user folder, so the format did not go
    // to the data folder.
    EXPECT_EQ(0u, g_strCustomPaperFile.find((folder.root / "user").string()));

    CPapier saved;
    ASSERT_TRUE(saved.Load(5000, FALSE));
    EXPECT_EQ("Mes \xE9tiquettes", saved.nom);
    EXPECT_EQ(21, saved.GetSlotCount(0));
    EXPECT_EQ(0, saved.sansMarge);
    EXPECT_EQ(2100, saved.taillex);
    // Slot 20 is the last of 21, in column 2 of row 6: x is 2 x 700 and y is the top origin plus
    // six label heights.
    POINT last;
    saved.GetSlotPos(0, 20, FALSE, &last);
    EXPECT_EQ(1400, last.x);
    EXPECT_EQ(4 + 6 * 423, last.y);
}

TEST(PaperWizard, FreeFormatWithThreeZonesShowsEveryZoneAndAllowsBack)
{
    PaperFolder folder;
    ScriptedWizardPages pages;
    pages.Then<int>("type", End::Ok, [](int& t) { t = 9; });
    pages.Then<PaperFreeFormatPage>("free", End::Ok, [](PaperFreeFormatPage& f) {
        f.zones = 3;
        f.width = 1480; // A5: the full-sheet elements of the default shrink with it
        f.height = 2100;
    });
    pages.Then<PaperZonePage>("zone");
    // The width has to shrink along with the second column: two elements of the default 1480 would
    // not fit the sheet, while 2 x 700 = 1400 does.
    pages.Then<PaperZonePage>("zone", End::Ok, [](PaperZonePage& z) { z.columns = 2; z.elementWidth = 700; });
    pages.Then<PaperZonePage>("zone", End::Back); // back to zone 1
    pages.Then<PaperZonePage>("zone");
    pages.Then<PaperZonePage>("zone");
    pages.Then<PaperNamesPage>("names", End::Ok, Named);
    ASSERT_TRUE(EditPaperFormat(TRUE, 0, PAPER_FILE_CUSTOM, pages));
    // The five zone pages are zones 0, 1, 2, then 1 and 2 again after the step back.
    EXPECT_EQ((std::vector<std::string>{"type", "free", "zone", "zone", "zone", "zone", "zone", "names"}), pages.shown);
    for (const PaperZonePage& z : pages.zonesShown)
        EXPECT_TRUE(z.backAllowed);
    EXPECT_EQ(2, pages.zonesShown[3].columns); // zone 1 again, as confirmed
    EXPECT_EQ(1480, pages.zonesShown[0].elementWidth);
    CPapier saved;
    saved.Load(5000, FALSE);
    EXPECT_EQ(3, saved.nbZones);
    EXPECT_EQ(1480, saved.taillex);
    EXPECT_EQ(2100, saved.zones[2].tailley);
    EXPECT_EQ(2, saved.zones[1].elementx);
}

TEST(PaperWizard, BackOnTheNamesPageShowsTheZoneAsEntered)
{
    PaperFolder folder;
    ScriptedWizardPages pages;
    pages.Then<int>("type", End::Ok, [](int& t) { t = 0; });
    pages.Then<PaperZonePage>("zone", End::Ok, LabelGrid);
    pages.Then<PaperNamesPage>("names", End::Back, Named);
    pages.Then<PaperZonePage>("zone", End::Back); // zone 0: back to the type page
    // The type is confirmed unchanged here, and the zone page after it must still hold the label
    // height entered at the start.
    pages.Then<int>("type");
    pages.Then<PaperZonePage>("zone");
    pages.Then<PaperNamesPage>("names", End::Cancel);
    EXPECT_FALSE(EditPaperFormat(TRUE, 0, PAPER_FILE_CUSTOM, pages));
    ASSERT_EQ(3u, pages.zonesShown.size());
    EXPECT_EQ(3, pages.zonesShown[1].columns);
    EXPECT_EQ(7, pages.zonesShown[1].rows);
    EXPECT_EQ(423, pages.zonesShown[2].elementHeight);
    // Cancelled on the names page: nothing written, no id listed.
    EXPECT_TRUE(ListedIds(PAPER_FILE_CUSTOM).empty());
    EXPECT_FALSE(std::filesystem::exists(g_strCustomPaperFile));
}

TEST(PaperWizard, DiscLabelsKeepTheChosenCount)
{
    PaperFolder folder;
    ScriptedWizardPages pages;
    pages.Then<int>("type", End::Ok, [](int& t) { t = 3; });
    // The expectations inside the function check what the page holds on opening, before the
    // entries below them replace it. Disc 0 ends at 200 + 1160 = 1360, above disc 1 at 1600, which
    // ends at 2760 on a sheet 2970 high.
    pages.Then<PaperDiscPage>("disc", End::Ok, [](PaperDiscPage& d) {
        EXPECT_EQ(1160, d.diameter);
        EXPECT_EQ(410, d.hole);
        d.countIndex = 1;
        d.x[0] = d.x[1] = 465;
        d.y[0] = 200;
        d.y[1] = 1600;
    });
    pages.Then<PaperNamesPage>("names", End::Ok, Named);
    ASSERT_TRUE(EditPaperFormat(TRUE, 0, PAPER_FILE_CUSTOM, pages));
    CPapier saved;
    ASSERT_TRUE(saved.Load(5000, FALSE));
    EXPECT_EQ(2, saved.zones[0].nbPosElement);
    EXPECT_EQ(2, saved.GetSlotCount(0));
    EXPECT_EQ(PAPER_ELEMENT_DISC, saved.zones[0].forme);
    EXPECT_EQ(1600, saved.zones[0].PosElementY[1]);
}

TEST(PaperWizard, EditingSavesUnderTheOwnIdAndNewFromMakesACopy)
{
    PaperFolder folder;
    // Written by hand as an existing format of the user's, so the wizard has to find it by its id
    // in the list and read its section.
    PaperFolder::Write(g_strCustomPaperFile, "[Liste]\nnb=1\npapier0=5000\n[papier5000]\ntype=2\nnom=Carte\n"
                                             "taillex=2970\ntailley=2100\nRV=1\nnbZones=1\npli=2\ntaillex0=2970\n"
                                             "tailley0=2100\nelementx0=1\nelementy0=1\n");
    // An existing format already has its type, so the script starts at the zone page; a type page
    // would not match it.
    ScriptedWizardPages edit;
    edit.Then<PaperZonePage>("zone", End::Ok, [](PaperZonePage& z) {
        EXPECT_TRUE(z.HidesNoFold());
        EXPECT_EQ(PAPER_FOLD_HEIGHT, z.foldChoice);
    });
    edit.Then<PaperNamesPage>("names", End::Ok, [](PaperNamesPage& n) { n.nom = "Carte du jardin"; });
    ASSERT_TRUE(EditPaperFormat(FALSE, 5000, PAPER_FILE_CUSTOM, edit));
    EXPECT_EQ(std::vector<int>{5000}, ListedIds(PAPER_FILE_CUSTOM));
    CPapier p;
    p.Load(5000, FALSE);
    EXPECT_EQ("Carte du jardin", p.nom);
    EXPECT_EQ(2, p.pli);

    ScriptedWizardPages copy;
    copy.Then<PaperZonePage>("zone");
    copy.Then<PaperNamesPage>("names");
    // TRUE with an existing id starts from that format but saves under the next free id, 5001, and
    // leaves 5000 in the list.
    ASSERT_TRUE(EditPaperFormat(TRUE, 5000, PAPER_FILE_CUSTOM, copy));
    EXPECT_EQ((std::vector<int>{5000, 5001}), ListedIds(PAPER_FILE_CUSTOM));
    p.Load(5001, FALSE);
    EXPECT_EQ("Carte du jardin", p.nom);
}

TEST(PaperWizard, AFailedSaveSaysSoListsNothingAndKeepsTheNamesPage)
{
    PaperFolder folder;
    // Takes the message box that the failed save raises, so that it can be checked.
    RecordingUi ui;
    // The user's file cannot be written where a folder of that name stands.
    std::filesystem::create_directories(std::filesystem::path(g_strCustomPaperFile) / "x");
    ScriptedWizardPages pages;
    pages.Then<int>("type", End::Ok, [](int& t) { t = 0; });
    pages.Then<PaperZonePage>("zone", End::Ok, LabelGrid);
    pages.Then<PaperNamesPage>("names", End::Ok, Named);
    // After the failure the names page comes up again with the texts already entered, and
    // cancelling it is what ends the wizard.
    pages.Then<PaperNamesPage>("names", End::Cancel, [](PaperNamesPage& n) { EXPECT_EQ("70 x 42,3 mm", n.nomref); });
    EXPECT_FALSE(EditPaperFormat(TRUE, 0, PAPER_FILE_CUSTOM, pages));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("#10103", ui.boxes[0].text);
    EXPECT_TRUE(ListedIds(PAPER_FILE_CUSTOM).empty());

    // Saving as new has to take a new id first, so a failed save must put the old one back.
    CPapier kept = LabelSheet3x2();
    kept.id = 1100;
    EXPECT_FALSE(SavePaperFormat(kept, TRUE, PAPER_FILE_CUSTOM));
    EXPECT_EQ(1100, kept.id); // the id it had, not the one it failed to take
}
