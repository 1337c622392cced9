// The paper files shipped in content/paper: every listed format loads and fits its sheet.
#include "paper_folder.h"

#include "document/paper/papier.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The environment variable wins over the source folder built into the test, so the same binary can
// check another source tree.
std::filesystem::path ContentFolder()
{
    const char* source = std::getenv("TESS_SOURCE_DIR");
    return std::filesystem::path(source ? source : TESS_SOURCE_FOLDER) / "content" / "paper";
}

} // namespace

TEST(ShippedPaper, EveryFormatLoadsAndFitsItsSheet)
{
    RecordingUi ui;
    // The second folder is a temporary path that this test never creates, so the formats listed
    // should be the shipped ones.
    SetPaperFolders(ContentFolder().string(), (std::filesystem::temp_directory_path() / "tess-paper-none").string());
    // Slot counts are kept by id and whole papers by name, for the exact checks after the loop.
    std::map<int, int> slots;
    std::map<std::string, const CPapier> byName;
    for (int kind : {PAPER_FILE_STANDARD, PAPER_FILE_PHOTO}) {
        std::vector<int> ids;
        int id = 0;
        // TRUE starts the enumeration and FALSE continues it from the last id. The ids are
        // gathered first, so no Load runs in the middle of it.
        for (BOOL more = CPapier::EnumPaperIds(TRUE, &id, kind); more; more = CPapier::EnumPaperIds(FALSE, &id, kind))
            ids.push_back(id);
        // An empty list would otherwise let the loop below pass without checking anything.
        ASSERT_FALSE(ids.empty()) << kind;
        for (int listed : ids) {
            CPapier p;
            ASSERT_TRUE(p.Load(listed, FALSE)) << listed;
            EXPECT_EQ(kind, p.fileKind) << listed;
            EXPECT_FALSE(p.nom.empty() || p.cat.empty() || p.editeur.empty()) << listed;
            for (int z = 0; z < p.nbZones; ++z) {
                const PaperZone& zone = p.zones[z];
                for (int k = 0; k < p.GetSlotCount(z); ++k) {
                    POINT pos;
                    p.GetSlotPos(z, k, FALSE, &pos);
                    EXPECT_GE(pos.x, 0) << listed;
                    EXPECT_GE(pos.y, 0) << listed;
                    // The position is the slot's top left corner, so adding the zone's element
                    // size gives the far edge, which may touch the sheet's edge but not cross it.
                    EXPECT_LE(pos.x + zone.taillex, p.taillex) << listed << " slot " << k;
                    EXPECT_LE(pos.y + zone.tailley, p.tailley) << listed << " slot " << k;
                }
            }
            slots[listed] = p.GetSlotCount(0);
            // emplace keeps the first paper when two share a name.
            byName.emplace(p.nom, p);
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(24, slots[1010]); // 3 x 8 labels
    EXPECT_EQ(14, slots[1011]); // 2 x 7 labels
    EXPECT_EQ(30, slots[1012]); // address labels on Letter
    EXPECT_EQ(10, slots[1013]); // business cards
    EXPECT_EQ(2, slots[1014]);  // two discs

    CPapier defaults;
    EXPECT_EQ(0, defaults.id);
    EXPECT_EQ(1002, defaults.nocarte);
    EXPECT_EQ(6000, defaults.nophoto);
    CPapier card;
    card.Load(1010, FALSE);
    EXPECT_EQ("\xC9tiquettes 70 x 37 mm (3 x 8)", card.nom); // Windows-1252, no line-end left
    EXPECT_EQ("G\xE9n\xE9rique", card.editeur);
    card.Load(1002, FALSE);
    card.duplex = 1;
    EXPECT_EQ(3, card.GetPageCount());
    // 9 is the Windows code DMPAPER_A4, so a new CPapier is an A4 sheet.
    EXPECT_EQ(9, CPapier().GetDmPaperSize());
    // From here on only the copies in byName are used, so the folders are no longer needed.
    UseNoPaperFolders();

    // What a home user buys: label sheets on A4 and Letter, discs, cards, photo prints.
    int labelSheets = 0;
    // rfind with position 0 tests for a prefix, so each label format counts whatever size follows
    // the word.
    for (const auto& [name, p] : byName)
        if (p.cat.rfind("\xC9tiquettes", 0) == 0 || p.cat == "CD et DVD")
            ++labelSheets;
    EXPECT_GE(labelSheets, 20);
    // Widths are in tenths of a millimetre: 2100 is A4 and 2159 is Letter. Some names are split
    // after \xE9 because a hex escape takes in every hex digit that follows, and the next letter,
    // e, is one.
    const struct {
        const char* nom;
        int width, slots, pli;
    } expected[] = {
        {"\xC9tiquettes 99,1 x 67,7 mm (2 x 4)", 2100, 8, 0},
        {"\xC9tiquettes 105 x 57 mm (2 x 5)", 2100, 10, 0},
        {"\xC9tiquettes 99,1 x 33,9 mm (2 x 8)", 2100, 16, 0},
        {"\xC9tiquettes 70 x 42,3 mm (3 x 7)", 2100, 21, 0},
        {"\xC9tiquettes 48,5 x 25,4 mm (4 x 10)", 2100, 40, 0},
        {"\xC9tiquettes 38,1 x 21,2 mm (5 x 13)", 2100, 65, 0},
        {"\xC9tiquettes rondes \xD8 40 mm (4 x 6)", 2100, 24, 0},
        {"\xC9tiquettes 4 x 1 pouce (2 x 10)", 2159, 20, 0},
        {"\xC9tiquettes CD/DVD Letter (2 par feuille)", 2159, 2, 0},
        {"Cartes de visite 3 1/2 x 2 pouces (2 x 5)", 2159, 10, 0},
        {"Cartes postales 6 x 4 pouces (2 par feuille)", 2159, 2, 0},
        {"Carte pli\xE9" "e 5 1/2 x 8 1/2 pouces portrait, recto verso", 2159, 1, 2},
        {"Carte pli\xE9" "e en quatre A6 (feuille A4)", 2100, 1, 2},
        {"Carte pli\xE9" "e en quatre 4 1/4 x 5 1/2 pouces (feuille Letter)", 2159, 1, 2},
        {"Photo 10 x 15 cm", 1000, 1, 0},
        {"Photo 13 x 18 cm", 1270, 1, 0},
        {"Photos d'identit\xE9 35 x 45 mm (30 sur A4)", 2100, 30, 0},
    };
    // Looking up with find lets a missing format fail with its name instead of an exception.
    for (const auto& e : expected) {
        auto it = byName.find(e.nom);
        ASSERT_NE(it, byName.end()) << e.nom;
        EXPECT_EQ(e.width, it->second.taillex) << e.nom;
        EXPECT_EQ(e.slots, it->second.GetSlotCount(0)) << e.nom;
        EXPECT_EQ(e.pli, it->second.pli) << e.nom;
    }
    // at throws for an unknown name, but the table above has already asserted that this one
    // exists.
    EXPECT_EQ(410, byName.at("\xC9tiquettes CD/DVD Letter (2 par feuille)").zones[0].rondx);
}
