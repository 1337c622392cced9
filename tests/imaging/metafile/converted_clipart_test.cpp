// A real check: a PostScript drawing converted to an enhanced metafile by pstoedit (installed by
// scripts/setup), loaded and played like shipped clip-art.
#include "imaging/metafile/meta_picture.h"

#include "platform/gdi/png_dump.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Convert(const std::string& ps, const std::string& emf)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("pstoedit", "pstoedit", "-q", "-f", "emf:-OO", ps.c_str(), emf.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::filesystem::exists(emf);
}

}  // namespace

TEST(ConvertedClipArt, PlaysARealConverterOutput)
{
    TempFolder folder;
    // A red triangle along the bottom and a blue ring in the middle of a 200 x 100 point page.
    TempFolder::Write(folder.File("a.ps"),
                      "%!PS\n%%BoundingBox: 0 0 200 100\n"
                      "newpath 10 10 moveto 190 10 lineto 100 90 lineto closepath 1 0 0 setrgbcolor fill\n"
                      "0 0 1 setrgbcolor 4 setlinewidth newpath 100 50 30 0 360 arc stroke\nshowpage\n");
    if (!Convert(folder.File("a.ps"), folder.File("a.emf"))) GTEST_SKIP() << "pstoedit is not installed";
    CMetaPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(folder.File("a.emf")));
    EXPECT_GT(picture.GetDisplaySize().cx, 0);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(400, 200, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const RECT all{0, 0, 400, 200};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    // The drawing is 180 points wide and 80 high.
    const SIZE size = picture.GetDisplaySize();
    EXPECT_NEAR(static_cast<double>(size.cx) / size.cy, 180.0 / 80.0, 0.05);
    picture.Replay(&dc, POINT{200, 100}, SIZE{400, 200}, 0);
    if (const char* out = std::getenv("TESS_TEST_OUTPUT")) {
        std::filesystem::create_directories(out);
        DumpToPng(dc, std::string(out) + "/converted_clipart.png");
    }
    int red = 0, blue = 0, other = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const COLORREF c = bitmap.GetSafeHandle()->GetPixel(x, y);
            red += c == RGB(255, 0, 0);
            blue += c == RGB(0, 0, 255);
            other += c != RGB(255, 0, 0) && c != RGB(0, 0, 255) && c != RGB(255, 255, 255);
        }
    EXPECT_GT(red, 10000);
    EXPECT_GT(blue, 200);
    EXPECT_EQ(other, 0);
    // The triangle's base runs along the bottom; the ring sits in its middle.
    EXPECT_EQ(bitmap.GetSafeHandle()->GetPixel(30, 190), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.GetSafeHandle()->GetPixel(200, 100), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.GetSafeHandle()->GetPixel(20, 20), RGB(255, 255, 255));

    // Restyled: grey, mirrored and turned a quarter, the triangle stays filled.
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    picture.SetGrey(TRUE);
    picture.SetMirror(TRUE);
    picture.Replay(&dc, POINT{200, 100}, SIZE{400, 200}, 900);
    int greyRed = 0, greyBlue = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const COLORREF c = bitmap.GetSafeHandle()->GetPixel(x, y);
            greyRed += c == RGB(87, 87, 87);
            greyBlue += c == RGB(39, 39, 39);
        }
    EXPECT_GT(greyRed, 5000);
    EXPECT_GT(greyBlue, 100);
    if (const char* out = std::getenv("TESS_TEST_OUTPUT")) DumpToPng(dc, std::string(out) + "/converted_clipart_restyled.png");
    dc.SelectObject(old);
}
