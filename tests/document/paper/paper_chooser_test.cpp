/*
 * Checks what the paper chooser offers and which of its controls are usable, using small format
 * files written for the purpose. The first test builds the tree of makers, categories and formats,
 * with the user's own formats as the last branch, and looks formats up in it by id. The rules test
 * then passes a selection and reads back the state of the buttons, the duplex option and the
 * orientation. A PaperFolder is created before WriteFormats in both, because the formats are read
 * from the files and not passed in.
 */
#include "paper_folder.h"

#include "document/paper/paper_chooser_rules.h"
#include "document/paper/paper_tree.h"
#include "document/paper/papier.h"

#include <gtest/gtest.h>

namespace {

// Builds one format section with a single zone of 2 x 3 slots, so the format counts as usable; RV
// and Landscape default to 0.
std::string Format(int id, const std::string& nom, const std::string& cat, const std::string& editeur,
                   const std::string& nomref = {}, int rv = 0, int landscape = 0)
{
    return "[papier" + std::to_string(id) + "]\ntype=0\nnom=" + nom + "\nnomref=" + nomref + "\ncat=" + cat +
           "\nediteur=" + editeur + "\nRV=" + std::to_string(rv) + "\nLandscape=" + std::to_string(landscape) +
           "\ntaillex=2100\ntailley=2970\nnbZones=1\ntaillex0=1000\ntailley0=900\nelementx0=2\nelementy0=3\n";
}

const PaperTreeTexts kTexts{"Mes formats", "Nouveau format...", " (%s)"};

void WriteFormats()
{
    // Maker and category are spelled in different cases on purpose, and 1001 alone has RV and
    // Landscape set, which the rules test relies on.
    PaperFolder::Write(g_strPaperFile,
                       "[Liste]\nnb=4\npapier0=1000\npapier1=1001\npapier2=1002\npapier3=1003\n" +
                           Format(1000, "Feuille", "Feuilles", "Maison") +
                           Format(1001, "Carte", "Cartes", "MAISON", "A5", 1, 1) +
                           Format(1002, "Feuille bis", "feuilles", "Maison") +
                           "[papier1003]\nnom=Cass\xE9\nnbZones=0\n"); // no slot: not offered
    // The list names 5001 first while the sections stand the other way round, so list order and
    // file order can be told apart.
    PaperFolder::Write(g_strCustomPaperFile,
                       "[Liste]\nnb=2\npapier0=5001\npapier1=5000\n" + Format(5000, "Etiquettes", "", "") +
                           Format(5001, "Etiquettes", "", ""));
}

} // namespace

TEST(PaperTree, MakersCategoriesThenTheUsersFormats)
{
    PaperFolder folder;
    WriteFormats();
    const PaperTreeItem root = BuildPaperTree(kTexts);
    ASSERT_EQ(2u, root.children.size());
    const PaperTreeItem& maker = root.children[0];
    EXPECT_EQ("Maison", maker.label); // found again whatever the case
    ASSERT_EQ(2u, maker.children.size());
    EXPECT_EQ("Feuilles", maker.children[0].label);
    ASSERT_EQ(2u, maker.children[0].children.size());
    // 1002 was written under "feuilles" and still joins the category first seen as "Feuilles".
    EXPECT_EQ(1002, maker.children[0].children[1].data);
    EXPECT_EQ("Carte (A5)", maker.children[1].children[0].label);

    const PaperTreeItem& custom = root.children[1];
    EXPECT_EQ("Mes formats", custom.label);
    ASSERT_EQ(3u, custom.children.size()); // same label, two ids: two items, in list order
    EXPECT_EQ(5001, custom.children[0].data);
    EXPECT_EQ(5000, custom.children[1].data);
    EXPECT_EQ("Nouveau format...", custom.children[2].label);
    // The entry for a new format carries 0 instead of an id, which is why looking up id 0 below
    // must find nothing.
    EXPECT_EQ(0, custom.children[2].data);

    // The path holds a child index for each level: maker 0, its second category, the first format
    // there.
    EXPECT_EQ((std::vector<int>{0, 1, 0}), FindPaperTreeItem(root, 1001));
    EXPECT_EQ((std::vector<int>{1, 1}), FindPaperTreeItem(root, 5000));
    EXPECT_TRUE(FindPaperTreeItem(root, 0).empty());
    EXPECT_TRUE(FindPaperTreeItem(root, 1003).empty());
    // Commands are recognised by the label text, so the texts passed here must be the ones the
    // tree was built with.
    EXPECT_EQ(PaperTreeCommand::NewCustom, PaperTreeCommandOf("Nouveau format...", kTexts, "Photo..."));
    EXPECT_EQ(PaperTreeCommand::NewPhoto, PaperTreeCommandOf("Photo...", kTexts, "Photo..."));
    EXPECT_EQ(PaperTreeCommand::None, PaperTreeCommandOf("Mes formats", kTexts, "Photo..."));
}

TEST(PaperTree, ReferenceTextIsNeverAFormat)
{
    // The reference comes from a file and may hold percent signs; used as a format string, its %d
    // would read an argument that was never passed.
    EXPECT_EQ("Carte (%d %n)", PaperTreeLabel("Carte", "%d %n", " (%s)"));
    EXPECT_EQ("Carte", PaperTreeLabel("Carte", "", " (%s)"));
}

TEST(PaperChooserRules, ButtonsAndOptionsFollowTheSelection)
{
    PaperFolder folder;
    WriteFormats();
    // A folder: nothing to confirm, no duplex.
    PaperChooserControls c = PaperChooserControlsFor(0, 1000, 0, false, true, 0);
    EXPECT_FALSE(c.okEnabled || c.newFromEnabled || c.editEnabled || c.deleteEnabled || c.duplexEnabled);
    // A standard format without recto-verso: duplex unchecked and disabled; its orientation.
    c = PaperChooserControlsFor(1000, 1001, 1, false, true, 1);
    EXPECT_TRUE(c.okEnabled && c.newFromEnabled);
    EXPECT_FALSE(c.editEnabled || c.deleteEnabled || c.duplexEnabled || c.duplexChecked);
    // The Landscape=0 of format 1000 wins over both orientations of 1 passed in.
    EXPECT_EQ(0, c.orientation);
    // Recto-verso: enabled, left as it was; back on the initial format, the initial orientation.
    c = PaperChooserControlsFor(1001, 1001, 0, false, false, 1);
    EXPECT_TRUE(c.duplexEnabled);
    EXPECT_FALSE(c.duplexChecked);
    // Format 1001 states Landscape=1, but as the initial format it takes the initial orientation,
    // the third argument.
    EXPECT_EQ(0, c.orientation);
    c = PaperChooserControlsFor(1001, 1000, 0, false, false, 0);
    // The same format, now chosen in place of 1000, takes its own Landscape=1.
    EXPECT_EQ(1, c.orientation);
    // The user's formats can be edited and deleted; in author mode every format is edited
    // and none deleted.
    c = PaperChooserControlsFor(5000, 0, 0, false, false, 0);
    EXPECT_TRUE(c.editEnabled && c.deleteEnabled);
    c = PaperChooserControlsFor(1000, 0, 0, true, false, 0);
    EXPECT_TRUE(c.editEnabled);
    EXPECT_FALSE(c.deleteEnabled);
    EXPECT_EQ(PAPER_FILE_STANDARD, PaperChooserFileKind(true));
    EXPECT_EQ(PAPER_FILE_CUSTOM, PaperChooserFileKind(false));
}
