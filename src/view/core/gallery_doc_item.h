// Gallery items that show a drawing's page: an open drawing (the document strip), or a drawing
// file opened in the background just for its thumbnail (file previews, recent creations).
// Files are opened and closed by the application through IGalleryDocuments.
#pragma once

#include "library/gallery_item.h"

#include <string>

class CDrawDoc;

// How items open drawing files they do not hold; the application fills it in. Documents it
// returns are open in the background (not shown, not registered) until Close.
class IGalleryDocuments {
public:
    virtual ~IGalleryDocuments() = default;
    // recent: through the recent-file opening (a failed path leaves the recent list).
    virtual CDrawDoc* OpenInBackground(const std::string& path, bool recent) = 0;
    virtual void Close(CDrawDoc* doc) = 0;
};
IGalleryDocuments* SetGalleryDocuments(IGalleryDocuments* documents);

class CGalleryDocItem : public CGalleryFileItem {
public:
    CGalleryDocItem() = default;
    CGalleryDocItem(CDrawDoc* doc, int page) { SetDocument(doc, page); }
    BOOL Load() override;
    CDrawDoc* GetDocument() const override { return m_pDocument; }
    BOOL SetDocument(CDrawDoc* doc, int page)
    {
        m_pDocument = doc;
        m_nPage = page;
        return TRUE;
    }

    CDrawDoc* m_pDocument = nullptr;
    int m_nPage = 0;

protected:
    // The preview of the page of doc at the cell size.
    BOOL MakePreview(CDrawDoc* doc, BOOL fullSize);
    BOOL LoadFromFile(bool recent);
};

class CGalleryRecentDocItem : public CGalleryDocItem {
public:
    BOOL Load() override;
};

// Makes CThumbGallery build these kinds from names (kinds 22 and 23).
void RegisterGalleryDocItems();
