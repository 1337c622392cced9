// A real check: a PostScript drawing converted to an enhanced metafile by pstoedit (installed by
// scripts/setup), loaded and played like shipped clip-art.
#include "imaging/metafile/meta_picture.h"

#include "platform/gdi/png_dump.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a tool with its arguments (no shell); true when it ended well and made its output.
bool RunTool(std::vector<std::string> args, const std::string& output)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::filesystem::exists(output);
}

bool Convert(const std::string& ps, const std::string& emf)
{
    return RunTool({"pstoedit", "-q", "-f", "emf:-OO", ps, emf}, emf);
}

// Pixels that are not near white, as a mask.
std::vector<bool> Inked(cairo_surface_t* s)
{
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<bool> mask(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + 4 * x, 4);
            const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            mask[std::size_t(y) * w + x] = r + g + b < 3 * 200;
        }
    return mask;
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

TEST(ConvertedClipArt, OpenClipArtDrawingMatchesItsReferenceRender)
{
    // A public-domain drawing of the clip-art package, through PostScript to an enhanced
    // metafile, against the SVG renderer's own picture of it.
    const std::string svg = "/usr/share/openclipart/svg/animals/bugs/coccinella_rollandin_arc_01.svg";
    TempFolder folder;
    if (!std::filesystem::exists(svg) ||
        !RunTool({"rsvg-convert", "-f", "ps", svg, "-o", folder.File("c.ps")}, folder.File("c.ps")) ||
        !RunTool({"rsvg-convert", "-w", "200", "-h", "200", "-a", "-b", "white", svg, "-o", folder.File("ref.png")}, folder.File("ref.png")) ||
        !Convert(folder.File("c.ps"), folder.File("c.emf")))
        GTEST_SKIP() << "openclipart-svg, librsvg2-bin or pstoedit is not installed";
    cairo_surface_t* ref = cairo_image_surface_create_from_png(folder.File("ref.png").c_str());
    ASSERT_EQ(cairo_surface_status(ref), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(ref), h = cairo_image_surface_get_height(ref);

    CMetaPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(folder.File("c.emf")));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const RECT all{0, 0, w, h};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    picture.Replay(&dc, POINT{w / 2, h / 2}, SIZE{w, h}, 0);
    if (const char* out = std::getenv("TESS_TEST_OUTPUT")) {
        std::filesystem::create_directories(out);
        DumpToPng(dc, std::string(out) + "/openclipart_ladybird.png");
    }
    cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = bitmap.GetSafeHandle()->GetPixel(x, y);
            const std::uint32_t px = (std::uint32_t(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            std::memcpy(cairo_image_surface_get_data(ours) + y * cairo_image_surface_get_stride(ours) + 4 * x, &px, 4);
        }
    cairo_surface_mark_dirty(ours);
    const auto a = Inked(ref), b = Inked(ours);
    std::size_t both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    // The inked areas overlap almost wholly (the renderer smooths edges, the DC does not).
    ASSERT_GT(either, 0u);
    EXPECT_GT(static_cast<double>(both) / either, 0.9);
    cairo_surface_destroy(ours);
    cairo_surface_destroy(ref);
    dc.SelectObject(old);
}
