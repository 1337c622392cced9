#include "view/core/file_preview.h"

#include "document/document_host.h"
#include "document/draw_doc.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "view/core/offscreen_view.h"

#include <algorithm>

namespace {

constexpr COLORREF kCanvasWhite = RGB(255, 255, 255);

} // namespace

CFilePreview::CFilePreview(int kind) : m_nKind(kind) {}

CFilePreview::~CFilePreview() = default;

bool CFilePreview::SetPath(const std::string& path)
{
    if (path == m_strPath)
        return false;
    m_strPath = path;
    m_thumbnail.reset();
    m_bMade = false;
    return true;
}

void CFilePreview::SetThumbnailSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_nWidth && height == m_nHeight)
        return;
    m_nWidth = width;
    m_nHeight = height;
    m_thumbnail.reset();
    m_bMade = false;
}

CDibBitmap* CFilePreview::GetThumbnail()
{
    if (!m_bMade) {
        m_bMade = true;
        if (!m_strPath.empty() && m_nWidth > 0 && m_nHeight > 0) {
            if (m_nKind == PREVIEW_PICTURE_FILE)
                m_thumbnail = MakePictureThumbnail();
            else if (m_nKind == PREVIEW_DRAWING_FILE)
                m_thumbnail = MakeDrawingThumbnail();
        }
    }
    return m_thumbnail.get();
}

std::unique_ptr<CDibBitmap> CFilePreview::MakePictureThumbnail() const
{
    auto bitmap = std::make_unique<CDibBitmap>();
    if (!bitmap->LoadFromFile(m_strPath, 0) || bitmap->IsEmpty())
        return nullptr;
    bitmap->FitToCanvasOpaque(m_nWidth, m_nHeight, kCanvasWhite, TRUE);
    return bitmap->IsEmpty() ? nullptr : std::move(bitmap);
}

std::unique_ptr<CDibBitmap> CFilePreview::MakeDrawingThumbnail() const
{
    // Opened as thumbnails are: not registered, not shown, errors silent.
    COpenModeScope background(OPEN_BACKGROUND);
    CDrawDoc doc;
    if (!doc.OnOpenDocument(m_strPath))
        return nullptr;
    COffscreenView view(&doc);
    const SIZE page = view.GetPageSizeOf(0);
    if (page.cx <= 0 || page.cy <= 0)
        return nullptr;
    // Rendered straight at the fitted size, then centred on the canvas.
    const double scale = std::min(static_cast<double>(m_nWidth) / page.cx, static_cast<double>(m_nHeight) / page.cy);
    const int w = std::max(1, static_cast<int>(page.cx * scale));
    const int h = std::max(1, static_cast<int>(page.cy * scale));
    std::unique_ptr<CDibBitmap> bitmap = view.RenderPage(w, h, 0);
    if (!bitmap)
        return nullptr;
    bitmap->FitToCanvasOpaque(m_nWidth, m_nHeight, kCanvasWhite, TRUE);
    return bitmap;
}
