/*
 * Tests the CSV reader from single fields up to whole records. Fields are read one by one with an
 * end-of-line flag, then cleaned and capitalised, and the record readers build text and quote
 * lines from them. A rejected record is skipped, so reading can go on with the next one. Text is
 * Windows-1252 throughout.
 */
#include "library/csv_reader.h"

#include <gtest/gtest.h>

namespace {

// Reads until the reader refuses, so broken input shows up as a shorter list rather than as an
// error.
std::vector<std::pair<std::string, bool>> Fields(const std::string& bytes)
{
    CCsvSource source(bytes);
    std::vector<std::pair<std::string, bool>> out;
    std::string field;
    bool eol = false;
    while (ReadCsvField(source, field, eol))
        out.push_back({field, eol});
    return out;
}

} // namespace

TEST(CsvReader, FieldsQuotedAndPlain)
{
    using F = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(Fields("a;b\r\nc;d\r\n"), (F{{"a", false}, {"b", true}, {"c", false}, {"d", true}}));
    // Inside quotes, separators and line ends are data and a doubled quote stands for one.
    EXPECT_EQ(Fields("\"x;y\r\nz \"\"q\"\"\";w\r\n"), (F{{"x;y\r\nz \"q\"", false}, {"w", true}}));
    EXPECT_EQ(Fields("\"last\""), (F{{"last", true}}));
    EXPECT_EQ(Fields("unix;lines\nnext\n"), (F{{"unix", false}, {"lines", true}, {"next", true}}));
    EXPECT_EQ(Fields("no end"), F{});               // the end of the file inside a plain field
    EXPECT_EQ(Fields("\"open"), F{});                // and inside quotes
    EXPECT_EQ(Fields("\"bad\"x;"), F{});             // text after the closing quote
    EXPECT_EQ(Fields(";\r\n"), (F{{"", false}, {"", true}}));
}

TEST(CsvReader, CleaningAndNames)
{
    // The outer quotes go and doubled ones become single; \x85 turns into three dots, \x9C into
    // "oe" and the line feed into a carriage return.
    EXPECT_EQ(CleanCsvText("\"\"Il dit \"\"oui\"\"\x85\nfin\x9C\""), "Il dit \"oui\"...\rfinoe");
    // Spaces and the carriage return are trimmed, the first letter is raised and the rest lowered,
    // accented letters included.
    EXPECT_EQ(CapitalizeName("  \xC9T\xC9 en FRANCE \r"), "\xC9t\xE9 en france");
    EXPECT_EQ(CapitalizeName("\xE9t\xE9"), "\xC9t\xE9");
    EXPECT_EQ(CapitalizeName("   "), "");
    std::string a, b, c;
    SplitCategoryLines("anniversaire\nENFANTS\n\"dix ans\"", a, b, c);
    EXPECT_EQ(a, "Anniversaire");
    EXPECT_EQ(b, "Enfants");
    EXPECT_EQ(c, "Dix ans");
    SplitCategoryLines("Mariage", a, b, c);
    EXPECT_EQ(a, "Mariage");
    EXPECT_EQ(b, "");
    EXPECT_EQ(c, "");
}

TEST(CsvReader, TextLinesOfFourOrSevenFields)
{
    CCsvSource source("3.b;Titre;\"Texte; avec\nligne\";\"F\xEAtes\nNo\xEBl\"\r\n"
                      "4;T;N;\"Cat\nSous\";Title;Text;\"Cat\nSub\"\r\n"
                      "5;T;N;C;Title\r\n"
                      "6;T;N;C;Title;Text\r\n"
                      "7;T;N;C;Title;Text;Cat;extra\r\n"
                      "0.a;T;N;C\r\n"
                      "8.a;T;N;C\r\n");
    TextCsvLine line;
    ASSERT_TRUE(ReadTextCsvLine(source, line));
    EXPECT_EQ(line.number, 3);
    EXPECT_EQ(line.variant, 1);
    EXPECT_EQ(line.nom, "Texte; avec\rligne");
    EXPECT_EQ(line.category[0], "F\xEAtes");
    EXPECT_EQ(line.category[1], "No\xEBl");
    EXPECT_EQ(line.nomus, "");
    EXPECT_EQ(line.line, 1);
    ASSERT_TRUE(ReadTextCsvLine(source, line));
    EXPECT_EQ(line.line, 4);
    EXPECT_EQ(line.nomus, "Text");
    EXPECT_EQ(line.categoryUs[1], "Sub");
    for (int bad : {7, 8, 9, 10}) {
        EXPECT_FALSE(ReadTextCsvLine(source, line));
        EXPECT_EQ(line.line, bad);
    }
    ASSERT_TRUE(ReadTextCsvLine(source, line));
    EXPECT_EQ(line.number, 8);
    EXPECT_TRUE(source.AtEnd());
}

TEST(CsvReader, QuoteLinesOfTwoFields)
{
    // One field and three fields are both refused, and the fourth record still reads correctly
    // after them.
    CCsvSource source("\"La vie est belle\";amour\r\nseul\r\nun;deux;trois\r\nOui;Famille\r\n");
    QuoteCsvLine line;
    ASSERT_TRUE(ReadQuoteCsvLine(source, line));
    EXPECT_EQ(line.quote, "La vie est belle");
    EXPECT_EQ(line.category, "Amour");
    EXPECT_FALSE(ReadQuoteCsvLine(source, line));
    EXPECT_FALSE(ReadQuoteCsvLine(source, line));
    EXPECT_EQ(line.line, 3);
    ASSERT_TRUE(ReadQuoteCsvLine(source, line));
    EXPECT_EQ(line.category, "Famille");
}
