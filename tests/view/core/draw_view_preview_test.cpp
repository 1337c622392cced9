// Page pictures made from the view: a page at its own size, the plain preview with its border
// and shadow fitted into the thumbnail, and a folded card turned over its inside.
#include "view_fixtures.h"

#include "imaging/bitmap/dib_bitmap.h"

#include <gtest/gtest.h>

TEST(DrawViewPreview, PageAtItsOwnSizeIsThePageAloneAsPrinted)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    AddBox(doc, CRect(100, 100, 300, 200), 0, RGB(0, 0, 200));
    TestView view(&doc);
    view.m_nCurrentPage = 0;
    const std::unique_ptr<CDibBitmap> page = view.RenderPagePreview(-1, -1, 0, FALSE);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(827, page->GetWidth());
    EXPECT_EQ(1169, page->GetHeight());
    // No frame and no shadow: the corner is the page's own white, the box is drawn.
    EXPECT_EQ(RGB(255, 255, 255), page->GetPixelColor(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), page->GetPixelColor(826, 1168));
    EXPECT_EQ(RGB(0, 0, 200), page->GetPixelColor(200, 150));
    // The view's own layout is left as it was.
    EXPECT_EQ(CPoint(0, 0), view.m_ptPageOffset);
}

TEST(DrawViewPreview, PlainPreviewIsBorderedShadowedAndFitted)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 2);
    AddBox(doc, CRect(0, 0, 827, 1169), 1, RGB(0, 160, 0));
    TestView view(&doc);
    const std::unique_ptr<CDibBitmap> preview = view.RenderPagePreview(180, 180, 1, FALSE);
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(180, preview->GetWidth());
    EXPECT_EQ(180, preview->GetHeight());
    // Page 1 drawn at page 0's quartered size (206 x 292 with a 10 x 14 shadow) fitted into
    // the square: centred, the page green inside its dark border, the shadow grey.
    const COLORREF middle = preview->GetPixelColor(85, 90);
    EXPECT_LT(GetRValue(middle), 60);
    EXPECT_GT(GetGValue(middle), 120);
    EXPECT_LT(GetBValue(middle), 60);
    const COLORREF border = preview->GetPixelColor(90, 0);
    EXPECT_LT(GetGValue(border), 120);
    const COLORREF shadow = preview->GetPixelColor(124, 176);
    EXPECT_EQ(GetRValue(shadow), GetBValue(shadow));
    EXPECT_GT(GetRValue(shadow), 150);
    EXPECT_LT(GetRValue(shadow), 230);
}

TEST(DrawViewPreview, FoldedCardWithoutBackPrintingShowsAWhiteInside)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 2);
    doc.GetPaper().pli = 1;
    doc.GetPaper().type = 4;
    AddBox(doc, CRect(0, 0, 827, 1169), 0, RGB(200, 0, 0));
    AddBox(doc, CRect(0, 0, 827, 1169), 1, RGB(0, 0, 200));
    TestView view(&doc);
    const std::unique_ptr<CDibBitmap> card = view.RenderPagePreview(180, 180, 0, FALSE);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(180, card->GetWidth());
    // The inside is never the blue page: without back printing it is blank.
    int red = 0, blue = 0;
    for (int y = 0; y < 180; y += 3)
        for (int x = 0; x < 180; x += 3) {
            const COLORREF c = card->GetPixelColor(x, y);
            red += GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80;
            blue += GetBValue(c) > 150 && GetRValue(c) < 80 && GetGValue(c) < 80;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(0, blue);
    // A fold the previews do not know gives none.
    doc.GetPaper().pli = 1;
    doc.m_bLandscape = 7;
    EXPECT_EQ(nullptr, view.RenderPagePreview(180, 180, 0, FALSE));
}
