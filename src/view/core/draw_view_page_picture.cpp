// Drawings whose page is a picture: a picture file opened as a drawing, or a pinned picture
// read back. The paper takes the picture's size and the picture stays pinned to the page.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/undo_op.h"
#include "platform/core/ui_services.h"

#include <algorithm>
#include <memory>

void CDrawViewModel::SizePaperToPicture(CDrawImage* picture)
{
    SIZE size{0, 0};
    picture->GetRotatedImageSize(&size);
    CPapier& paper = m_pDoc->GetPaper();
    paper.Load(0, FALSE);
    paper.SetPaperSize(&size);
}

BOOL CDrawViewModel::OpenPictureAsPage(const std::string& path)
{
    CWaitCursor wait;
    auto image = std::make_unique<CDrawImage>(RECT{0, 0, 10, 10});
    // A file that is no picture leaves the drawing untouched: nothing was added yet.
    if (!image->LoadFromFile(path))
        return FALSE;
    image->m_bPinned = TRUE;
    CDrawImage* picture = m_pDoc->Add(std::move(image), m_nCurrentPage);
    m_pPagePicture = picture;
    // The drawing is known by the picture's name; it has no file of its own yet, so a save
    // asks for one instead of writing over the picture.
    m_pDoc->SetPathName(path);
    m_selection.AddTail(picture);
    picture->ResetToImageSize();
    SizePaperToPicture(picture);
    UpdatePrintableArea();
    InvalidateWindow(nullptr, TRUE);
    m_undo.Record(UNDO_BASELINE, picture);
    InvalidateObject(picture);
    m_pDoc->SetModifiedFlag(FALSE);
    OnSelectionChanged();
    // The document strip names the drawing after its picture now.
    RefreshThumbnail();
    return TRUE;
}

void CDrawViewModel::FitPageToPicture(CDrawImage* picture)
{
    CWaitCursor wait;
    m_bKeepZoom = TRUE;
    m_pPagePicture = picture;
    if (!IsSelected(picture))
        m_selection.AddTail(picture);
    SizePaperToPicture(picture);
    UpdatePrintableArea();
    InvalidateWindow(nullptr, TRUE);
    m_undo.Record(UNDO_BASELINE, picture);
    m_pDoc->SetModifiedFlag(FALSE);
    OnSelectionChanged();
    m_bKeepZoom = FALSE;
}

void CDrawViewModel::ResizePageToPicture(CDrawImage* picture)
{
    SizePaperToPicture(picture);
    UpdatePrintableArea();
    InvalidateWindow(nullptr, TRUE);
    const CPoint* f = picture->GetFrame();
    int minX = f[0].x, minY = f[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min<int>(minX, f[i].x);
        minY = std::min<int>(minY, f[i].y);
    }
    CPoint* frame = picture->GetFrame();
    for (int i = 0; i < 5; ++i)
        frame[i].Offset(-minX, -minY);
    picture->UpdateEdgePlanes();
}
