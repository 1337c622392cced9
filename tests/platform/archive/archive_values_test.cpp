/*
 * Pins down the stored bytes of plain values: numbers, strings, counts, byte arrays and geometry
 * types. Most tests write through StoreBytes, compare with literal bytes and then read the same
 * bytes back, so an error made alike in writer and reader still shows. Lengths and counts grow in
 * steps, with a reserved value announcing the next wider form, and the cases sit on both sides of
 * those steps. The last tests leave the archive format and check CFile and CMemFile themselves.
 */
#include "platform/archive/archive.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Bytes = std::vector<BYTE>;

} // namespace

TEST(CArchiveValues, IntegersAndDoublesAreLittleEndian)
{
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        // The type of each operand decides how many bytes are written, hence the explicit types.
        // The double 1.0 takes eight bytes and 1.5f takes four.
        ar << BYTE{0x12} << WORD{0x3456} << SHORT{-2} << DWORD{0x789ABCDE} << LONG{-3}
           << std::int64_t{0x0102030405060708} << 1.0 << 1.5f;
    });
    const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xDE, 0xBC, 0x9A, 0x78, 0xFD, 0xFF, 0xFF, 0xFF,
                            0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                            0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0xC0, 0x3F};
    EXPECT_EQ(expected, bytes);

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    BYTE b; WORD w; SHORT s; DWORD d; LONG l; std::int64_t q; double f; float g;
    ar >> b >> w >> s >> d >> l >> q >> f >> g;
    EXPECT_EQ(0x12, b);
    EXPECT_EQ(0x3456, w);
    EXPECT_EQ(-2, s);
    EXPECT_EQ(0x789ABCDEu, d);
    EXPECT_EQ(-3, l);
    EXPECT_EQ(0x0102030405060708, q);
    EXPECT_EQ(1.0, f);
    EXPECT_EQ(1.5f, g);
}

TEST(CArchiveValues, StringLengthPrefixes)
{
    // Up to 254 the length is one byte. FF then announces a word, and FF FF FF a 32-bit length.
    // The word form ends at 65533 because 0xFFFE in that place marks wide characters, so 65534
    // already needs the longest form. 70000 is 0x11170, stored as 70 11 01 00.
    struct Case { std::size_t length; Bytes prefix; };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& k : cases) {
        const std::string text(k.length, 'a');
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
        Bytes expected = k.prefix;
        expected.insert(expected.end(), k.length, 'a');
        EXPECT_EQ(expected, bytes) << "length " << k.length;

        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        std::string back;
        ar >> back;
        EXPECT_EQ(text, back) << "length " << k.length;
    }
}

TEST(CArchiveValues, StringOfSixteenBitCharactersReadsAsCodePage)
{
    // 0xFF 0xFFFE marks wide characters; the length that follows counts characters.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x03, 'O', 0x00, 0xAC, 0x20, 0xE9, 0x00};
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    std::string s;
    ar >> s;
    EXPECT_EQ(std::string("O\x80\xE9"), s);
}

TEST(CArchiveValues, Counts)
{
    // A count is a word up to 0xFFFE. The word 0xFFFF announces a 32-bit count, so the count
    // 0xFFFF has to be written in the long form too.
    struct Case { DWORD_PTR count; Bytes bytes; };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.bytes, StoreBytes([&](CArchive& ar) { ar.WriteCount(k.count); })) << k.count;
        CMemFile in(k.bytes);
        CArchive ar(&in, CArchive::load);
        EXPECT_EQ(k.count, ar.ReadCount());
    }
}

TEST(CArchiveValues, ByteArrayIsCountAndBytes)
{
    CByteArray small;
    small.Add(1);
    small.Add(2);
    EXPECT_EQ((Bytes{0x02, 0x00, 1, 2}), StoreBytes([&](CArchive& ar) { small.Serialize(ar); }));

    CByteArray big;
    // One element more than 0xFFFF, so the count takes six bytes and the whole 6 + 65536. The last
    // element is set to show that the far end is stored as well.
    big.SetSize(0x10000);
    big[0xFFFF] = 7;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { big.Serialize(ar); });
    ASSERT_EQ(6u + 0x10000, bytes.size());
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}), Bytes(bytes.begin(), bytes.begin() + 6));

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CByteArray back;
    back.Serialize(ar);
    EXPECT_EQ(big.Bytes(), back.Bytes());
}

TEST(CArchiveValues, PointsAndRectanglesAreLongs)
{
    const Bytes bytes = StoreBytes([](CArchive& ar) { ar << CPoint(1, -1) << CRect(1, 2, 3, 4) << CSize(5, 6); });
    // Two, four and two LONGs make eight values of four bytes.
    EXPECT_EQ(32u, bytes.size());
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CPoint p;
    CRect r;
    CSize s;
    ar >> p >> r >> s;
    EXPECT_EQ(CPoint(1, -1), p);
    EXPECT_EQ(CRect(1, 2, 3, 4), r);
    EXPECT_EQ(CSize(5, 6), s);
}

TEST(CArchiveValues, ReadingPastTheEndIsEndOfFile)
{
    // A damaged length must meet the end of the data rather than allocate what it claims.
    const Bytes cases[] = {
        {0x01},                                      // WORD cut short
        {0x05, 'a', 'b'},                            // string shorter than its length
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // string of 2 GB announced
    };
    // Selects the reader: case 0 is read as a WORD, the others as strings.
    int i = 0;
    for (const Bytes& bytes : cases) {
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        try {
            if (i == 0) {
                WORD w;
                ar >> w;
            } else {
                std::string s;
                ar >> s;
            }
            // Reached only when the read returns normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "case " << i << " read past the end";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(CArchiveException::endOfFile, e.m_cause) << "case " << i;
        }
        ++i;
    }
}

TEST(CArchiveValues, LargeBlocksThroughADiskFile)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tess-archive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "data.bin").string();

    std::string big(100000, '\0');
    // The pattern takes on every byte value and repeats after 256 bytes, so a block lost or
    // shifted by another distance changes the text.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << WORD{1} << big << DWORD{0xCAFEF00D};
        // The archive is closed while the file it writes to is still open.
        ar.Close();
        file.Close();
    }
    {
        CFile file(path, CFile::modeRead);
        // Two bytes for the WORD, seven for the length prefix since 100000 is above 65533, the
        // text, and four for the DWORD.
        EXPECT_EQ(2u + 7 + big.size() + 4, file.GetLength());
        CArchive ar(&file, CArchive::load);
        WORD w;
        std::string s;
        DWORD d;
        ar >> w >> s >> d;
        EXPECT_EQ(1, w);
        EXPECT_EQ(big, s);
        EXPECT_EQ(0xCAFEF00Du, d);
        BYTE extra;
        EXPECT_THROW(ar >> extra, CArchiveException);
    }
    std::filesystem::remove_all(dir);
}

TEST(CFile, MissingFileReportsNotFound)
{
    CFile file;
    CFileException error;
    // The same missing file is reported in two ways: Open returns false and fills in the error,
    // while the constructor throws.
    EXPECT_FALSE(file.Open("/nonexistent-folder/none.bin", CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_THROW(CFile("/nonexistent-folder/none.bin", CFile::modeRead), CFileException);
}

TEST(CMemFile, GrowsAndHandsOverItsBytes)
{
    // Ten writes of ten bytes go well beyond the 16 given here, so the buffer has to grow along
    // the way.
    CMemFile file(16);
    const char text[] = "0123456789";
    for (int i = 0; i < 10; ++i)
        file.Write(text, 10);
    EXPECT_EQ(100u, file.GetLength());
    file.Seek(95, CFile::begin);
    char tail[10];
    // Only five bytes are left after position 95, so the read comes back short instead of failing.
    // The text repeats every ten bytes, which makes byte 95 a '5'.
    EXPECT_EQ(5u, file.Read(tail, 10));
    EXPECT_EQ('5', tail[0]);
    const std::vector<BYTE> bytes = file.Detach();
    EXPECT_EQ(100u, bytes.size());
    // Detach hands the bytes to the caller and leaves the file empty.
    EXPECT_EQ(0u, file.GetLength());
}
