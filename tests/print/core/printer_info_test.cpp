// "printer.dat" entries of a printer and the calibration fields' split of a correction.
#include "print/core/printer_info.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

// Reads a printer's entries from a semicolon-separated text file and splits a signed correction
// into a direction and an amount. The first test loads one file holding matching, foreign and
// malformed lines, then formats what was kept; the second takes values apart and joins them again.
TEST(CPrinterInfo, ReadsTheEntriesOfThePrinterFromTheRight)
{
    TempFolder dir;
    const std::string file = dir.File("printer.dat");
    // Names match whatever their case but must be whole, and the line with three fields is
    // skipped. Five lines qualify, yet only four are kept, so "i" is dropped.
    TempFolder::Write(file, "Bureau Jet;Papier photo;brillant;x;note\r\n"
                            "bureau jet;A4;Ordinaire;;fin\r\n"
                            "Bureau Jet 2;Autre;texte;y;z\r\n"
                            "Bureau Jet;trop;court\r\n"
                            "Bureau Jet;a;b;c;d\nBureau Jet;e;f;g;h\nBureau Jet;i;j;k;l\n");
    CPrinterInfo info;
    ASSERT_TRUE(info.Load("Bureau Jet", file));
    ASSERT_EQ(4, info.m_nCount);
    EXPECT_EQ("Papier photo", info.m_first[0]);
    EXPECT_EQ("brillant", info.m_second[0]);
    EXPECT_EQ("note", info.m_third[0]);
    EXPECT_EQ("fin", info.m_third[1]);
    EXPECT_EQ("a", info.m_first[2]);
    EXPECT_EQ("Papier photo : brillant,  A4 : Ordinaire,  a : b,  e : f", info.FormatEntries());
    EXPECT_FALSE(info.Load("Absente", file));
    // A load that finds nothing also clears the entries of the load before.
    EXPECT_EQ("", info.FormatEntries());
    EXPECT_FALSE(info.Load("Bureau Jet", dir.File("none.dat")));
}

TEST(Calibration, ACorrectionSplitsIntoDirectionAndAmountAndBack)
{
    for (const int setting : {-12, 0, 1, 37}) {
        const CalibrationField f = SplitCorrection(setting);
        // Zero shares direction 0 with the negative values: -12 gives 0 and 12, 37 gives 1 and 37.
        EXPECT_EQ(setting >= 1 ? 1 : 0, f.direction) << setting;
        EXPECT_EQ(std::abs(setting), f.amount) << setting;
        EXPECT_EQ(setting, JoinCorrection(f)) << setting;
    }
}
