// Pictures of a drawing's pages made from its view: a page rendered into a bitmap, and the
// small preview of galleries and the template database (bordered, on a light drop shadow, or
// for a folded card the front half turned over the inside, tilted a few degrees), fitted into
// the thumbnail's size on white.
#include "view/core/draw_view_model.h"

#include "imaging/artistic/artistic.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kit/kit_transform.h"

#include <memory>

namespace {

// A two-pixel dark border round the whole bitmap.
void Border(CDibBitmap& bitmap)
{
    HDC dc = bitmap.GetMemoryDC();
    if (!dc)
        return;
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
    dc->Rectangle(0, 0, w, h);
    dc->Rectangle(1, 1, w - 1, h - 1);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    bitmap.ReleaseMemoryDC();
}

std::unique_ptr<CDibBitmap> BlankPage(int width, int height)
{
    auto blank = std::make_unique<CDibBitmap>();
    if (!blank->Create(std::max(1, width), std::max(1, height), 24))
        return nullptr;
    blank->Fill(RGB(255, 255, 255), 255);
    return blank;
}

// A turn by any angle uncovers corners; the previews fill them with white (the bitmap's own
// turn fills them with the kit's key colour).
void RotateOnWhite(CDibBitmap& bitmap, int hundredths)
{
    KITBITMAP kit;
    if (bitmap.WrapInKitBitmap(kit) != KIT_SUCCESS)
        return;
    CDibBitmap turned;
    if (KitRotate(kit, hundredths, KIT_ROTATE_GROW, RGB(255, 255, 255)) == KIT_SUCCESS && turned.FromKitBitmap(kit))
        bitmap.CopyFrom(turned);
    KitFree(kit);
}

// The picture as an engine image; an empty image when it does not convert.
CRgbaImage ToImage(const CDibBitmap& bitmap)
{
    CRgbaImage image;
    bitmap.ToRgbaImage(image);
    return image;
}

} // namespace

SIZE CDrawViewModel::GetPageSizeOf(int page) const
{
    SIZE size{0, 0};
    if (m_pDoc)
        m_pDoc->GetPaper().GetPageSize(page, &size, nullptr, m_pDoc->m_bLandscape);
    return size;
}

std::unique_ptr<CDibBitmap> CDrawViewModel::RenderPage(int width, int height, int page)
{
    auto bitmap = std::make_unique<CDibBitmap>();
    if (!m_pDoc || width <= 0 || height <= 0 || !bitmap->Create(width, height, 24))
        return nullptr;
    HDC dc = bitmap->GetMemoryDC();
    if (!dc)
        return nullptr;
    SIZE pageSize{};
    m_pDoc->GetPaper().GetPageSize(page, &pageSize, nullptr, m_pDoc->m_bLandscape);
    // The layout fields describe the window; the render borrows them and gives them back.
    const CSize savedScaled = m_sizeScaled, savedPage = m_sizePage;
    const CPoint savedOffset = m_ptPageOffset;
    const int savedCurrent = m_nCurrentPage;
    const BOOL savedSpread = m_bSpread, savedActive = m_bActive;
    m_sizeScaled = CSize(width, height);
    m_sizePage = CSize(std::max<LONG>(1, pageSize.cx), std::max<LONG>(1, pageSize.cy));
    m_ptPageOffset = CPoint(0, 0);
    m_nCurrentPage = page;
    m_bSpread = FALSE;
    m_bActive = FALSE;
    dc->FillSolidRect(0, 0, width, height, m_pDoc->m_crBackground);
    DrawPage(dc, TRUE);
    m_sizeScaled = savedScaled;
    m_sizePage = savedPage;
    m_ptPageOffset = savedOffset;
    m_nCurrentPage = savedCurrent;
    m_bSpread = savedSpread;
    m_bActive = savedActive;
    bitmap->ReleaseMemoryDC();
    return bitmap;
}

std::unique_ptr<CDibBitmap> CDrawViewModel::RenderPagePreview(int cx, int cy, int page, BOOL fullSize)
{
    if (!m_pDoc)
        return nullptr;
    const CPapier& paper = m_pDoc->GetPaper();
    const BOOL landscape = m_pDoc->m_bLandscape;
    const auto sizeOf = [&](int n) {
        SIZE s{};
        paper.GetPageSize(n, &s, nullptr, landscape);
        if (cx == -1 && cy == -1)
            return s;
        if (!fullSize) {
            s.cx /= 4;
            s.cy /= 4;
        }
        s.cx = std::max<LONG>(1, s.cx);
        s.cy = std::max<LONG>(1, s.cy);
        return s;
    };
    if (cx == -1 && cy == -1) {
        const SIZE s = sizeOf(page);
        return RenderPage(s.cx, s.cy, page);
    }
    cx = std::max(1, cx);
    cy = std::max(1, cy);

    const bool folded = (paper.pli == 1 || paper.pli == 2) && paper.type != 5;
    // A landscape flag other than 0 or 1 is no orientation a fold can be shown in.
    if (folded && landscape != FALSE && landscape != TRUE)
        return nullptr;
    if (!folded) {
        // The plain path takes its size from page 0 whichever page it shows.
        const SIZE s = sizeOf(0);
        std::unique_ptr<CDibBitmap> rendered = RenderPage(s.cx, s.cy, page);
        if (!rendered)
            return nullptr;
        Border(*rendered);
        rendered->ConvertBitsPerPixelOpaque(32);
        const int dx = static_cast<int>(s.cx * 0.05), dy = static_cast<int>(s.cy * 0.05);
        CDibBitmap shadow;
        auto canvas = std::make_unique<CDibBitmap>();
        if (!shadow.Create(s.cx, s.cy, 32) || !canvas->Create(s.cx + dx, s.cy + dy, 32))
            return nullptr;
        shadow.Fill(RGB(192, 192, 192), 255);
        canvas->Fill(RGB(255, 255, 255), 0);
        if (HDC dc = canvas->GetMemoryDC()) {
            shadow.DrawBlended(dc, RECT{dx, dy, dx + s.cx, dy + s.cy}, 255);
            rendered->DrawBlended(dc, RECT{0, 0, s.cx, s.cy}, 255);
            canvas->ReleaseMemoryDC();
        }
        canvas->FitToCanvas(cx, cy, RGB(255, 255, 255), TRUE);
        return canvas;
    }

    const bool across = (paper.pli == 1 && !landscape) || (paper.pli == 2 && landscape);
    const bool down = (paper.pli == 2 && !landscape) || (paper.pli == 1 && landscape);
    if (!across && !down)
        return nullptr;
    const SIZE front = sizeOf(0);
    std::unique_ptr<CDibBitmap> frontPage = RenderPage(front.cx, front.cy, 0);
    if (!frontPage)
        return nullptr;
    Border(*frontPage);
    if (down) {
        frontPage->Mirror();
        frontPage->Rotate(-9000, TRUE);
    }
    std::unique_ptr<CDibBitmap> inside;
    if (paper.IsDuplexPrinting()) {
        const SIZE s = sizeOf(1);
        inside = RenderPage(s.cx, s.cy, 1);
        if (inside) {
            inside->Crop(across ? RECT{s.cx / 2, 0, s.cx, s.cy} : RECT{0, 0, s.cx, s.cy / 2});
            inside->Resize(front.cx, front.cy, TRUE, FALSE);
            if (down) {
                inside->Mirror();
                inside->Rotate(-9000, TRUE);
            }
        }
    }
    if (!inside)
        inside = down ? BlankPage(front.cy, front.cx) : BlankPage(front.cx, front.cy);
    if (!inside)
        return nullptr;
    Border(*inside);
    const CRgbaImage turned = RenderPageTurn(ToImage(*frontPage), ToImage(*inside), 50, 20, 60, 60);
    auto result = std::make_unique<CDibBitmap>();
    if (!result->FromRgbaImage(turned, 32))
        return nullptr;
    if (across) {
        RotateOnWhite(*result, -500);
    } else {
        RotateOnWhite(*result, 9500);
        result->Mirror();
    }
    result->FitToCanvas(cx, cy, RGB(255, 255, 255), TRUE);
    return result;
}
