// Picture bytes a user can meet damaged or misnamed: each is refused, or read within its
// bounds, without a crash or an allocation out of proportion to the file.
#include "kit_fixtures.h"

#include "platform/kit/kit_magick.h"

#include <magick/api.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::vector<BYTE> Encoded(int format, int width = 8, int height = 8)
{
    std::vector<BYTE> bytes;
    EXPECT_EQ(KIT_SUCCESS, KitSaveMemory(bytes, MakeGradient(width, height), format, 24, 0));
    return bytes;
}

// The JPEG's frame header claims width x height; its data stays that of a small picture.
std::vector<BYTE> JpegClaiming(int width, int height)
{
    std::vector<BYTE> jpeg = Encoded(KIT_FORMAT_JPEG);
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<BYTE>(height >> 8);
            jpeg[i + 6] = static_cast<BYTE>(height);
            jpeg[i + 7] = static_cast<BYTE>(width >> 8);
            jpeg[i + 8] = static_cast<BYTE>(width);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(KitDamagedInput, AMultiPagePictureGivesItsFirstPageOnce)
{
    MagickImagePtr first = KitToMagick(MakeGradient(4, 3));
    MagickImagePtr second = KitToMagick(MakeGradient(6, 5));
    ASSERT_TRUE(first && second);
    first->next = second.release();
    first->next->previous = first.get();
    std::vector<BYTE> tiff;
    ASSERT_TRUE(MagickEncode(first.get(), "TIFF", 0, tiff));

    KITBITMAP kit;
    ASSERT_EQ(KIT_SUCCESS, KitLoadMemory(tiff.data(), tiff.size(), kit, 0));
    EXPECT_EQ(4, kit.Width);
    EXPECT_EQ(3, kit.Height);
    EXPECT_EQ(PixelAt(MakeGradient(4, 3), 2, 1), PixelAt(kit, 2, 1));
    KITFILEINFO info;
    ASSERT_EQ(KIT_SUCCESS, KitMemoryInfo(tiff.data(), tiff.size(), info));
    EXPECT_EQ(4, info.Width);
}

TEST(KitDamagedInput, FrameSizesBeyondTheLimitOrTheDataAreRefusedBeforeAllocating)
{
    struct Case {
        int width, height;
    };
    // 9 GB and 2 GB of pixels, then 48 MB claimed by a file of a few hundred bytes.
    for (const Case c : {Case{31232, 16428}, Case{45069, 16152}, Case{4000, 4000}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<BYTE> jpeg = JpegClaiming(c.width, c.height);
        KITBITMAP kit;
        EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(jpeg.data(), jpeg.size(), kit, 0));
        EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(jpeg.data(), jpeg.size(), kit, 32));   // through GraphicsMagick
        EXPECT_FALSE(kit.IsAllocated());
    }
    const std::vector<BYTE> fine = JpegClaiming(8, 8);
    KITBITMAP kit;
    EXPECT_EQ(KIT_SUCCESS, KitLoadMemory(fine.data(), fine.size(), kit, 0));
    EXPECT_FALSE(KitPlausibleSize(1u << 20, 1u << 20, std::size_t{1} << 40, "PNG"));   // past the limit
    EXPECT_TRUE(KitPlausibleSize(6000, 4000, 2'000'000, "JPEG"));
    EXPECT_FALSE(KitPlausibleSize(6000, 4000, 20'000, "JPEG"));
    EXPECT_TRUE(KitPlausibleSize(2480, 3508, 2'000, "TIFF"));   // a blank fax-coded page
}

TEST(KitDamagedInput, TheCoderIsChosenFromTheBytesAndTheNameNeverGuessed)
{
    const std::string folder = TestFolder("coders");
    const std::string ps = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 20 20\nnewpath 1 1 moveto 10 10 lineto stroke showpage\n";
    const std::vector<BYTE> postscript(ps.begin(), ps.end());
    KITBITMAP kit;
    // PostScript is read only under an EPS name: never from a .jpg, nor from bytes without one.
    WriteFile(folder + "/drawing.jpg", postscript);
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadFile(folder + "/drawing.jpg", kit, 0));
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(postscript.data(), postscript.size(), kit, 0));
    KITFILEINFO info;
    EXPECT_EQ(KIT_BAD_FORMAT, KitFileInfo(folder + "/drawing.jpg", info));

    // Targa has no signature: its name is needed.
    const std::vector<BYTE> tga = Encoded(KIT_FORMAT_TGA);
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(tga.data(), tga.size(), kit, 0));
    EXPECT_EQ(KIT_SUCCESS, KitLoadMemory(tga.data(), tga.size(), kit, 0, "TGA"));

    // A picture under another picture's name is read by what it is.
    WriteFile(folder + "/photo.bmp", Encoded(KIT_FORMAT_PNG));
    EXPECT_EQ(KIT_SUCCESS, KitLoadFile(folder + "/photo.bmp", kit, 0));

    // A GIF (with two frames) is no format the program reads.
    const BYTE gif[] = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0xF0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 4, 0, 4,
                        0, 0, 2, 4, 0x84, 0x8F, 0x09, 0x05, 0, 0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0, 2, 4, 0x84, 0x8F, 0x09, 0x05, 0, 0x3B};
    EXPECT_EQ(KIT_BAD_FORMAT, KitLoadMemory(gif, sizeof gif, kit, 0));
    EXPECT_EQ(nullptr, KitCoderOf(gif, sizeof gif, "gif"));
    EXPECT_STREQ("EPS", KitCoderOf(postscript.data(), postscript.size(), "Eps"));
    EXPECT_EQ("jpeg", KitExtensionOf("/a.b/photo.jpeg"));
    EXPECT_EQ("", KitExtensionOf("/a.b/photo"));
}
