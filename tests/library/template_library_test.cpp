// The template database with a stand-in renderer, the variant names of a template family, the
// keyword import of the keyword editor, and what the text chooser decides about wordings.
#include "library_fixture.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "library/chooser_entry.h"
#include "library/keyword_import.h"
#include "library/picture_database.h"
#include "library/template_database.h"
#include "library/variant_text.h"
#include "platform/kit/kit_formats.h"

#include <fstream>
#include <sstream>

namespace {

// Renders every ".tsl" file as a fixed preview and its own bytes as the drawing.
class FakeRenderer : public ITemplateRenderer {
public:
    BOOL RenderTemplate(const std::string& path, std::vector<BYTE>& preview, std::vector<BYTE>& document,
                        std::string& keywords, CItemDatabase* pictures, CItemDatabase* texts) override
    {
        ++renders;
        sawImportDatabases = pictures && pictures->IsOpen() && texts && texts->IsOpen();
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return FALSE;
        document.assign(std::istreambuf_iterator<char>(in), {});
        if (document.empty())
            return FALSE; // an empty file stands for one that does not open
        preview = {0xFF, 0xD8, 0xFF};
        keywords = "fleur,ete";
        return TRUE;
    }
    BOOL ResaveTemplate(const std::string&) override { return TRUE; }
    BOOL AppendPictureList(const std::vector<BYTE>& document, const std::string& name, BOOL, CItemDatabase*,
                           CItemDatabase*, std::string& out) override
    {
        out += name + "\r\n";
        return TRUE;
    }
    int renders = 0;
    bool sawImportDatabases = false;
};

class TemplateLibraryTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        m_previous = SetTemplateRenderer(&renderer);
    }
    void TearDown() override { SetTemplateRenderer(m_previous); }

    void WriteTemplate(const std::string& relative, const std::string& contents)
    {
        const std::filesystem::path path = std::filesystem::path(Scratch("modeles")) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    // The template folder imported into a new database, with the import's own databases.
    void ImportTemplates()
    {
        MakeDb("template");
        MakeDb("pictureindex");
        MakeDb("text");
        CTemplateDatabase db;
        ASSERT_TRUE(db.Open("", FALSE));
        ASSERT_TRUE(db.ImportTemplates(Scratch("modeles"), "tsl", FALSE));
        db.Close();
    }

    FakeRenderer renderer;
    ITemplateRenderer* m_previous = nullptr;
};

std::vector<BYTE> PngBytes(int w, int h)
{
    CDibBitmap dib(w, h, 24);
    dib.Fill(RGB(10, 200, 30), 255);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(dib.SaveToMemory(bytes, KIT_FORMAT_PNG, 0));
    return bytes;
}

} // namespace

TEST_F(TemplateLibraryTest, FolderImportStoresDrawingPreviewCategoryAndKeywords)
{
    WriteTemplate("Anniversaire/A101_anni_01_G\xC3\xA2teau.tsl", "drawing-1");
    WriteTemplate("Anniversaire/B101_anni_01_G\xC3\xA2teau.tsl", "drawing-2");
    WriteTemplate("Mariage/A201_mari_01_Roses.tsl", "drawing-3");
    WriteTemplate("Mariage/casse.tsl", "");
    ImportTemplates();
    EXPECT_EQ(CItemDatabase::ImportSummary(), "3 \xE9l\xE9ments import\xE9s, 1 erreur(s)");
    EXPECT_TRUE(renderer.sawImportDatabases);

    CTemplateDatabase db;
    ASSERT_TRUE(db.Open("", TRUE));
    std::vector<BYTE> bytes;
    // Names are the files' own, in the model's encoding.
    ASSERT_TRUE(db.GetFileBytes("A101_anni_01_G\xE2teau.tsl", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "drawing-1");
    ASSERT_TRUE(db.GetThumbnail("A201_mari_01_Roses.tsl", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{0xFF, 0xD8, 0xFF}));
    EXPECT_FALSE(db.GetFileBytes("casse.tsl", bytes));

    // A leaf of the tree finds the templates of its folder through the first category.
    const LONG birthdays = db.FindOrAddCategory("Anniversaire", "", 0, FALSE);
    ASSERT_TRUE(db.QueryTopCategory(birthdays));
    std::vector<std::string> names;
    for (std::string name; db.FetchName(name);)
        names.push_back(name);
    EXPECT_EQ(2u, names.size());
    ASSERT_TRUE(db.QueryByKeywords("fleur"));
    std::string text;
    EXPECT_TRUE(db.GetKeywordText("A201_mari_01_Roses.tsl", text));
    EXPECT_EQ("fleur,ete", text);
}

TEST_F(TemplateLibraryTest, TemplateImportReportsAMissingTextDatabaseAndClosesWhatItOpened)
{
    WriteTemplate("Anniversaire/A101_anni_01_Gateau.tsl", "drawing-1");
    MakeDb("template");
    MakeDb("pictureindex");
    CTemplateDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    EXPECT_FALSE(db.ImportTemplates(Scratch("modeles"), "tsl", FALSE));
    // The database layer tells its own failure first.
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ("Can't open text database", ui.boxes.back().text);
    EXPECT_EQ(0, renderer.renders);
    db.Close();
    // The picture index is closed again: an exclusive open succeeds.
    CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
    EXPECT_TRUE(index.Open("", FALSE));
}

TEST_F(TemplateLibraryTest, ExportListClosesEveryDatabaseOnEveryPath)
{
    WriteTemplate("Anniversaire/A101_anni_01_Gateau.tsl", "drawing-1");
    WriteTemplate("Mariage/A201_mari_01_Roses.tsl", "drawing-3");
    ImportTemplates();
    // Without the clip-art index the export stops with its message...
    CTemplateDatabase first;
    EXPECT_FALSE(first.ExportList(TRUE));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ("Can't open clipart database", ui.boxes.back().text);
    EXPECT_FALSE(first.IsOpen());
    // ...and leaves nothing open, so the next export opens all of them again.
    MakeDb("clipartindex");
    CTemplateDatabase second;
    ASSERT_TRUE(second.ExportList(FALSE));
    EXPECT_FALSE(second.IsOpen());
    std::ifstream in(CTemplateDatabase::ExportListPath(FALSE), std::ios::binary);
    std::stringstream list;
    list << in.rdbuf();
    EXPECT_EQ("A101_anni_01_Gateau.tsl\r\nA201_mari_01_Roses.tsl\r\n", list.str());
    // The list goes to the user's folder, not to the shipped data folder.
    EXPECT_EQ(0u, CTemplateDatabase::ExportListPath(FALSE).rfind(std::getenv("XDG_DATA_HOME"), 0));
    CPictureIndexDatabase clipart(PICTURE_DB_CLIPART, 0);
    EXPECT_TRUE(clipart.Open("", FALSE));
}

TEST(TemplateVariants, NamesFollowTheFamilyPattern)
{
    const std::vector<std::string> nine = TemplateVariantNames("A123_anni_01_Fleurs.tsl");
    ASSERT_EQ(9u, nine.size());
    EXPECT_EQ("B123_anni_01_Fleurs.tsl", nine[0]);
    EXPECT_EQ("B123_anni_02_Fleurs.tsl", nine[1]);
    EXPECT_EQ("C123_anni_03_Fleurs.tsl", nine[2]);
    EXPECT_EQ("C123_anni_09_Fleurs.tsl", nine[8]);
    const std::vector<std::string> thirteen = TemplateVariantNames("A999_noel_07_x");
    ASSERT_EQ(13u, thirteen.size());
    EXPECT_EQ("C999_noel_01_x", thirteen[0]);
    EXPECT_EQ("C999_noel_13_x", thirteen[12]);
    // A name longer than any fixed buffer is read whole.
    const std::string longName = "A123_anni_01_" + std::string(200, 'z') + ".tsl";
    ASSERT_EQ(9u, TemplateVariantNames(longName).size());
    EXPECT_EQ(longName.size(), TemplateVariantNames(longName)[8].size());
    for (const char* other : {"B123_anni_01_x", "A123anni_01_x", "A12", ""})
        EXPECT_TRUE(TemplateVariantNames(other).empty()) << other;
    EXPECT_TRUE(IsMainTemplateName("a1"));
    EXPECT_FALSE(IsMainTemplateName("C123_anni_03_x"));
}

TEST_F(LibraryTest, KeywordImportWritesKnownPicturesAndStopsAtABadLine)
{
    MakeDb("pictureindex");
    CPictureIndexDatabase index(PICTURE_DB_PICTURES, 0);
    ASSERT_TRUE(index.Open("", FALSE));
    ASSERT_TRUE(index.AddPictureRow("rose.png", PngBytes(20, 20), 0, 1));
    ASSERT_TRUE(index.AddPictureRow("tulipe.png", PngBytes(20, 20), 0, 1));
    // A line far longer than the old 998-character pieces is one line.
    const std::string many(1500, 'x');
    std::istringstream file("C:\\images\\fleurs\\rose.png;rouge,jardin;3\r\n"
                            "inconnue.png;pas de nombre\r\n"
                            "/home/u/tulipe.png;" + many + ";1\n"
                            "sans separateur\n"
                            "rose.png;jamais;1\n");
    const KeywordImportResult result = ImportKeywordLines(file, index);
    EXPECT_EQ(2, result.processed);
    EXPECT_EQ(10095u, result.stopMessage);
    std::string text;
    ASSERT_TRUE(index.GetKeywordText("rose.png", text));
    EXPECT_EQ("rouge,jardin", text);

    std::istringstream badNumber("rose.png;bleu;0\n");
    EXPECT_EQ(10096u, ImportKeywordLines(badNumber, index).stopMessage);
    ASSERT_TRUE(index.GetKeywordText("rose.png", text));
    EXPECT_EQ("rouge,jardin", text);
    EXPECT_EQ("rose.png", KeywordLinePictureName("D:rose.png"));
}

TEST(ChooserEntry, WordingFlagsComeFromTheFirstGroup)
{
    const struct {
        const char* text;
        std::array<BYTE, 4> flags;
    } cases[] = {
        {"Bonjour", {1, 0, 0, 0}},
        {"Cher #ami#amie##amis# bonne f\xEAte", {1, 1, 0, 1}},
        {"#a#b#c#d# puis #e#f#g#h#", {1, 1, 1, 1}},
        {"Un # seul", {1, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.flags, MakeChooserEntry(1, c.text).flags) << c.text;
}

TEST(ChooserEntry, RadiosFollowTheFlagsOfTheSelection)
{
    std::array<bool, 4> enabled{};
    // The wording chosen before stays when the new text has it.
    EXPECT_EQ(3, ChooseWording({1, 1, 0, 1}, 3, enabled));
    EXPECT_EQ((std::array<bool, 4>{true, true, false, true}), enabled);
    // A wording the text lacks goes to the first one it has.
    EXPECT_EQ(0, ChooseWording({1, 0, 0, 0}, 2, enabled));
    EXPECT_EQ(1, ChooseWording({0, 1, 1, 0}, -1, enabled));
    // With none at all the wording is 0 and every radio is off.
    EXPECT_EQ(0, ChooseWording({0, 0, 0, 0}, -1, enabled));
    EXPECT_EQ((std::array<bool, 4>{false, false, false, false}), enabled);

    const ChooserEntry entry = MakeChooserEntry(21, "Cher #ami#amie##amis#, bravo");
    EXPECT_EQ("Cher amie, bravo", ShownWording(entry, 1));
    EXPECT_EQ("Cher ami, bravo", ShownWording(entry, 2)); // wording c is empty: the first one
}

TEST(ChooserEntry, TextIsCutAtItsLastLineEndsUntilItFits)
{
    const auto fitsLines = [](size_t lines) {
        return [lines](const std::string& t) { return static_cast<size_t>(std::count(t.begin(), t.end(), '\r')) < lines; };
    };
    EXPECT_EQ("un\rdeux", CutAtLineEndsToFit("un\rdeux\rtrois\rquatre", fitsLines(2)));
    // A single long line never fits and has no line end left: it is given back, no endless loop.
    const std::string line(5000, 'm');
    EXPECT_EQ(line, CutAtLineEndsToFit(line, [](const std::string&) { return false; }));
}
