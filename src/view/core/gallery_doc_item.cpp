#include "view/core/gallery_doc_item.h"

#include "document/draw_doc.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "library/thumb_gallery.h"
#include "view/core/draw_view_model.h"

namespace {
IGalleryDocuments* g_pDocuments = nullptr;
}

IGalleryDocuments* SetGalleryDocuments(IGalleryDocuments* documents)
{
    IGalleryDocuments* previous = g_pDocuments;
    g_pDocuments = documents;
    return previous;
}

BOOL CGalleryDocItem::MakePreview(CDrawDoc* doc, BOOL fullSize)
{
    auto* view = dynamic_cast<CDrawViewModel*>(doc->GetFirstView());
    if (!view)
        return FALSE;
    m_pBitmap = view->RenderPagePreview(std::max(1, m_nCellWidth), std::max(1, m_nCellHeight), m_nPage, fullSize);
    return m_pBitmap != nullptr;
}

BOOL CGalleryDocItem::LoadFromFile(bool recent)
{
    if (m_strName.empty() || !g_pDocuments)
        return FALSE;
    CDrawDoc* doc = g_pDocuments->OpenInBackground(m_strName, recent);
    if (!doc)
        return FALSE;
    m_bLoaded = TRUE;
    if (!recent)
        StripFolder();
    // A file opened only for its thumbnail is rendered at full size: it is closed right after.
    MakePreview(doc, !recent);
    g_pDocuments->Close(doc);
    return m_bLoaded;
}

BOOL CGalleryDocItem::Load()
{
    FreeImage();
    if (!m_pDocument)
        return LoadFromFile(false);
    m_strName = m_pDocument->GetPathName();
    m_bLoaded = TRUE;
    StripFolder();
    MakePreview(m_pDocument, FALSE);
    return m_bLoaded;
}

BOOL CGalleryRecentDocItem::Load()
{
    FreeImage();
    return LoadFromFile(true);
}

void RegisterGalleryDocItems()
{
    CThumbGallery::SetItemMaker(GALLERY_DOCUMENT, [](const std::string&) { return std::make_unique<CGalleryDocItem>(); });
    CThumbGallery::SetItemMaker(GALLERY_RECENT_DOCUMENT,
                                [](const std::string&) { return std::make_unique<CGalleryRecentDocItem>(); });
}
