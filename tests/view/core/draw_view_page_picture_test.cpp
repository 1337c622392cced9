/*
 * Checks the mode in which a picture file becomes the page itself: one pinned, selected image
 * whose size sets the paper. Opening a file, reading a saved document and turning the picture all
 * have to end with page and picture matching. Sizes pass through three forms: picture pixels,
 * equal in number to logical units at 100 per inch, and paper lengths in tenths of a millimetre.
 */
#include "view_fixtures.h"

#include "document/draw_image.h"
#include "document/undo_op.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/archive/archive.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The file name is fixed, so a second call in the same folder replaces the first picture.
std::string WritePng(const TempFolder& folder, int w, int h)
{
    return WriteSolidPng(folder, "page.png", w, h, RGB(20, 120, 220));
}

} // namespace

TEST(PagePicture, APictureFileBecomesThePinnedSelectedPageOfItsSize)
{
    TempFolder folder;
    CDrawDoc doc;
    TestView view(&doc);
    view.OnInitialUpdate();
    const std::string path = WritePng(folder, 1600, 1200);
    ASSERT_TRUE(view.OpenPictureAsPage(path));
    ASSERT_EQ(doc.GetObjects().GetCount(), 1);
    auto* picture = static_cast<CDrawImage*>(doc.GetObjects().GetHead());
    EXPECT_TRUE(picture->m_bPinned);
    EXPECT_EQ(view.m_pPagePicture, picture);
    EXPECT_TRUE(view.IsSelected(picture));
    EXPECT_EQ(picture->GetFrameSize(), CSize(1600, 1200));
    // The paper keeps tenths of a millimetre.
    EXPECT_EQ(doc.GetPaper().taillex, 4064);
    EXPECT_EQ(doc.GetPaper().tailley, 3048);
    EXPECT_EQ(view.m_sizePage, CSize(1600, 1200));
    // Opening counts as loading, not as an edit.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);
}

TEST(PagePicture, AFileThatIsNoPictureLeavesTheDrawingEmpty)
{
    TempFolder folder;
    // The extension promises a picture, so the content has to be what fails.
    TempFolder::Write(folder.File("bad.png"), "nothing");
    CDrawDoc doc;
    TestView view(&doc);
    view.OnInitialUpdate();
    EXPECT_FALSE(view.OpenPictureAsPage(folder.File("bad.png")));
    EXPECT_EQ(doc.GetObjects().GetCount(), 0);
    EXPECT_EQ(view.m_pPagePicture, nullptr);
}

TEST(PagePicture, APinnedPictureReadBackFitsThePageAgain)
{
    TempFolder folder;
    CDrawDoc doc;
    TestView view(&doc);
    view.OnInitialUpdate();
    ASSERT_TRUE(view.OpenPictureAsPage(WritePng(folder, 300, 200)));
    CMemFile file;
    {
        // The storing archive is closed before the bytes are read.
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<IDrawObjDocument*>(&doc);
        doc.Serialize(ar);
        ar.Close();
    }
    CDrawDoc back;
    TestView backView(&back);
    // The view is attached before the load, so that reading the document can give it the page
    // picture.
    backView.OnInitialUpdate();
    CMemFile in(file.GetBytes());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = static_cast<IDrawObjDocument*>(&back);
    back.Serialize(ar);
    ASSERT_NE(backView.m_pPagePicture, nullptr);
    EXPECT_EQ(back.GetPaper().taillex, MulDiv(300, 254, 100));
    EXPECT_EQ(back.GetPaper().tailley, MulDiv(200, 254, 100));
    EXPECT_TRUE(backView.IsSelected(backView.m_pPagePicture));
}

TEST(PagePicture, AQuarterTurnOfThePagePictureTurnsThePageAndBringsThePictureHome)
{
    TempFolder folder;
    CDrawDoc doc;
    TestView view(&doc);
    view.OnInitialUpdate();
    ASSERT_TRUE(view.OpenPictureAsPage(WritePng(folder, 300, 200)));
    CDrawImage* picture = view.m_pPagePicture;
    POINT turned[5];
    picture->RotateTo(turned, std::numbers::pi / 2);
    // RotateTo only fills `turned`; copying the points into the frame is what turns the picture.
    for (int i = 0; i < 5; ++i)
        picture->GetFrame()[i] = turned[i];
    view.ResizePageToPicture(picture);
    EXPECT_EQ(doc.GetPaper().taillex, MulDiv(200, 254, 100));
    EXPECT_EQ(doc.GetPaper().tailley, MulDiv(300, 254, 100));
    // A 300 x 200 box turned about its middle would start at (50, -50), so the resize must also
    // move it to the page's corner.
    const CRect box = picture->GetBoundingRect();
    EXPECT_EQ(box.TopLeft(), CPoint(0, 0));
}
