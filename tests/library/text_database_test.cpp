/*
 * Runs CSV files through the imports of the text and quotation databases and reads the rows back,
 * checking the stored count, the skipped lines and the message boxes. SetUp makes both databases
 * before each test. The categories must be added before an import, since the imports look them up
 * and do not create them. Accented letters are written as single-byte escapes, the encoding the
 * databases are given. The last test reads the same rows through the text content interface
 * instead of the database classes.
 */
#include "library_fixture.h"

#include "library/db_recordset.h"
#include "library/shell_host.h"
#include "library/text_content_source.h"
#include "library/text_database.h"
#include "resources/library_ids.h"

#include <fstream>

namespace {

class TextDatabaseTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        MakeDb("text");
        MakeDb("quote");
    }
    // Adds the categories the import files name.
    static void AddCategories(CItemDatabase& db)
    {
        // Each returned id is the parent of the next level, so the order matters: it builds a path
        // of three levels down to Enfants and a second branch of two levels.
        const LONG fetes = db.FindOrAddCategory("F\xEAtes", "Holidays", 0, TRUE);
        const LONG noel = db.FindOrAddCategory("No\xEBl", "Christmas", fetes, TRUE);
        db.FindOrAddCategory("Enfants", "", noel, TRUE);
        db.FindOrAddCategory("Anniversaire", "", fetes, TRUE);
    }
    // Binary mode keeps the line ends as the test wrote them. The temporary stream closes at the
    // end of its statement, so the file is complete when the path is returned.
    std::string WriteFile(const char* name, const std::string& bytes)
    {
        const std::string path = Scratch(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace

TEST_F(TextDatabaseTest, ImportedTextsReadBackByNumberAndCategories)
{
    CTextDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    AddCategories(db);
    // Quoted fields may hold the separator and line breaks. Rows of seven fields (with the English
    // part) and of four are stored; number 13 has five and is skipped. The category names differ
    // in case from those added, even in the accented letter, and still match.
    const std::string file = WriteFile("texts.csv",
                                       "12.a;Joyeux No\xEBl;\"Un texte; sur\ndeux lignes\";\"f\xEAtes\nNO\xCBL\nenfants\";"
                                       "Merry Christmas;A text;\"Holidays\nChristmas\"\r\n"
                                       "13;Titre;Texte cinq champs;F\xEAtes;Title\r\n"
                                       "14;Bon anniversaire;Bonne f\xEAte !;\"F\xEAtes\nAnniversaire\"\r\n");
    const CsvImportReport report = db.ImportCsvFile(file);
    EXPECT_EQ(report.stored, 2);
    EXPECT_EQ(report.skippedLines, std::vector<int>{6}); // the first line spans five
    EXPECT_FALSE(report.stopped);
    db.Close();

    ASSERT_TRUE(db.Open("", TRUE));
    // With the categories at 0 the number is an index, so 1 means the first row. The call
    // overwrites all four with the row's own values.
    LONG number = 1, c1 = 0, c2 = 0, c3 = 0;
    std::string text;
    ASSERT_TRUE(db.GetText(number, c1, c2, c3, 0, text, FALSE));
    // The line feed inside the quoted field is stored as a carriage return.
    EXPECT_EQ(text, "Un texte; sur\rdeux lignes");
    EXPECT_EQ(number, 12); // numero of the row found by its index
    EXPECT_NE(c3, 0);
    // The number is now 12 and the categories are filled in, so this looks the row up by them.
    // Adding 0x100 asks for the title instead of the text, and the last argument picks the English
    // side.
    ASSERT_TRUE(db.GetText(number, c1, c2, c3, 0x100, text, TRUE));
    EXPECT_EQ(text, "Merry Christmas");
    // By number and categories.
    LONG n = 14, d1 = c1, d2 = 0, d3 = 0;
    EXPECT_FALSE(db.GetText(n, d1, d2, d3, 0, text, FALSE)); // category 2 does not match
    EXPECT_TRUE(db.QueryThirdCategory(c3));
    LONG missing = 99, z1 = 0, z2 = 0, z3 = 0;
    // Filled beforehand to show that a failed read does not touch the caller's text.
    text = "kept";
    EXPECT_FALSE(db.GetText(missing, z1, z2, z3, 0, text, FALSE));
    EXPECT_EQ(text, "kept");
    EXPECT_GE(LogLines().size(), 1u);
}

TEST_F(TextDatabaseTest, MissingCategoryStopsTheImport)
{
    CTextDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    AddCategories(db);
    // The third row is valid on purpose: a count of 1 proves that the import ends at the unknown
    // category and that the row stored before it stays counted.
    const std::string file = WriteFile("texts.csv", "1;T;N;\"F\xEAtes\nNo\xEBl\"\r\n2;T;N;\"Inconnue\nX\"\r\n3;T;N;\"F\xEAtes\nNo\xEBl\"\r\n");
    const CsvImportReport report = db.ImportCsvFile(file);
    EXPECT_EQ(report.stored, 1);
    EXPECT_TRUE(report.stopped);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "#10093");
}

TEST_F(TextDatabaseTest, VariantGroupsOfFourLines)
{
    CTextDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    AddCategories(db);
    // The literal is split because a hex escape takes in every hex digit after it, and the letter
    // e is one.
    const std::string common = ", nous te souhaitons une belle journ\xE9" "e.";
    std::string csv;
    const char* who[] = {"Marie", "Paul", "Maman", "Papa"};
    // The four lines differ only in the name, so the merge has a shared beginning, four variants
    // and a shared ending to find.
    for (int i = 0; i < 4; ++i)
        csv += "5." + std::string(1, char('a' + i)) + ";Pour " + who[i] + ";Ch\xE8re " + who[i] + common
               + ";\"F\xEAtes\nAnniversaire\"\r\n";
    // A group whose third line carries the letter d: dropped, the next line starts a group.
    csv += "6.a;T;N1;\"F\xEAtes\nAnniversaire\"\r\n6.b;T;N2;\"F\xEAtes\nAnniversaire\"\r\n6.d;T;N4;\"F\xEAtes\nAnniversaire\"\r\n";
    for (int i = 0; i < 4; ++i)
        csv += "7." + std::string(1, char('a' + i)) + ";T;Mot" + std::to_string(i) + common + ";\"F\xEAtes\nNo\xEBl\"\r\n";
    csv += "8.a;T;Seul;\"F\xEAtes\nNo\xEBl\"\r\n"; // an incomplete last group
    const CsvImportReport report = db.ImportVariantCsvFile(WriteFile("variants.csv", csv));
    EXPECT_EQ(report.stored, 2);
    EXPECT_EQ(report.skippedLines, (std::vector<int>{13, 9, 11, 23})); // each line spans two
    EXPECT_TRUE(ui.boxes.empty());

    db.Close();
    CDbDatabase raw;
    ASSERT_TRUE(raw.Open("bdTexte.mdb", 0, nullptr, TRUE, FALSE));
    // The table is read directly to see the merged form, which GetText would resolve to one
    // wording. Sorting by number puts group 5 first.
    auto rs = raw.OpenQuery("SELECT * FROM ITEMS ORDER BY numero");
    ASSERT_NE(rs, nullptr);
    std::string nom, titre, nomus;
    LONG hasVariant = 0, numero = 0;
    rs->GetString("nom", nom);
    rs->GetString("Titre", titre);
    rs->GetString("nomus", nomus);
    rs->GetLong("HasVariant", hasVariant);
    rs->GetLong("numero", numero);
    EXPECT_EQ(nom, "Ch\xE8re #Marie#Paul#Maman#Papa#" + common);
    EXPECT_EQ(titre, "Pour #Marie#Paul#Maman#Papa#");
    EXPECT_EQ(nomus, "");
    EXPECT_EQ(hasVariant, 1);
    EXPECT_EQ(numero, 5);
}

TEST_F(TextDatabaseTest, VariantGroupWithUnknownCategoryAsks)
{
    CTextDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    AddCategories(db);
    // Group 1 names the unknown category Autre and group 2 a known one, so the answer to the
    // question decides whether group 2 is reached.
    std::string csv;
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 4; ++i)
            csv += std::to_string(g + 1) + "." + std::string(1, char('a' + i)) + ";T;N;\"" + (g ? "F\xEAtes" : "Autre")
                   + "\nNo\xEBl\"\r\n";
    // Yes drops the group in question and goes on, which leaves group 2 as the one stored.
    ui.answers = {IDYES};
    CsvImportReport report = db.ImportVariantCsvFile(WriteFile("v.csv", csv));
    EXPECT_EQ(report.stored, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("<Autre>, <No\xEBl>, <>"), std::string::npos);
    ui.boxes.clear();
    // No ends the import at group 1. The count covers this run alone, so the group stored by the
    // first run does not show in it.
    ui.answers = {IDNO};
    report = db.ImportVariantCsvFile(WriteFile("v.csv", csv));
    EXPECT_EQ(report.stored, 0);
    EXPECT_TRUE(report.stopped);
}

TEST_F(TextDatabaseTest, QuotationsByNumber)
{
    CQuoteDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    db.FindOrAddCategory("Amour", "", 0, TRUE);
    db.FindOrAddCategory("Amiti\xE9", "", 0, TRUE);
    const CsvImportReport report =
        db.ImportCsvFile(WriteFile("q.csv", "\"Aimer, c'est \"\"tout\"\".\";amour\r\nmauvaise ligne\r\nUn ami;AMITI\xC9\r\n"));
    EXPECT_EQ(report.stored, 2);
    EXPECT_EQ(report.skippedLines, std::vector<int>{2});
    std::string text;
    ASSERT_TRUE(db.GetQuote(1, 0, 0, 0, text, FALSE));
    EXPECT_EQ(text, "Aimer, c'est \"tout\".");
    ASSERT_TRUE(db.GetQuote(2, 0, 0, 0, text, FALSE));
    EXPECT_EQ(text, "Un ami");
    EXPECT_FALSE(db.GetQuote(1, 1, 0, 0, text, FALSE));
    EXPECT_FALSE(db.GetQuote(3, 0, 0, 0, text, FALSE));
}

TEST_F(TextDatabaseTest, CommandAsksForTheFileAndTellsTheCount)
{
    // Answers the file dialog with a path set by the test; an empty path acts as Cancel.
    struct FileHost : IShellHost {
        std::string file;
        bool BrowseForFolder(std::string&) override { return false; }
        bool ChooseFile(const std::string& filter, std::string& path) override
        {
            EXPECT_EQ(filter, kCsvFilter);
            path = file;
            return !file.empty();
        }
        void SetStatusText(const std::string&) override {}
    } host;
    // The host is a local object, so the previous one must be put back before the test returns, or
    // the global pointer would outlive it.
    IShellHost* previous = SetShellHost(&host);
    ui.strings[IDS_IMPORT_COUNT] = "%d \xE9l\xE9ments";
    {
        // The inner block ends this database's life before the command runs, because ImportCsv is
        // called on an unopened object and opens and closes the database itself.
        CQuoteDatabase db;
        ASSERT_TRUE(db.Open("", FALSE));
        db.FindOrAddCategory("Amour", "", 0, TRUE);
    }
    host.file = WriteFile("q.csv", "Une;Amour\r\nDeux;Amour\r\nbad\r\n");
    CQuoteDatabase db;
    db.ImportCsv();
    EXPECT_FALSE(db.IsOpen());
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The 3 is the number of the ignored line, not a count of ignored lines.
    EXPECT_EQ(ui.boxes[0].text, "2 \xE9l\xE9ments\nLignes ignor\xE9" "es : 3");
    host.file.clear();
    db.ImportCsv(); // cancelled: nothing shown
    EXPECT_EQ(ui.boxes.size(), 1u);
    SetShellHost(previous);
}

TEST_F(TextDatabaseTest, LongTextsAreKeptWhole)
{
    CTextDatabase db;
    ASSERT_TRUE(db.Open("", FALSE));
    AddCategories(db);
    // Longer than the 4000 and 1000 characters the merged texts once had room for.
    const std::string common(4500, 'x'), title(1500, 't');
    std::string csv;
    for (int i = 0; i < 4; ++i)
        csv += "9." + std::string(1, char('a' + i)) + ";" + title + char('0' + i) + ";" + common + char('A' + i)
               + ";\"F\xEAtes\nNo\xEBl\"\r\n";
    const CsvImportReport report = db.ImportVariantCsvFile(WriteFile("long.csv", csv));
    ASSERT_EQ(report.stored, 1);
    LONG number = 1, c1 = 0, c2 = 0, c3 = 0;
    std::string text;
    ASSERT_TRUE(db.GetText(number, c1, c2, c3, 2, text, FALSE));
    EXPECT_EQ(text, common + 'C');
    // 0x103 is 0x100 for the title plus wording 3, counted from 0, hence the title ending in 3.
    ASSERT_TRUE(db.GetText(number, c1, c2, c3, 0x103, text, FALSE));
    EXPECT_EQ(text, title + '3');
}

TEST_F(TextDatabaseTest, RichTextReadsTextsThroughTheLibrary)
{
    {
        CTextDatabase db;
        ASSERT_TRUE(db.Open("", FALSE));
        AddCategories(db);
        // A plain import keeps the # groups as they are; the wording is chosen on reading. Wording
        // 1 of this text gives "deux" followed by " texte".
        ASSERT_EQ(db.ImportCsvFile(WriteFile("t.csv", "3;Titre;#un#deux#trois#quatre# texte;\"F\xEAtes\nNo\xEBl\"\r\n")).stored, 1);
        CQuoteDatabase quotes;
        ASSERT_TRUE(quotes.Open("", FALSE));
        quotes.FindOrAddCategory("Amour", "", 0, TRUE);
        ASSERT_EQ(quotes.ImportCsvFile(WriteFile("q.csv", "Une citation;Amour\r\n")).stored, 1);
    }
    // The content source is global, so the previous one is put back at the end for the tests that
    // follow.
    ITextContent* previous = SetTextContent(&LibraryTextContent());
    int number = 1, c1 = 0, c2 = 0, c3 = 0;
    std::string text;
    ASSERT_TRUE(TextContent()->GetText(0, &number, &c1, &c2, &c3, 1, text, false));
    EXPECT_EQ(text, "deux texte");
    EXPECT_EQ(number, 3);
    EXPECT_NE(c2, 0);
    ASSERT_TRUE(TextContent()->GetQuote(0, 1, 0, 0, 0, text, false));
    EXPECT_EQ(text, "Une citation");
    std::vector<BYTE> bytes;
    EXPECT_FALSE(TextContent()->LoadTexture("papier", bytes)); // no picture database here
    SetTextContent(previous);
}
