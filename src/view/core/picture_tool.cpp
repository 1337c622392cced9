// The picture tools: a frame made by the drag, then filled from a picture file, the scanner or
// a content library, or left empty for a picture to come.
#include "view/core/mouse_tool.h"

#include "document/draw_image.h"
#include "document/undo_op.h"
#include "platform/core/ui_services.h"
#include "resources/tool_ids.h"
#include "view/core/creation_drag.h"
#include "view/core/draw_view_model.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "view/core/tool_dialogs.h"

#include <cstdlib>

void CPictureTool::OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    const CPoint p = CreationPoint(view, flags, point);
    auto frame = std::make_unique<CDrawImage>(CRect(p, p));
    // A clip-art frame expects a vector picture; every other kind makes a photo frame.
    frame->m_bRasterFrame = m_nKind != TOOL_CLIPART_LIBRARY;
    BeginCreationDrag(view, std::move(frame), p);
}

void CPictureTool::OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    view->SetResourceCursor(kPictureCursor);
    CSelectTool::Instance().OnMouseMove(view, flags, point);
}

void CPictureTool::FitToDrag(CDrawObj* obj, CDrawViewModel* view, const CPoint& down, const CPoint& up, const SIZE& size)
{
    POINT a = down, b = up;
    view->ClientToDocPoint(a, FALSE);
    view->ClientToDocPoint(b, FALSE);
    const int w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    if (w < size.cx || h < size.cy || size.cx <= 0 || size.cy <= 0)
        return;
    CSize fitted;
    if (std::abs(size.cx - w) < std::abs(size.cy - h))
        fitted = CSize(w, MulDiv(size.cy, w, size.cx));
    else
        fitted = CSize(MulDiv(size.cx, h, size.cy), h);
    view->InvalidateObject(obj);
    CPoint* frame = obj->GetFrame();
    const CSize old = obj->GetFrameSize();
    const int dx = fitted.cx - old.cx;
    frame[CDrawObj::TR].x += dx;
    frame[CDrawObj::BR].x += dx;
    frame[CDrawObj::BR].y = frame[CDrawObj::TR].y + fitted.cy;
    frame[CDrawObj::BL].y = frame[CDrawObj::TL].y + fitted.cy;
    // The rotation handle stays beside the right edge, at mid-height.
    frame[CDrawObj::ROT].x += dx;
    frame[CDrawObj::ROT].y = frame[CDrawObj::TR].y + fitted.cy / 2;
    obj->SetReferenceFrame();
    view->InvalidateObject(obj);
}

bool CPictureTool::LoadFileIntoFrame(CDrawImage* image, const std::string& path)
{
    // Read at the file's own depth; the frame keeps its place and size.
    CDibBitmap dib;
    if (dib.LoadFromFile(path, -1) && image->SetImageFromDib(dib))
        return true;
    AfxMessageBox(IDS_PICTURE_LOAD_FAILED, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

namespace {

// After a picture came into the new frame: fitted to the picture within the page, then to the
// drag when there was one, and recorded.
void FinishFilledFrame(CDrawViewModel* view, CDrawImage* frame, const CPoint& point)
{
    frame->FitToImage(view->m_sizePage);
    view->InvalidateAll();
    if (point != g_ptDown)
        CPictureTool::FitToDrag(frame, view, g_ptDown, point, frame->GetFrameSize());
    view->GetUndo().Record(UNDO_CREATE, frame);
    view->InvalidateObject(frame);
}

} // namespace

void CPictureTool::OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    CDrawObj* last = LastSelected(view);
    if (!last || !last->IsImage() || !view->HasCapture()) {
        AbandonCreationDrag(view);
        return;
    }
    auto* frame = static_cast<CDrawImage*>(last);
    if (point == g_ptDown)
        frame->SetSize(CSize(100, 50));
    frame->NormalizeFrame();
    CMouseTool::OnLButtonUp(view, flags, point);
    view->InvalidateObject(frame);
    view->UpdateOtherViews(HINT_UPDATE_ALL);

    IToolDialogs& dialogs = ToolDialogs();
    switch (m_nKind) {
    case TOOL_TWAIN:
        if (!dialogs.StartTwainAcquisition(frame, view))
            view->DeleteObject(frame);
        break;
    case TOOL_EMPTY_FRAME:
    case TOOL_PICTURE_HERE:
        break; // the empty frame waits for its picture; nothing is recorded
    case TOOL_CLIPART_LIBRARY:
    case TOOL_PICTURE_LIBRARY: {
        IToolDialogs::LibraryItem item;
        const bool clipart = m_nKind == TOOL_CLIPART_LIBRARY;
        if (!dialogs.BrowsePictureLibrary(clipart, item) || !frame->LoadFromDatabase(item.name, clipart, item.value1 > 0 ? item.value1 : 1)) {
            view->DeleteObject(frame);
            break;
        }
        FinishFilledFrame(view, frame, point);
        view->GetDrawDoc()->SetBarRefresh(FLASHBAR_PROPERTIES);
        break;
    }
    case TOOL_PICTURE_FILE: {
        POINT at = point;
        view->ClientToDocPoint(at, FALSE);
        CDrawObj* under = view->ObjectAt(at, frame);
        CDrawImage* target = under && under->IsImage() && static_cast<CDrawImage*>(under)->HasPicture()
                                 ? static_cast<CDrawImage*>(under)
                                 : nullptr;
        std::string path;
        if (!dialogs.ChoosePictureFile(path)) {
            view->DeleteObject(frame);
            break;
        }
        if (!frame->LoadFromFile(path)) {
            view->DeleteObject(frame);
            AfxMessageBox(IDS_PICTURE_LOAD_FAILED, MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        if (frame->IsRasterPicture() && target && !view->m_pPagePicture &&
            AfxMessageBox(IDS_REPLACE_PICTURE, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            target->CopyImageFrom(*frame);
            view->DeleteObject(frame);
            view->GetUndo().Record(UNDO_PICTURE, target);
            view->InvalidateObject(target);
            break;
        }
        FinishFilledFrame(view, frame, point);
        break;
    }
    default:
        break;
    }
}
