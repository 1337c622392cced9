// The picture shown beside the file list of the open dialogs: the thumbnail-gallery item of the
// selected file (a picture file item for pictures, a document item for drawings, showing the
// first page), made once per file and kept until another file is selected. No window code: the
// dialog hands it a CDC to draw on.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>

class CDC;
class CDibBitmap;
class CGalleryFileItem;

// The dialog kinds that show a preview (the gallery's kinds of item); any other shows none.
enum FilePreviewKind : int { PREVIEW_PICTURE_FILE = 20, PREVIEW_DRAWING_FILE = 22 };

class CFilePreview {
public:
    explicit CFilePreview(int kind);
    ~CFilePreview();
    CFilePreview(const CFilePreview&) = delete;
    CFilePreview& operator=(const CFilePreview&) = delete;

    int GetKind() const { return m_nKind; }
    // The full path of the selected file. A path equal to the current one keeps the thumbnail;
    // paths are compared exactly, since names that differ in letter case are different files
    // here, and the file is read by its full path. True when the preview changed.
    bool SetPath(const std::string& path);
    const std::string& GetPath() const { return m_strPath; }
    // The room the thumbnail is fitted into; a new size drops the thumbnail made for the old.
    void SetThumbnailSize(int width, int height);
    // Makes the thumbnail when there is none yet and draws it centred in r; false when the
    // file is no picture or drawing, or cannot be read.
    bool Draw(CDC* dc, const RECT& r);
    // The raster thumbnail, made when needed; null for a vector picture and for a file that
    // has no thumbnail.
    const CDibBitmap* GetThumbnail();

private:
    bool Load();

    int m_nKind;
    std::string m_strPath;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bTried = false;
    bool m_bLoaded = false;
    std::unique_ptr<CGalleryFileItem> m_item;
};
