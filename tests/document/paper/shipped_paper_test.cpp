// The paper files shipped in content/paper: every listed format loads and fits its sheet.
#include "paper_folder.h"

#include "document/paper/papier.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::filesystem::path ContentFolder()
{
    const char* source = std::getenv("TESS_SOURCE_DIR");
    return std::filesystem::path(source ? source : TESS_SOURCE_FOLDER) / "content" / "paper";
}

} // namespace

TEST(ShippedPaper, EveryFormatLoadsAndFitsItsSheet)
{
    RecordingUi ui;
    SetPaperFolders(ContentFolder().string(), (std::filesystem::temp_directory_path() / "tess-paper-none").string());
    std::map<int, int> slots;
    for (int kind : {PAPER_FILE_STANDARD, PAPER_FILE_PHOTO}) {
        std::vector<int> ids;
        int id = 0;
        for (BOOL more = CPapier::EnumPaperIds(TRUE, &id, kind); more; more = CPapier::EnumPaperIds(FALSE, &id, kind))
            ids.push_back(id);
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
                    EXPECT_LE(pos.x + zone.taillex, p.taillex) << listed << " slot " << k;
                    EXPECT_LE(pos.y + zone.tailley, p.tailley) << listed << " slot " << k;
                }
            }
            slots[listed] = p.GetSlotCount(0);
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
    EXPECT_EQ(9, CPapier().GetDmPaperSize());
    UseNoPaperFolders();
}
