/*
 * Saves small pictures in each of the kit's formats listed here, to memory and to disk, and checks
 * what loading and the info calls give back. FormatCase feeds the round trip in KitFormats, where
 * MaxChannelDifference sets the loss against what the format is allowed. Further tests cover
 * alpha, palettes, JPEG quality, refused input, and how a save replaces an existing file and sets
 * its mode. Tests that touch the disk work in a folder from TestFolder, under a name of their own.
 */
#include "kit_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Compares blue, green and red at shifts 0, 8 and 16 and leaves alpha out: 0xFF102030 against
// 0x00122030 gives 2. The casts to int come before the subtraction, which would otherwise wrap
// when b is the larger.
int MaxChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

struct FormatCase {
    int format;
    int tolerance;   // per channel; 0 for lossless formats
    const char* extension;
};

class KitFormats : public ::testing::TestWithParam<FormatCase> {};

// Memory comes first: its bytes are the reference for the file written afterwards, and its decoded
// picture the reference for the one loaded from that file.
TEST_P(KitFormats, ASmallPictureRoundTripsThroughMemoryAndFiles)
{
    const FormatCase c = GetParam();
    const KITBITMAP source = MakeGradient(12, 9);
    std::vector<BYTE> bytes;
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(bytes, source, c.format, 24, KIT_DEFAULT_QUALITY_FACTOR));
    ASSERT_FALSE(bytes.empty());

    KITBITMAP back;
    // The extension is passed because Targa bytes have no signature to be recognised by.
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(bytes.data(), bytes.size(), back, 24, c.extension));
    ASSERT_EQ(12, back.Width);
    ASSERT_EQ(9, back.Height);
    EXPECT_EQ(24, back.BitsPerPixel);
    int worst = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            worst = std::max(worst, MaxChannelDifference(PixelAt(source, x, y), PixelAt(back, x, y)));
    // The worst channel of the whole picture counts, not an average, so a single bad pixel fails a
    // lossless format.
    EXPECT_LE(worst, c.tolerance);

    // Several JPEG cases share an extension, so the format number keeps their files apart.
    const std::string path = TestFolder("formats") + "/picture" + std::to_string(c.format) + "." + c.extension;
    ASSERT_EQ(KIT_SUCCESS, KitSaveFile(path, source, c.format, 24, KIT_DEFAULT_QUALITY_FACTOR));
    // The file holds exactly the bytes the same save into memory gives (an EPS names the
    // second it was written in).
    std::ifstream written(path, std::ios::binary);
    const std::vector<BYTE> onDisk((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    if (c.format != KIT_FORMAT_EPS)
        EXPECT_TRUE(onDisk == bytes) << "file " << onDisk.size() << " bytes, memory " << bytes.size();
    KITFILEINFO info;
    ASSERT_EQ(KIT_SUCCESS, KitFileInfo(path, info));
    EXPECT_EQ(12, info.Width);
    EXPECT_EQ(9, info.Height);
    KITBITMAP fromFile;
    // Loaded at the file's own depth, unlike back, which was asked for at 24 bits; one pixel
    // stands for the picture.
    ASSERT_EQ(KIT_SUCCESS, KitLoadFile(path, fromFile, 0));
    EXPECT_EQ(PixelAt(back, 5, 4), PixelAt(fromFile, 5, 4));
}

INSTANTIATE_TEST_SUITE_P(Formats, KitFormats,
    ::testing::Values(FormatCase{KIT_FORMAT_PCX, 0, "pcx"}, FormatCase{KIT_FORMAT_TIFF, 0, "tif"},
                      FormatCase{KIT_FORMAT_TGA, 0, "tga"}, FormatCase{KIT_FORMAT_BMP, 0, "bmp"},
                      FormatCase{KIT_FORMAT_PNG, 0, "png"}, FormatCase{KIT_FORMAT_PSD, 0, "psd"},
                      FormatCase{KIT_FORMAT_JPEG, 24, "jpg"}, FormatCase{KIT_FORMAT_JPEG_ALT, 24, "jpg"},
                      FormatCase{KIT_FORMAT_JPEG_422, 24, "jpeg"}, FormatCase{KIT_FORMAT_EPS, 40, "eps"}),
    [](const auto& info) { return "Format" + std::to_string(info.param.format); });

// A 12 x 9 picture comes back as 768 x 512, so its pixels cannot be compared one to one and the
// size alone is checked.
TEST(KitFile, PhotoCdPicturesAreWrittenAtTheirBaseSizeAndReadBack)
{
    std::vector<BYTE> bytes;
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(bytes, MakeGradient(12, 9), KIT_FORMAT_PCD, 24, 0));
    KITBITMAP back;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(bytes.data(), bytes.size(), back, 0));
    EXPECT_EQ(768, back.Width);
    EXPECT_EQ(512, back.Height);
}

TEST(KitFile, AlphaSurvivesPngAndPsdAndIsReportedAs32Bits)
{
    KITBITMAP kit;
    // KitChangeDepth takes its source by non-const reference, which a temporary cannot bind to.
    // The casts get round that: the temporary is not itself const and lives until the call has
    // returned.
    ASSERT_EQ(KIT_SUCCESS, KitChangeDepth(kit, const_cast<KITBITMAP&>(static_cast<const KITBITMAP&>(MakeGradient(4, 4))), 32, KIT_DEPTH_FLAGS));
    kit.MutableRow(3)[3] = 0;      // the top-left pixel transparent
    // Byte 7 is the alpha of the second pixel, and kit row 0 is the bottom of the picture, so this
    // is the pixel read below as (1, 3).
    kit.MutableRow(0)[7] = 128;
    for (int format : {KIT_FORMAT_PNG, KIT_FORMAT_PSD}) {
        SCOPED_TRACE(format);
        std::vector<BYTE> bytes;
        ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(bytes, kit, format, 32, 0));
        KITFILEINFO info;
        ASSERT_EQ(KIT_SUCCESS, KitMemoryInfo(bytes.data(), bytes.size(), info));
        EXPECT_EQ(32, info.BitsPerPixel);
        KITBITMAP back;
        ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(bytes.data(), bytes.size(), back, 0));
        EXPECT_EQ(32, back.BitsPerPixel);
        // The colour of a fully transparent pixel is not compared, just its alpha.
        EXPECT_EQ(0u, PixelAt(back, 0, 0) >> 24);
        EXPECT_EQ(128u, PixelAt(back, 1, 3) >> 24);
        // A half-transparent pixel may shift by up to 2 per channel in a PSD, while a PNG must
        // give it back exactly.
        EXPECT_LE(MaxChannelDifference(PixelAt(kit, 1, 3), PixelAt(back, 1, 3)), format == KIT_FORMAT_PSD ? 2 : 0);
        // This pixel was left opaque, so colour and alpha must match exactly in both formats.
        EXPECT_EQ(PixelAt(kit, 2, 2), PixelAt(back, 2, 2));
    }
}

TEST(KitFile, PaletteFilesReportTheirDepth)
{
    std::vector<BYTE> bytes;
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(bytes, MakeGradient(4, 2), KIT_FORMAT_BMP, 8, 0));
    KITFILEINFO info;
    ASSERT_EQ(KIT_SUCCESS, KitMemoryInfo(bytes.data(), bytes.size(), info));
    EXPECT_LE(info.BitsPerPixel, 8);   // eight colours: the writer may choose 4 bits
    KITBITMAP back;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(bytes.data(), bytes.size(), back, 0));
    EXPECT_EQ(PixelAt(MakeGradient(4, 2), 3, 1), PixelAt(back, 3, 1));
    // The same picture saved at 24 bits must report 24, although its few colours would fit a
    // palette.
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(bytes, MakeGradient(4, 2), KIT_FORMAT_BMP, 24, 0));
    ASSERT_EQ(KIT_SUCCESS, KitMemoryInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(24, info.BitsPerPixel);
}

TEST(KitFile, QualityFactorMapsToAGoodPhotoQuality)
{
    // The factor runs against the quality: 2 gives 100, 25 gives 85 and 255 gives 10. A factor of
    // -1 gives the same quality as 25.
    EXPECT_EQ(85, KitJpegQuality(25));
    EXPECT_EQ(85, KitJpegQuality(-1));
    EXPECT_EQ(100, KitJpegQuality(2));
    EXPECT_EQ(10, KitJpegQuality(255));
    EXPECT_GT(KitJpegQuality(10), KitJpegQuality(50));
    std::vector<BYTE> fine, coarse;
    const KITBITMAP kit = MakeGradient(64, 64);
    // Shows that the factor reaches the encoder: the finer setting must make the larger file.
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(fine, kit, KIT_FORMAT_JPEG, 24, 2));
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(coarse, kit, KIT_FORMAT_JPEG, 24, 200));
    EXPECT_GT(fine.size(), coarse.size());
}

TEST(KitFile, BadInputIsRefusedAndAFailedSaveKeepsTheOldFile)
{
    const BYTE junk[] = "this is not a picture at all, just some words";
    KITBITMAP kit;
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(junk, sizeof junk, kit, 0));
    std::vector<BYTE> psd;
    ASSERT_EQ(KIT_SUCCESS, KitSaveMemory(psd, MakeGradient(8, 8), KIT_FORMAT_PSD, 24, 0));
    // Half the file leaves a valid signature with its data cut short, so recognising the format is
    // not enough to succeed.
    psd.resize(psd.size() / 2);
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(psd.data(), psd.size(), kit, 0));
    // The first segment claims 0x10 = 16 bytes, but 10 remain after its marker.
    const BYTE brokenJpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 3};
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(brokenJpeg, sizeof brokenJpeg, kit, 0));
    // A file that cannot be opened gives KIT_FILE_ERROR, as distinct from bytes that cannot be
    // read as a picture.
    EXPECT_EQ(KIT_FILE_ERROR, KitLoadFile(TestFolder("bad") + "/missing.png", kit, 0));
    std::vector<BYTE> out;
    EXPECT_EQ(KIT_BAD_FORMAT, KitSaveMemory(out, MakeGradient(2, 2), 99, 24, 0));

    const std::string folder = TestFolder("replace");
    const std::string path = folder + "/kept.bmp";
    ASSERT_EQ(KIT_SUCCESS, KitSaveFile(path, MakeGradient(3, 3), KIT_FORMAT_BMP, 24, 0));
    KITBITMAP empty;
    // A kit without pixels cannot be saved. The width of 3 read back below shows that the earlier
    // file survived the attempt.
    EXPECT_NE(KIT_SUCCESS, KitSaveFile(path, empty, KIT_FORMAT_BMP, 24, 0));
    KITFILEINFO info;
    ASSERT_EQ(KIT_SUCCESS, KitFileInfo(path, info));
    EXPECT_EQ(3, info.Width);
    ASSERT_EQ(KIT_SUCCESS, KitSaveFile(path, MakeGradient(5, 2), KIT_FORMAT_BMP, 24, 0));
    ASSERT_EQ(KIT_SUCCESS, KitFileInfo(path, info));
    EXPECT_EQ(5, info.Width);
    // Counts what is in the folder after one failed and two successful saves to the same path;
    // this holds as long as TestFolder gives an empty folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(1, files);   // no temporary left behind
    // Saving does not create missing folders.
    EXPECT_EQ(KIT_FILE_ERROR, KitSaveFile(folder + "/no/such/folder/x.bmp", MakeGradient(3, 3), KIT_FORMAT_BMP, 24, 0));
}

}  // namespace

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(0, ::stat(path.c_str(), &st));
    // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky bits.
    // If stat fails, st is still zeroed and the result is 0.
    return st.st_mode & 07777;
}

}  // namespace

// The temporary file behind a save is private while it is written; the picture it becomes
// must not stay so.
TEST(KitFiles, ASavedPictureGetsTheModeOfANewFileOrKeepsTheOldOne)
{
    const std::string folder = TestFolder("mode");
    // The mask belongs to the whole process, so it is put back before any assertion can leave the
    // test; that is why the result is kept in rcFresh first. A new file's 0666 without 022 gives
    // 0644.
    const mode_t previous = ::umask(022);
    const std::string fresh = folder + "/fresh.bmp";
    const int rcFresh = KitSaveFile(fresh, MakeGradient(3, 3), KIT_FORMAT_BMP, 24, 0);
    ::umask(previous);
    ASSERT_EQ(KIT_SUCCESS, rcFresh);
    EXPECT_EQ(0644u, ModeOf(fresh));

    for (const int format : {KIT_FORMAT_BMP, KIT_FORMAT_JPEG, KIT_FORMAT_PNG}) {
        // The name has no extension, so the format comes from the argument alone.
        const std::string kept = folder + "/kept" + std::to_string(format);
        ASSERT_EQ(KIT_SUCCESS, KitSaveFile(kept, MakeGradient(3, 3), format, 24, 0));
        // 0640 differs from the 0644 that a new file gets under mask 022, so a mode that was reset
        // instead of kept would show there.
        ASSERT_EQ(0, ::chmod(kept.c_str(), 0640));
        ASSERT_EQ(KIT_SUCCESS, KitSaveFile(kept, MakeGradient(4, 4), format, 24, 0));
        EXPECT_EQ(0640u, ModeOf(kept));
    }
}
