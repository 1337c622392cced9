/*
 * Runs the Windows-style private profile calls against a real INI file in a temporary folder. A
 * test puts raw text in the file with TempFolder::Write, or lets a write call create it, then
 * checks the values returned or compares the file's whole text byte for byte. Comparing the text
 * is what shows that a write leaves neighbouring lines, blank lines and line ends alone. The calls
 * share nothing but the path, so a read has to reflect whatever the file holds at that moment.
 */
#include "platform/profile/profile.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Profile : public ::testing::Test {
protected:
    TempFolder dir;
    // Must stay declared after dir, whose File() builds the path. It is only a path: no file
    // exists until a test writes one, which the missing-file and file-creation tests rely on.
    std::string file = dir.File("gabarit.dat");

    // The size counts the closing null, so the default of 256 returns at most 255 characters.
    std::string Read(const char* section, const char* key, const char* def = "", DWORD size = 256)
    {
        std::string out;
        GetPrivateProfileString(section, key, def, out, size, file);
        return out;
    }
};

} // namespace

TEST_F(Profile, NamesIgnoreCaseAndTheFirstOfANameWins)
{
    TempFolder::Write(file,
        "[Liste]\r\n"
        "nb=2\r\n"
        "NB=3\r\n"
        "  Papier0 = 1000 \r\n"
        "[papier1000]\r\n"
        "nom=A4\r\n"
        "[LISTE]\r\n"
        "nb=9\r\n"
        "extra=1\r\n");
    EXPECT_EQ(2, GetPrivateProfileInt("liste", "Nb", 0, file));
    // The blanks around the key and the value in "  Papier0 = 1000 " take no part in the match or
    // the number.
    EXPECT_EQ(1000, GetPrivateProfileInt("LISTE", "papier0", 0, file));
    EXPECT_EQ("A4", Read("PAPIER1000", "NOM"));
    // A repeated section is not searched.
    EXPECT_EQ(-1, GetPrivateProfileInt("Liste", "extra", -1, file));
}

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(2100, GetPrivateProfileInt("DefSize", "x", 2100, file));
    EXPECT_EQ("cm", Read("DefSize", "unit", "cm  "));   // trailing blanks of a default go
    TempFolder::Write(file, "[DefSize]\nx=2000\nunit=\n");
    EXPECT_EQ(2970, GetPrivateProfileInt("DefSize", "y", 2970, file));
    EXPECT_EQ(7, GetPrivateProfileInt("Other", "x", 7, file));
    // An empty value holds no number, so the integer read falls back to 5. The string read below
    // treats the same line as present and returns "" instead of "cm".
    EXPECT_EQ(5, GetPrivateProfileInt("DefSize", "unit", 5, file));   // empty value
    EXPECT_EQ("", Read("DefSize", "unit", "cm"));                       // present but empty
}

TEST_F(Profile, StringsAreCutToTheBufferAndUnquoted)
{
    const std::string longValue(300, 'x');
    TempFolder::Write(file, "[s]\nlong=" + longValue + "\nq=\"  quoted \"\nsingle='a'\nodd=\"a'\n");
    std::string out;
    // The result is the number of characters kept, without the null: 300 are cut to 255 for a size
    // of 256.
    EXPECT_EQ(255u, GetPrivateProfileString("s", "long", "", out, 256, file));
    EXPECT_EQ(std::string(255, 'x'), out);
    // A matching pair of quotes is removed after trimming, so the blanks inside it survive.
    EXPECT_EQ("  quoted ", Read("s", "q"));
    EXPECT_EQ("a", Read("s", "single"));
    EXPECT_EQ("\"a'", Read("s", "odd"));

    char buffer[16];
    // The '#' filling proves that the terminating null comes from the call and was not there by
    // chance.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(15u, GetPrivateProfileString("s", "long", "", buffer, 16, file.c_str()));
    EXPECT_EQ(std::string(15, 'x'), std::string(buffer));
    EXPECT_EQ(0u, GetPrivateProfileString("s", "long", "", buffer, 1, file.c_str()));
    EXPECT_EQ('\0', buffer[0]);
    // A default is cut like a value: size 4 leaves room for "def" and the null.
    EXPECT_EQ(3u, GetPrivateProfileString("s", "none", "default", buffer, 4, file.c_str()));
    EXPECT_STREQ("def", buffer);
}

TEST_F(Profile, IntegersAreASignAndDigits)
{
    TempFolder::Write(file, "[n]\na=  -12abc\nb=+7\nc=abc\nd=0x10\ne=4294967297\nf=12 34\n");
    struct Case { const char* key; int expected; };
    // Reading stops at the first character that is not a digit, so "0x10" gives 0 and "12 34"
    // gives 12. Text without digits gives 0, not the default 99. 4294967297 is 2^32 + 1 and wraps
    // to 1.
    const Case cases[] = {{"a", -12}, {"b", 7}, {"c", 0}, {"d", 0}, {"e", 1}, {"f", 12}};
    for (const Case& k : cases)
        EXPECT_EQ(k.expected, GetPrivateProfileInt("n", k.key, 99, file)) << k.key;
}

TEST_F(Profile, WritingKeepsEveryOtherLine)
{
    const std::string before =
        "; paper formats\r\n"
        "[Liste]\r\n"
        "Nb = 1\r\n"
        "papier0=1000\r\n"
        "\r\n"
        "[papier1000]\r\n"
        "nom=A4\r\n";
    TempFolder::Write(file, before);

    // The key keeps the spelling found in the file, "Nb", but its line is rewritten without the
    // blanks around the equals sign.
    EXPECT_TRUE(WritePrivateProfileString("liste", "NB", "2", file));
    // A new key goes after the last filled line of its section, ahead of the blank line that
    // separates it from the next one.
    EXPECT_TRUE(WritePrivateProfileString("Liste", "papier1", "1001", file));
    EXPECT_TRUE(WritePrivateProfileString("papier1001", "nom", "A5", file));
    EXPECT_EQ(
        "; paper formats\r\n"
        "[Liste]\r\n"
        "Nb=2\r\n"
        "papier0=1000\r\n"
        "papier1=1001\r\n"
        "\r\n"
        "[papier1000]\r\n"
        "nom=A4\r\n"
        "[papier1001]\r\n"
        "nom=A5\r\n",
        TempFolder::Read(file));
    EXPECT_EQ(2, GetPrivateProfileInt("Liste", "nb", 0, file));
    EXPECT_EQ("A5", Read("papier1001", "nom"));

    // A null value removes one key, and a null key removes the section with its header. The blank
    // line before [papier1000] belongs to [Liste], so it stays.
    EXPECT_TRUE(WritePrivateProfileString("Liste", "papier1", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("papier1000", nullptr, nullptr, file));
    EXPECT_EQ(
        "; paper formats\r\n"
        "[Liste]\r\n"
        "Nb=2\r\n"
        "papier0=1000\r\n"
        "\r\n"
        "[papier1001]\r\n"
        "nom=A5\r\n",
        TempFolder::Read(file));
}

TEST_F(Profile, WritingCreatesTheFile)
{
    EXPECT_TRUE(WritePrivateProfileString("Liste", "nb", "1", file));
    EXPECT_EQ("[Liste]\r\nnb=1\r\n", TempFolder::Read(file));
    // A file without a final line break gains one before the new section.
    TempFolder::Write(file, "[a]\nk=1");
    // Added lines follow the line ends already in the file, here "\n"; a new file gets "\r\n" as
    // above.
    EXPECT_TRUE(WritePrivateProfileString("b", "k", "2", file));
    EXPECT_EQ("[a]\nk=1\n[b]\nk=2\n", TempFolder::Read(file));
}

TEST_F(Profile, LineBreaksInAValueStayInItsLine)
{
    // Each carriage return or line feed becomes one blank, so "\r\n" leaves two. Written as it is,
    // the value would open a section [x] with a key b.
    EXPECT_TRUE(WritePrivateProfileString("p", "nom", "a\r\n[x]\nb=1", file));
    EXPECT_EQ("a  [x] b=1", Read("p", "nom"));
    EXPECT_EQ(0, GetPrivateProfileInt("x", "b", 0, file));
}

TEST_F(Profile, AFileThatCannotBeWrittenIsReported)
{
    const std::string inMissingFolder = dir.File("missing/gabarit.dat");
    EXPECT_FALSE(WritePrivateProfileString("a", "b", "c", inMissingFolder));
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
}

TEST_F(Profile, ChangesMadeByOthersAreSeen)
{
    TempFolder::Write(file, "[a]\nk=1\n");
    EXPECT_EQ(1, GetPrivateProfileInt("a", "k", 0, file));
    TempFolder::Write(dir.File("new"), "[a]\nk=22\n");
    // The rename puts a different file under the same name, so a copy kept from the first read
    // would still answer 1.
    std::filesystem::rename(dir.File("new"), file);
    EXPECT_EQ(22, GetPrivateProfileInt("a", "k", 0, file));
    std::filesystem::remove(file);
    EXPECT_EQ(0, GetPrivateProfileInt("a", "k", 0, file));
}
