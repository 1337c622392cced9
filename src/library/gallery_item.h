// One thumbnail of a gallery: it makes its picture itself, once, at the cell size it was given,
// the first time its cell is painted, and keeps it until it is freed. The kinds that need a
// document (open drawings, recent files) derive from CGalleryFileItem outside this library.
// Model code: it draws only through CDC.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class CDC;
class CDibBitmap;
class CDrawDoc;
class CItemDatabase;
class CMetaPicture;

enum GalleryItemKind : int {
    GALLERY_FILE = 20,
    GALLERY_DB_ICON = 21,
    GALLERY_DOCUMENT = 22,
    GALLERY_RECENT_DOCUMENT = 23,
    GALLERY_DB = 24,
};

class CGalleryItem {
public:
    CGalleryItem();
    virtual ~CGalleryItem();
    CGalleryItem(const CGalleryItem&) = delete;
    CGalleryItem& operator=(const CGalleryItem&) = delete;

    // Makes the thumbnail when there is none yet and draws it centred in r; FALSE when the
    // item has no thumbnail (the gallery drops it).
    virtual BOOL Draw(CDC* dc, const RECT& r) = 0;
    virtual BOOL Load() = 0;
    BOOL IsLoaded() const { return m_bLoaded; }
    const char* GetNameText() const { return m_strName.c_str(); }
    void GetName(std::string& name) const { name = m_strName; }
    virtual CDrawDoc* GetDocument() const { return nullptr; }
    virtual void FreeImage() {}
    // Everything up to and including the last folder separator goes ('\' or '/').
    void StripFolder();
    virtual BOOL SaveToFile(const std::string& path, BOOL forceJpeg, int quality) { return FALSE; }

    void SetCellSize(int width, int height)
    {
        m_nCellWidth = width;
        m_nCellHeight = height;
    }
    void SetName(const std::string& name) { m_strName = name; }
    BOOL HasLoadFailed() const { return m_bLoadFailed; }
    const CDibBitmap* GetBitmap() const { return m_pBitmap.get(); }
    const CMetaPicture* GetMetafile() const { return m_pMetafile.get(); }

    BOOL m_bLoaded = FALSE;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    std::string m_strName;
    BOOL m_bLoadFailed = FALSE;

protected:
    std::unique_ptr<CDibBitmap> m_pBitmap;
    std::unique_ptr<CMetaPicture> m_pMetafile;
};

// A picture file; also the shared drawing, freeing and saving of every other kind.
class CGalleryFileItem : public CGalleryItem {
public:
    BOOL Draw(CDC* dc, const RECT& r) override;
    BOOL Load() override;
    void FreeImage() override;
    // The raster thumbnail in the format of the path's extension (JPEG without one, or when
    // forced); the metafile as it is when there is no raster one. FALSE for an unknown
    // extension, without writing.
    BOOL SaveToFile(const std::string& path, BOOL forceJpeg, int quality) override;

protected:
    // The thumbnail from bytes: a metafile, else a raster picture fitted to the cell.
    BOOL TakeBytes(const std::vector<BYTE>& bytes, BOOL tryMetafile, BOOL smooth);
    // A raster picture taken as the thumbnail, fitted into the cell.
    void TakeBitmap(std::unique_ptr<CDibBitmap> bitmap, BOOL smooth);
    // The metafile taken as the thumbnail, shown at the cell size with its proportions.
    void TakeMetafile(std::unique_ptr<CMetaPicture> metafile);
    // The loaded state and the name without its folder.
    BOOL Loaded();
};

// A database thumbnail, no icon (templates).
class CGalleryDbItem : public CGalleryFileItem {
public:
    BOOL Load() override;
    void SetDatabase(CItemDatabase* db) { m_pDatabase = db; }

protected:
    CItemDatabase* m_pDatabase = nullptr;
};

// A database thumbnail of a picture whose full picture may be on a content CD: the CD's icon
// is drawn over it, present or absent.
class CGalleryDbIconItem : public CGalleryDbItem {
public:
    BOOL Draw(CDC* dc, const RECT& r) override;
    BOOL Load() override;

    BOOL m_bPresent = TRUE;
    int m_nNumber = 0;
};

// The icons of the content CDs drawn over kind-21 items, by CD number; set by the application
// (none: nothing is drawn).
class IContentCdIcons {
public:
    virtual ~IContentCdIcons() = default;
    virtual void Draw(CDC* dc, int number, BOOL present, POINT topLeft) = 0;
};
IContentCdIcons* SetContentCdIcons(IContentCdIcons* icons);
