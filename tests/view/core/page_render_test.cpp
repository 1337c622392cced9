#include "view_fixtures.h"

#include "document/draw_image.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "view/core/file_preview.h"
#include "view/core/view_settings.h"

#include <gtest/gtest.h>

namespace {

CViewSettings GridAndMargins()
{
    CViewSettings s;
    s.grid = TRUE;
    s.drawMargin = TRUE;
    s.gridSize = 20;
    return s;
}

void NoGrid(BOOL) {}

} // namespace

// A page rendered at its own size: one pixel per unit, the objects of that page only, no grid,
// margins or trackers whatever the view shows, and the view's layout left as it was.
TEST(PageRender, RendersOnePageAsItPrintsAndKeepsTheViewsLayout)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 2);
    doc.m_crBackground = RGB(250, 240, 200);
    CDrawRect* box = AddBox(doc, CRect(100, 100, 300, 200), 1, RGB(0, 0, 200));
    AddBox(doc, CRect(400, 400, 600, 600), 0, RGB(200, 0, 0));
    TestView view(&doc, CSize(600, 400));
    view.OnInitialUpdate();
    view.Select(box);
    SetViewSettingsSource(GridAndMargins, NoGrid);
    const CSize scaled = view.m_sizeScaled;
    const CPoint offset = view.m_ptPageOffset;

    const SIZE page = view.GetPageSizeOf(1);
    EXPECT_EQ(page.cx, 827);
    EXPECT_EQ(page.cy, 1169);
    std::unique_ptr<CDibBitmap> bitmap = view.RenderPage(page.cx, page.cy, 1);
    SetViewSettingsSource(nullptr, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 827);
    EXPECT_EQ(bitmap->GetHeight(), 1169);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 24);
    EXPECT_EQ(bitmap->GetPixelColor(200, 150), RGB(0, 0, 200));
    EXPECT_EQ(bitmap->GetPixelColor(500, 500), RGB(250, 240, 200)); // page 0's box is not on page 1
    // The margin line (31 units in) and the grid lines (every 20) are not drawn.
    for (int x : {20, 31, 40, 60})
        EXPECT_EQ(bitmap->GetPixelColor(x, 700), RGB(250, 240, 200)) << x;
    // No tracker around the selected box.
    EXPECT_EQ(bitmap->GetPixelColor(98, 98), RGB(250, 240, 200));
    EXPECT_EQ(view.m_nCurrentPage, 0);
    EXPECT_EQ(view.m_sizeScaled, scaled);
    EXPECT_EQ(view.m_ptPageOffset, offset);

    EXPECT_EQ(view.RenderPage(0, 10, 0), nullptr);
}

TEST(PageRender, DiscSurroundTakesTheBackgroundColour)
{
    CDrawDoc doc;
    MakeDisc(doc.GetPaper());
    doc.m_crBackground = RGB(255, 255, 0);
    TestView view(&doc);
    view.OnInitialUpdate();
    const SIZE page = view.GetPageSizeOf(0);
    std::unique_ptr<CDibBitmap> bitmap = view.RenderPage(page.cx, page.cy, 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPixelColor(2, 2), RGB(255, 255, 0));
    EXPECT_EQ(bitmap->GetPixelColor(page.cx / 2 + page.cx / 3, page.cy / 2), RGB(255, 255, 0));
}

// The preview of the file dialog: made once per file, fitted into its room, kept while the
// same file stays selected; names that differ only in letter case are other files here.
TEST(FilePreview, PictureThumbnailFollowsTheExactPath)
{
    TempFolder folder;
    const std::string red = WriteSolidPng(folder, "Photo.png", 40, 20, RGB(220, 0, 0));
    const std::string blue = WriteSolidPng(folder, "photo.png", 40, 20, RGB(0, 0, 220));
    CFilePreview preview(PREVIEW_PICTURE_FILE);
    preview.SetThumbnailSize(100, 100);
    EXPECT_EQ(preview.GetThumbnail(), nullptr); // nothing selected yet

    EXPECT_TRUE(preview.SetPath(red));
    const CDibBitmap* first = preview.GetThumbnail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 100); // fitted, keeping its proportions
    EXPECT_EQ(first->GetHeight(), 50);
    EXPECT_EQ(first->GetPixelColor(50, 25), RGB(220, 0, 0));
    EXPECT_FALSE(preview.SetPath(red));
    EXPECT_EQ(preview.GetThumbnail(), first);

    EXPECT_TRUE(preview.SetPath(blue));
    ASSERT_NE(preview.GetThumbnail(), nullptr);
    EXPECT_EQ(preview.GetThumbnail()->GetPixelColor(50, 25), RGB(0, 0, 220));

    const std::string broken = folder.File("broken.png");
    TempFolder::Write(broken, "not a picture");
    EXPECT_TRUE(preview.SetPath(broken));
    EXPECT_EQ(preview.GetThumbnail(), nullptr);
}

TEST(FilePreview, DrawingThumbnailShowsItsFirstPage)
{
    TempFolder folder;
    const std::string path = folder.File("carte.tsl");
    {
        CDrawDoc doc;
        doc.OnNewDocument();
        MakeA4Pages(doc.GetPaper(), 1);
        AddBox(doc, CRect(0, 0, 827, 1169), 0, RGB(0, 160, 0));
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CFilePreview preview(PREVIEW_DRAWING_FILE);
    preview.SetThumbnailSize(120, 120);
    preview.SetPath(path);
    const CDibBitmap* thumbnail = preview.GetThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 120);
    EXPECT_EQ(thumbnail->GetPixelColor(60, 60), RGB(0, 160, 0));
    EXPECT_EQ(thumbnail->GetPixelColor(5, 60), RGB(255, 255, 255)); // a portrait page, centred

    // A picture is no drawing: nothing to show, and nothing reported.
    preview.SetPath(WriteSolidPng(folder, "photo.png", 10, 10, RGB(1, 2, 3)));
    EXPECT_EQ(preview.GetThumbnail(), nullptr);
}

// A scanned picture comes in as a creation: into the frame placed for it, or in the middle of
// the page, fitted within it; one undo takes it away.
TEST(ScannedPicture, IntoItsFrameOrTheMiddleOfThePage)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc);
    view.OnInitialUpdate();
    CDibBitmap scan(400, 200, 24);
    scan.Fill(RGB(10, 200, 30), 255);

    ASSERT_TRUE(view.PlaceScannedPicture(scan, nullptr));
    auto* placed = dynamic_cast<CDrawImage*>(doc.GetObjects().GetTail());
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->HasPicture());
    EXPECT_EQ(placed->GetFrameSize(), CSize(400, 200));
    EXPECT_EQ(placed->GetFrame()[CDrawObj::TL], CPoint((827 - 400) / 2, (1169 - 200) / 2));
    EXPECT_TRUE(view.IsSelected(placed));

    // Too wide for the page: fitted within it.
    CDibBitmap wide(1654, 100, 24);
    wide.Fill(RGB(1, 2, 3), 255);
    auto* frame = doc.Add(std::make_unique<CDrawImage>(CRect(100, 100, 200, 150)), 0);
    ASSERT_TRUE(view.PlaceScannedPicture(wide, frame));
    EXPECT_EQ(frame->GetFrameSize(), CSize(827, 50));
    ASSERT_EQ(view.GetUndo().GetOps().size(), 2u);
    EXPECT_TRUE(view.Undo());
    EXPECT_EQ(doc.GetObjects().GetCount(), 1);
}
