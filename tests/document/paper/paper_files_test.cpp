/*
 * Checks how paper formats are read, saved, numbered and deleted in the standard, custom and photo
 * files. A format is a section named papier plus its id, [Liste] holds a count and the ids, and
 * [DefSize] and [DefSel] hold defaults. Constructing a CPapier already reads those defaults, so a
 * test first creates the PaperFolder, then writes its files, and only then makes the object. Load
 * chooses the file from the id and falls back to the default format when the one asked for is
 * unusable; Save writes the section alone, while NewPaperId and DeleteCustomFormat also change the
 * list.
 */
#include "paper_fixtures.h"
#include "paper_folder.h"

#include "document/paper/papier.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

// A custom file of labels 5000, 5001 and 5002, each with a name and a 2 x 3 grid.
std::string ThreeCustomFormats()
{
    // The text is the same on every call, so the last test can compare the file with a fresh copy
    // to show that nothing changed.
    std::string text = "[Liste]\nnb=3\npapier0=5000\npapier1=5001\npapier2=5002\n";
    for (int id : {5000, 5001, 5002})
        text += "[papier" + std::to_string(id) + "]\ntype=0\nnom=Etiquettes " + std::to_string(id) +
                "\ntaillex=2100\ntailley=2970\nnbZones=1\ntaillex0=1000\ntailley0=900\n"
                "elementx0=2\nelementy0=3\n";
    return text;
}

} // namespace

TEST(PaperFiles, DefaultSizeAndSelectionOfTheStandardFile)
{
    PaperFolder folder;
    PaperFolder::Write(g_strPaperFile, "[DefSize]\nx=2159\ny=2794\n[DefSel]\nnophoto=6001\nnocarte=1002\n");
    CPapier p;
    EXPECT_EQ(0, p.id);
    EXPECT_EQ(2159, p.taillex);
    // The default size is given to the first zone as well as to the sheet.
    EXPECT_EQ(2794, p.zones[0].tailley);
    EXPECT_EQ(6001, p.nophoto);
    EXPECT_EQ(1002, p.nocarte);
    // Loading id 0 by hand drops the default selection that the constructor had taken from
    // [DefSel].
    p.Load(0, FALSE);
    EXPECT_EQ(0, p.nocarte);
}

TEST(PaperFiles, DefaultFormatLoadsOverTheBuiltInOne)
{
    PaperFolder folder;
    PaperFolder::Write(g_strPaperFile,
                       "[DefSize]\nno=1003\n[papier1003]\ntype=1\nnom=Carte\ntaillex=1500\ntailley=1000\n"
                       "RV=1\nnbZones=1\ncat=Cartes\neditEUR=Maison\nTAILLEX0=1400\ntailley0=900\n"
                       "elementx0=1\nelementy0=1\noriginex0=50\n");
    CPapier p;
    // The no key of [DefSize] names a format, and the constructor loads it without a call to Load.
    EXPECT_EQ(1003, p.id);
    EXPECT_EQ("papier1003", p.section);
    EXPECT_EQ(PAPER_FILE_STANDARD, p.fileKind);
    EXPECT_EQ("Carte", p.nom);
    EXPECT_EQ("Maison", p.editeur); // keys are found whatever their case
    EXPECT_EQ(1400, p.zones[0].taillex);
    EXPECT_EQ(50, p.zones[0].originex);
    EXPECT_EQ(0, p.sansMarge); // read as 0, the file does not state it
    EXPECT_EQ(2970, p.zones[1].tailley); // zones the format does not state keep the default
    EXPECT_EQ(1, p.zones[1].elementx);
}

TEST(PaperFiles, ExplicitPositionsAndGuideMarksOfLaterZones)
{
    PaperFolder folder;
    PaperFolder::Write(g_strPhotoPaperFile,
                       "[papier6010]\nnbZones=2\nelementx0=1\nelementy0=1\nnbPosElement1=3\n"
                       "PosElementX1(2)=777\nPosElementY1(2)=888\nnbReperes1=12\ndirRepere1(9)=1\n"
                       "RepereX1(9)=55\n");
    CPapier p;
    EXPECT_TRUE(p.Load(6010, FALSE));
    EXPECT_EQ(PAPER_FILE_PHOTO, p.fileKind);
    // Zone 1 states no grid, so its 3 slots come from nbPosElement1.
    EXPECT_EQ(3, p.GetSlotCount(1));
    POINT pos;
    // Slots count from 0, so slot 2 is the third one, the only one given a position in the file.
    p.GetSlotPos(1, 2, FALSE, &pos);
    EXPECT_EQ(777, pos.x);
    EXPECT_EQ(888, pos.y);
    EXPECT_EQ(10, p.zones[1].nbReperes); // more marks than a zone holds: the first ten
    // Index 9 is the last that fits; the stated count of 12 is cut to 10 without losing it.
    EXPECT_EQ(55, p.zones[1].RepereX[9]);
}

TEST(PaperFiles, FileOfAnIdByItsRange)
{
    struct Case {
        int id;
        int kind;
    };
    // The ranges run from 1000 to 1998 and from 5000 to 5998. Their next ids, 1999 and 5999,
    // already belong to the photo file, as do the other ids tried outside them.
    for (const Case c : {Case{1000, 0}, Case{1998, 0}, Case{1999, 2}, Case{4999, 2}, Case{5000, 1},
                         Case{5998, 1}, Case{5999, 2}, Case{999, 2}, Case{6000, 2}})
        EXPECT_EQ(c.kind, PaperFileKindOfId(c.id)) << c.id;

    PaperFolder folder;
    EXPECT_NE(std::string::npos, g_strCustomPaperFile.find("/user/gabaritcust.dat"));
    EXPECT_NE(std::string::npos, g_strPaperFile.find("/data/gabarit.dat"));
    // The same id stands in two files under different names, so the name loaded tells which file
    // was read.
    PaperFolder::Write(g_strPaperFile, "[papier1999]\nnom=Standard\nnbZones=1\nelementx0=1\nelementy0=1\n");
    PaperFolder::Write(g_strPhotoPaperFile, "[papier1999]\nnom=Photo\nnbZones=1\nelementx0=1\nelementy0=1\n");
    CPapier p;
    p.Load(1999, FALSE);
    EXPECT_EQ("Photo", p.nom);
}

TEST(PaperFiles, UnusableFormatFallsBackToTheDefaultAndSaysSo)
{
    PaperFolder folder;
    RecordingUi ui;
    PaperFolder::Write(g_strPaperFile,
                       "[DefSize]\nno=1001\n"
                       "[papier1001]\nnom=Defaut\nnbZones=1\ntaillex0=100\ntailley0=100\nelementx0=4\nelementy0=2\n"
                       "[papier1020]\nnom=Sans case\nnbZones=1\nelementx0=3\nelementy0=0\n"
                       "[papier1021]\nnom=Sans zone\n");
    struct Case {
        int id;
        const char* what;
    };
    for (const Case c : {Case{1022, "missing section"}, Case{1020, "zone without slot"}, Case{1021, "no zone"}}) {
        CPapier p;
        // 9 lies beyond the 8 slots of the default format, so being on sheet 1 after the failed
        // load shows that the counter was reset.
        p.SetSlotCounter(9);
        // False reports that the format asked for was not loaded, yet the object is usable: it now
        // holds the default format.
        EXPECT_FALSE(p.Load(c.id, FALSE)) << c.what;
        EXPECT_EQ(1001, p.id) << c.what;
        EXPECT_EQ("papier1001", p.section) << c.what;
        // The 4 x 2 grid of format 1001; format 1020 would give 3 * 0 = 0 slots.
        EXPECT_EQ(8, p.GetSlotCount(0)) << c.what;
        EXPECT_EQ(1, p.GetCurrentSheet(0, TRUE)) << c.what;
    }
    ASSERT_EQ(3u, ui.boxes.size());
    EXPECT_EQ("#10102", ui.boxes[0].text);

    // Asked again, the same format is not reported a second time.
    CPapier again;
    // A new object stays silent too, so the record of what was reported outlives a single CPapier.
    again.Load(1022, FALSE);
    EXPECT_EQ(3u, ui.boxes.size());

    // When the default format itself is unusable, the built-in one is left.
    PaperFolder::Write(g_strPaperFile, "[DefSize]\nno=1023\n");
    CPapier builtIn;
    // Id 0 marks the built-in format, the last resort, which needs no file.
    EXPECT_EQ(0, builtIn.id);
    EXPECT_EQ(1, builtIn.GetSlotCount(0));
    EXPECT_EQ(2100, builtIn.taillex);
}

TEST(PaperFiles, SaveWritesEveryKeyInOrderAndReadsBack)
{
    PaperFolder folder;
    CPapier p;
    // Kind, id and section are set by hand here because NewPaperId, which normally fills them in,
    // would also add the id to the list.
    p.fileKind = PAPER_FILE_CUSTOM;
    p.id = 5004;
    p.section = "papier5004";
    p.type = 3;
    p.nom = "Disque \xE9t\xE9";
    p.nbZones = 1;
    PaperZone& z = p.zones[0];
    z.forme = PAPER_ELEMENT_DISC;
    z.taillex = z.tailley = 1170;
    z.rondx = z.rondy = 410;
    // With a grid of 0 x 0 the slots can only come from the two explicit positions.
    z.elementx = z.elementy = 0;
    z.nbPosElement = 2;
    z.PosElementX[0] = 465, z.PosElementY[0] = 200;
    z.PosElementX[1] = 465, z.PosElementY[1] = 1600;
    z.nbReperes = 1;
    z.dirRepere[0] = 1, z.RepereX[0] = 1050, z.RepereY[0] = 0;
    p.Save(FALSE);

    const std::string text = PaperFolder::Read(g_strCustomPaperFile);
    const char* order[] = {"type=3", "nom=Disque \xE9t\xE9", "taillex=2100", "tailley=2970", "RV=0",
                           "Landscape=0", "nbZones=1", "pli=0", "sansMarge=1", "nomref=", "produits=",
                           "cat=", "editeur=", "forme0=1", "taillex0=1170", "tailley0=1170", "rondx0=410",
                           "rondy0=410", "elementx0=0", "elementy0=0", "originex0=0", "originey0=0",
                           "interlignex0=0", "interligney0=0", "nbPosElement0=2", "PosElementX0(0)=465",
                           "PosElementY0(0)=200", "PosElementX0(1)=465", "PosElementY0(1)=1600",
                           "nbReperes0=1", "dirRepere0(0)=1", "RepereX0(0)=1050", "RepereY0(0)=0"};
    // Each search starts where the previous key was found, so a key that is missing or out of
    // order fails; starting at the section keeps other text from matching.
    std::size_t at = text.find("[papier5004]");
    ASSERT_NE(std::string::npos, at) << text;
    for (const char* line : order) {
        const std::size_t next = text.find(line, at);
        ASSERT_NE(std::string::npos, next) << line << "\n" << text;
        at = next;
    }
    EXPECT_EQ(std::string::npos, text.find("[Liste]")); // the list is not touched

    CPapier q;
    EXPECT_TRUE(q.Load(5004, FALSE));
    // The name holds bytes above 127, which must come back unchanged.
    EXPECT_EQ(p.nom, q.nom);
    EXPECT_EQ(2, q.GetSlotCount(0));
    EXPECT_EQ(1600, q.zones[0].PosElementY[1]);
    EXPECT_EQ(1050, q.zones[0].RepereX[0]);
}

TEST(PaperFiles, EnumerationSkipsEmptyEntries)
{
    PaperFolder folder;
    PaperFolder::Write(g_strPaperFile, "[Liste]\nnb=4\npapier0=1000\npapier1=0\npapier3=1007\n");
    // The entry of 0 and the missing papier2 are passed over, and the scan still goes on to
    // papier3, up to the count of 4.
    EXPECT_EQ((std::vector<int>{1000, 1007}), ListedIds(PAPER_FILE_STANDARD));
    // A custom file that was never written gives an empty list and not an error.
    EXPECT_TRUE(ListedIds(PAPER_FILE_CUSTOM).empty());
}

TEST(PaperFiles, NewIdsAreFreeAndListed)
{
    PaperFolder folder;
    CPapier p;
    EXPECT_EQ(5000, p.NewPaperId(PAPER_FILE_CUSTOM)); // the user's folder is made on the way
    EXPECT_EQ("papier5000", p.section);
    EXPECT_EQ(PAPER_FILE_CUSTOM, p.fileKind);
    EXPECT_EQ(6000, p.NewPaperId(PAPER_FILE_PHOTO));
    EXPECT_EQ(1000, p.NewPaperId(7)); // any other kind is the standard file
    // The id 5000 was put on the list by the first call although no format was saved, so this call
    // gets the next one.
    EXPECT_EQ(5001, p.NewPaperId(PAPER_FILE_CUSTOM));
    EXPECT_EQ((std::vector<int>{5000, 5001}), ListedIds(PAPER_FILE_CUSTOM));

    // base + nb already listed (after a delete) or with a section left behind: skipped.
    PaperFolder::Write(g_strCustomPaperFile,
                       "[Liste]\nnb=2\npapier0=5000\npapier1=5002\n[papier5003]\nnom=reste\n");
    // The search starts at 5000 + 2 = 5002, which is listed, then passes 5003, which has a
    // section, and stops at 5004.
    EXPECT_EQ(5004, p.NewPaperId(PAPER_FILE_CUSTOM));
    EXPECT_EQ((std::vector<int>{5000, 5002, 5004}), ListedIds(PAPER_FILE_CUSTOM));

    // Near the end of the range the search goes round to the free ids at the start.
    PaperFolder::Write(g_strCustomPaperFile, "[Liste]\nnb=999\npapier0=5001\n");
    // 5000 + 999 = 5999 is past the last custom id, 5998, so the search starts over at 5000, which
    // is free because the list names only 5001.
    EXPECT_EQ(5000, p.NewPaperId(PAPER_FILE_CUSTOM));
}

TEST(PaperFiles, DeletingACustomFormatKeepsTheOthers)
{
    PaperFolder folder;
    PaperFolder::Write(g_strCustomPaperFile, ThreeCustomFormats());
    ASSERT_TRUE(CPapier::DeleteCustomFormat(5001));

    EXPECT_EQ((std::vector<int>{5000, 5002}), ListedIds(PAPER_FILE_CUSTOM));
    const std::string text = PaperFolder::Read(g_strCustomPaperFile);
    EXPECT_NE(std::string::npos, text.find("[papier5000]"));
    EXPECT_NE(std::string::npos, text.find("[papier5002]"));
    EXPECT_EQ(std::string::npos, text.find("[papier5001]"));
    // The file is rebuilt through a temporary one, which must be gone once the delete has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(g_strCustomPaperTempFile));
    CPapier p;
    EXPECT_TRUE(p.Load(5002, FALSE));
    EXPECT_EQ("Etiquettes 5002", p.nom);
    EXPECT_EQ(6, p.GetSlotCount(0));

    CPapier next;
    // After the delete the count is 2, so the search starts at 5002, finds it taken and moves on
    // to 5003.
    EXPECT_EQ(5003, next.NewPaperId(PAPER_FILE_CUSTOM));
}

TEST(PaperFiles, DeletedListCountsTheFormatsWritten)
{
    PaperFolder folder;
    // An empty entry and an id listed twice: the count must still match what is written.
    PaperFolder::Write(g_strCustomPaperFile,
                       "[Liste]\nnb=5\npapier0=5000\npapier1=0\npapier2=5001\npapier3=5000\npapier4=5002\n"
                       "[papier5000]\nnom=A\nnbZones=1\nelementx0=1\nelementy0=1\n"
                       "[papier5002]\nnom=C\nnbZones=1\nelementx0=1\nelementy0=1\n");
    ASSERT_TRUE(CPapier::DeleteCustomFormat(5002));
    // Of the five entries only 5000 is left, and once: the empty one, the repeat and 5001, which
    // has no section, are dropped along with the deleted 5002.
    EXPECT_EQ((std::vector<int>{5000}), ListedIds(PAPER_FILE_CUSTOM));
    const std::string text = PaperFolder::Read(g_strCustomPaperFile);
    EXPECT_NE(std::string::npos, text.find("nb=1"));
}

TEST(PaperFiles, DeletingTheOnlyFormatLeavesAnEmptyFile)
{
    PaperFolder folder;
    PaperFolder::Write(g_strCustomPaperFile,
                       "[Liste]\nnb=1\npapier0=5000\n[papier5000]\nnom=A\nnbZones=1\nelementx0=1\nelementy0=1\n");
    ASSERT_TRUE(CPapier::DeleteCustomFormat(5000));
    // The file itself stays, with neither a section nor a listed id in it.
    EXPECT_TRUE(std::filesystem::exists(g_strCustomPaperFile));
    EXPECT_EQ(std::string::npos, PaperFolder::Read(g_strCustomPaperFile).find("papier5000"));
    EXPECT_TRUE(ListedIds(PAPER_FILE_CUSTOM).empty());
}

TEST(PaperFiles, FailedDeleteChangesNothing)
{
    PaperFolder folder;
    RecordingUi ui;
    PaperFolder::Write(g_strCustomPaperFile, ThreeCustomFormats());
    // The temporary file cannot be made where a folder of that name stands.
    std::filesystem::create_directories(folder.root / "user" / "gabaritcust.dta" / "x");
    // The original must be replaced only after the temporary file is complete, so a failure this
    // early leaves it as it was.
    EXPECT_FALSE(CPapier::DeleteCustomFormat(5001));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("#10100", ui.boxes[0].text);
    // Compares the whole text, so even a change in order or spacing would show.
    EXPECT_EQ(ThreeCustomFormats(), PaperFolder::Read(g_strCustomPaperFile));
}
