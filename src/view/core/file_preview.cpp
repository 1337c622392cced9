#include "view/core/file_preview.h"

#include "document/document_host.h"
#include "document/draw_doc.h"
#include "library/gallery_item.h"
#include "view/core/gallery_doc_item.h"
#include "view/core/offscreen_view.h"

#include <algorithm>

CFilePreview::CFilePreview(int kind) : m_nKind(kind)
{
    if (kind == PREVIEW_DRAWING_FILE)
        m_item = std::make_unique<CGalleryDocItem>();
    else if (kind == PREVIEW_PICTURE_FILE)
        m_item = std::make_unique<CGalleryFileItem>();
}

CFilePreview::~CFilePreview() = default;

bool CFilePreview::SetPath(const std::string& path)
{
    if (path == m_strPath)
        return false;
    m_strPath = path;
    m_bTried = m_bLoaded = false;
    if (m_item)
        m_item->FreeImage();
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
    m_bTried = m_bLoaded = false;
    if (m_item)
        m_item->FreeImage();
}

bool CFilePreview::Load()
{
    if (m_bTried)
        return m_bLoaded;
    m_bTried = true;
    if (!m_item || m_strPath.empty() || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    m_item->FreeImage();
    m_item->m_bLoadFailed = FALSE;
    m_item->SetCellSize(m_nWidth, m_nHeight);
    // The item reads the file by the name it holds: the full path, never a name to be found
    // in some current folder.
    m_item->SetName(m_strPath);
    if (m_nKind == PREVIEW_PICTURE_FILE) {
        m_bLoaded = m_item->Load() != FALSE;
        return m_bLoaded;
    }
    // A drawing is opened as thumbnails are (not registered, not shown, errors silent), drawn
    // by a view of its own and closed again; the item keeps the picture of its first page.
    COpenModeScope background(OPEN_BACKGROUND);
    CDrawDoc doc;
    if (!doc.OnOpenDocument(m_strPath))
        return false;
    COffscreenView view(&doc);
    auto* item = static_cast<CGalleryDocItem*>(m_item.get());
    item->SetDocument(&doc, 0);
    m_bLoaded = item->Load() != FALSE && item->GetBitmap();
    item->SetDocument(nullptr, 0);
    return m_bLoaded;
}

bool CFilePreview::Draw(CDC* dc, const RECT& r)
{
    return Load() && m_item->Draw(dc, r);
}

const CDibBitmap* CFilePreview::GetThumbnail() { return Load() ? m_item->GetBitmap() : nullptr; }
