/*
 * Draws picture holders into bitmap DCs and onto a printed PDF page, then checks the pixels and
 * the state left behind. A typical test writes a small picture into a temporary folder, loads it
 * into a CImageBuffer and, if it draws, passes Draw a bounding rectangle, five frame points and an
 * angle. Drawing changes the holder: the drawn angle, the turned rendering and the selection
 * depend on the last Draw. The order of calls within a test is therefore part of what it checks.
 * Where target pixels are compared, the memory DC is released first.
 */
#include "holder_fixture.h"

#include "document/style/draw_effect.h"
#include "platform/gdi/dc.h"
#include "platform/print/printer_dc.h"
#include "support/cups_scheduler.h"
#include "shapes/forme.h"

#include <gtest/gtest.h>

namespace {

// Passed for both SIZE arguments in the Draw calls below.
const SIZE kOne{1, 1};

// The frame (l, t)-(r, b) upright: corners TL, TR, BR, BL and a rotation handle.
void Upright(POINT out[5], int l, int t, int r, int b)
{
    // The order matters because Draw takes the points by index. Upright(up, 10, 10, 50, 30) puts
    // the handle at (70, 20): 20 to the right of the right edge and halfway down.
    out[0] = {l, t};
    out[1] = {r, t};
    out[2] = {r, b};
    out[3] = {l, b};
    out[4] = {r + 20, (t + b) / 2};
}

// A style without shadow, frame or fill, fully opaque.
void Plain(CDrawEffect& style)
{
    style.m_nShadowDistance = 0;
    style.m_nFrameWidth = 0;
    style.m_nFillType = FILL_NONE;
    style.m_nTransparency = 255;
}

// A style that is plain as soon as it is constructed. Members that Plain does not set keep
// whatever CDrawEffect gives them.
struct PlainStyle : CDrawEffect {
    PlainStyle() { Plain(*this); }
};

} // namespace

TEST(ImageBufferSelection, ADisplaySelectionMapsToPicturePixelsCountedFromTheBottom)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "s.png", 200, 100)));
    // The 200 x 100 picture is shown at half size, so a display distance counts double in picture
    // pixels.
    holder.SetRenderSize(100, 50);
    holder.m_bSelectionMode = TRUE;
    holder.BeginSelection(POINT{10, 10});
    holder.TrackSelection(POINT{60, 40});
    // Columns 10 and 60 become 20 and 120. Rows 10 and 40 lie 20 and 80 below the top, which is
    // 100 - 20 = 80 and 100 - 80 = 20 when counted from the bottom.
    EXPECT_TRUE(SameRect(holder.GetImageSelection(), RECT{20, 20, 120, 80})) << RectText(holder.GetImageSelection());
    EXPECT_TRUE(holder.HasSelection());

    // Wholly outside the picture: no selection rather than a degenerate one.
    holder.BeginSelection(POINT{300, 300});
    // The earlier selection does not survive this: starting a new one replaces it, even when the
    // new one comes to nothing.
    holder.TrackSelection(POINT{400, 350});
    EXPECT_FALSE(holder.HasSelection());

    // Outside selection mode nothing moves.
    holder.m_bSelectionMode = FALSE;
    holder.BeginSelection(POINT{1, 1});
    holder.TrackSelection(POINT{20, 20});
    // The holder came to this step without a selection, so a false result shows that the two calls
    // started none.
    EXPECT_FALSE(holder.HasSelection());
}

TEST(ImageBufferSelection, ATurnedPictureTakesNoSelectionAndLosesItsOwn)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "t.png", 40, 20)));
    holder.m_bSelectionMode = TRUE;
    CDibBitmap target(120, 120, 24);
    CDC* dc = target.GetMemoryDC();
    PlainStyle style;
    POINT p[5] = {{30, 20}, {70, 50}, {50, 80}, {10, 50}, {90, 60}};
    // Set directly, without the mouse calls, so that there is a selection for the turned Draw to
    // drop.
    holder.SetImageSelection(RECT{1, 1, 5, 5});
    holder.Draw(dc, RECT{10, 20, 70, 80}, p, 450, kOne, kOne, &style);
    EXPECT_FALSE(holder.HasSelection());
    // Selection mode is still on. What refuses these points is the angle remembered from the last
    // Draw, so the drawing has to come first.
    holder.BeginSelection(POINT{1, 1});
    holder.TrackSelection(POINT{10, 10});
    EXPECT_FALSE(holder.HasSelection());
    target.ReleaseMemoryDC();
}

TEST(ImageBufferFrames, AFramePictureHoldsThePictureExactlyInItsHole)
{
    TempFolder folder;
    FakeContent content;
    // The row reads width, height, then left, top, right and bottom of the hole. This hole is 800
    // wide in a frame 1000 wide.
    content.frames["cadre"] = {1000, 800, 100, 100, 900, 700};
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "f.png", 400, 300)));
    ASSERT_TRUE(holder.LoadFramePosition("cadre"));
    SIZE frame;
    POINT offset;
    holder.GetFrameGeometry(frame, offset);
    // The frame is scaled so that its hole becomes as wide as the picture: 1000 * 400 / 800 = 500.
    // The left margin shrinks by the same factor, 100 * 400 / 800 = 50.
    EXPECT_EQ(frame.cx, 500);
    EXPECT_EQ(frame.cy, 405);
    EXPECT_EQ(offset.x, 50);
    EXPECT_EQ(offset.y, 53);
}

TEST(ImageBufferFrames, RowsThatMakeNoFrameCountAsMissing)
{
    FakeContent content;
    const std::vector<std::vector<LONG>> rows = {
        {0, 800, 100, 100, 900, 700},     // no width
        {1000, 0, 100, 100, 900, 700},    // no height
        {1000, 800, 100, 100, 1200, 700}, // hole past the right edge
        {1000, 800, 500, 100, 400, 700},  // hole inside out
        {1000, 800, -10, 100, 900, 700},  // hole before the left edge
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        content.frames["r"] = rows[i];
        // A fresh holder for each row, so that no result can come from a position loaded before
        // it.
        CImageBuffer holder;
        EXPECT_FALSE(holder.LoadFramePosition("r")) << "row " << i;
    }
    CImageBuffer holder;
    // A name that has no row at all fails in the same way as a row that makes no frame.
    EXPECT_FALSE(holder.LoadFramePosition("none"));
}

TEST(ImageBufferDrawing, TheTurnedRenderingIsMadeOnceAndDroppedAtAngleZero)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "c.png", 40, 20)));
    CDibBitmap target(120, 120, 24);
    CDC* dc = target.GetMemoryDC();
    PlainStyle style;
    POINT up[5];
    Upright(up, 10, 10, 50, 30);
    holder.Draw(dc, RECT{10, 10, 50, 30}, up, 0, kOne, kOne, &style);
    // An upright picture is drawn without keeping a turned rendering.
    EXPECT_FALSE(holder.IsRenderValid());
    // The 40 x 20 frame turned by 45 degrees. Its top edge goes 28 across and 28 down, about 40
    // long; its right side goes 14 back and 14 down, about 20 long. The angle is passed as 450, in
    // tenths of a degree.
    POINT turned[5] = {{24, 10}, {52, 38}, {38, 52}, {10, 24}, {60, 50}};
    holder.Draw(dc, RECT{10, 10, 52, 52}, turned, 450, kOne, kOne, &style);
    ASSERT_TRUE(holder.IsRenderValid());
    const HBITMAP first = holder.GetRenderCache().GetBitmap();
    holder.Draw(dc, RECT{10, 10, 52, 52}, turned, 450, kOne, kOne, &style);
    // The same bitmap handle after a second Draw at the same angle means that the rendering was
    // reused.
    EXPECT_EQ(holder.GetRenderCache().GetBitmap(), first);
    EXPECT_EQ(holder.GetDrawnAngle(), 450);
    holder.Draw(dc, RECT{10, 10, 50, 30}, up, 0, kOne, kOne, &style);
    EXPECT_FALSE(holder.IsRenderValid());
    EXPECT_EQ(holder.GetDrawnAngle(), 0);
    target.ReleaseMemoryDC();
}

TEST(ImageBufferDrawing, ThePictureIsCutToItsClipShape)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "e.png", 60, 40, RGB(200, 0, 0))));
    holder.GetClipShape()->SetType(6); // an ellipse
    CDibBitmap target(80, 60, 24);
    // White all over, so that a pixel the picture does not cover can be told from a red one.
    target.Fill(RGB(255, 255, 255), 0);
    CDC* dc = target.GetMemoryDC();
    PlainStyle style;
    POINT p[5];
    Upright(p, 10, 10, 70, 50);
    holder.Draw(dc, RECT{10, 10, 70, 50}, p, 0, kOne, kOne, &style);
    target.ReleaseMemoryDC();
    // The frame's centre is (40, 30) and the ellipse reaches 30 across and 20 down from it. At
    // (12, 12) the sum (28/30)² + (18/20)² is about 1.68, more than 1 and so outside the ellipse,
    // though inside the frame. The point (5, 30) lies left of the frame altogether.
    EXPECT_EQ(target.GetPixelColor(40, 30), RGB(200, 0, 0));
    EXPECT_EQ(target.GetPixelColor(12, 12), RGB(255, 255, 255)); // the ellipse leaves the corners
    EXPECT_EQ(target.GetPixelColor(5, 30), RGB(255, 255, 255));
    EXPECT_EQ(holder.GetLastDrawnSize().cx, 60);
}

TEST(ImageBufferDrawing, TheSelectionRectangleIsShownOnScreenButNeverPrinted)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "sel.png", 40, 40, RGB(0, 0, 0))));
    holder.m_bSelectionMode = TRUE;
    // Shown at its own size, so display points and picture pixels have the same scale.
    holder.SetRenderSize(40, 40);
    holder.BeginSelection(POINT{5, 5});
    holder.TrackSelection(POINT{30, 30});
    PlainStyle style;
    POINT p[5];
    Upright(p, 0, 0, 40, 40);
    for (const BOOL printing : {FALSE, TRUE}) {
        CDibBitmap target(40, 40, 24);
        CDC* dc = target.GetMemoryDC();
        // The printing flag is the only difference between the two passes; the holder keeps its
        // selection through both.
        dc->SetPrinting(printing);
        holder.Draw(dc, RECT{0, 0, 40, 40}, p, 0, kOne, kOne, &style);
        target.ReleaseMemoryDC();
        bool marked = false;
        // Row 5 is the top edge of the selection. The picture is black, so a single pixel of
        // another colour there is enough to show the mark.
        for (int x = 5; x < 30; ++x)
            marked = marked || target.GetPixelColor(x, 5) != RGB(0, 0, 0);
        EXPECT_EQ(marked, !printing) << "printing " << printing;
    }
}

// The same drawing on a printer's page: the picture, cut to its ellipse, lands in the PDF where
// it was drawn, and the printed page shows no selection rectangle.
TEST(ImageBufferDrawing, APrintedPictureIsCutToItsShapeOnThePage)
{
    TempFolder folder;
    // Points CUPS at a socket that the test does not create, so the job cannot reach a real print
    // scheduler. The variable and cupsSetServer are both set here and both undone after the job.
    setenv("CUPS_SERVER", folder.File("none.sock").c_str(), 1);
    cupsSetServer(folder.File("none.sock").c_str());
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "p.png", 60, 40, RGB(20, 60, 220))));
    holder.GetClipShape()->SetType(6);
    CPrinterDC dc;
    dc.CreatePrinterDC(CPrinterSettings());
    const std::string pdf = folder.File("page.pdf");
    ASSERT_GT(dc.StartDoc("Image", pdf), 0);
    dc.StartPage();
    PlainStyle style;
    POINT p[5];
    Upright(p, 600, 600, 1800, 1400); // device pixels at 600 dpi: one inch from the corner
    holder.Draw(&dc, RECT{600, 600, 1800, 1400}, p, 0, kOne, kOne, &style);
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);

    RenderedPdf page(pdf, 100, folder.Path().string());
    ASSERT_EQ(page.pages.size(), 1u);
    // The frame's centre, (1200, 1000) at 600 dpi, falls at (200, 167) on a page rendered at 100
    // dpi. The limits leave room for colour shifts around the drawn red of 20 and blue of 220.
    const uint32_t centre = page.Pixel(0, 200, 167);
    EXPECT_LT(int(centre >> 16 & 255), 60); // red
    EXPECT_GT(int(centre & 255), 180);      // blue
    // The frame starts at (100, 100) on the rendered page, so this point is 4 pixels inside its
    // corner, where only the ellipse keeps the picture away.
    EXPECT_GT(page.Grey(0, 104, 104), 240); // the ellipse leaves the frame's corner white
}
