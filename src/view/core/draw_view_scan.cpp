// A scanned picture coming into the drawing: into the frame the scan tool placed for it, or as
// a new picture object in the middle of the current page. Either way it is fitted within the
// page and recorded as a creation, so that one undo takes it away again.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/undo_op.h"
#include "imaging/bitmap/dib_bitmap.h"

BOOL CDrawViewModel::PlaceScannedPicture(const CDibBitmap& dib, CDrawImage* frame)
{
    if (!m_pDoc || dib.IsEmpty())
        return FALSE;
    if (frame) {
        if (!frame->SetImageFromDib(dib))
            return FALSE;
        frame->FitToImage(m_sizePage);
    } else {
        auto image = std::make_unique<CDrawImage>(CRect(0, 0, 10, 10));
        if (!image->SetImageFromDib(dib))
            return FALSE;
        image->ResetToImageSize();
        image->FitToImage(m_sizePage);
        const CSize size = image->GetFrameSize();
        const CPoint at((m_sizePage.cx - size.cx) / 2, (m_sizePage.cy - size.cy) / 2);
        image->SetFrame(RECT{at.x, at.y, at.x + size.cx, at.y + size.cy});
        image->SetReferenceFrame();
        frame = m_pDoc->Add(std::move(image), m_nCurrentPage);
    }
    InvalidateAll();
    m_undo.Record(UNDO_CREATE, frame);
    Select(frame);
    InvalidateObject(frame);
    m_pDoc->SetModifiedFlag();
    return TRUE;
}
