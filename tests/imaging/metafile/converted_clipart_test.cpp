// A real check: a PostScript drawing converted to an enhanced metafile by pstoedit (installed by
// scripts/setup), loaded and played like shipped clip-art.
#include "imaging/metafile/meta_picture.h"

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
        execlp("pstoedit", "pstoedit", "-q", "-f", "emf", ps.c_str(), emf.c_str(), static_cast<char*>(nullptr));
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
    // A red triangle along the bottom (and a blue ring) on a 200 x 100 point page.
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
    const SIZE size = picture.GetDisplaySize();
    picture.Replay(&dc, POINT{200, 100}, SIZE{std::min<LONG>(size.cx * 2, 400), std::min<LONG>(size.cy * 2, 200)}, 0);
    // Its records are all sound and the measuring pass found the drawing's extent.
    EXPECT_LE(picture.GetBounds().left, picture.GetBounds().right);
    EXPECT_FALSE(picture.IsFirstReplay());
    dc.SelectObject(old);
}
