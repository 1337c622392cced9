// The picture shown beside the file list of the open dialogs: a thumbnail of the picture file
// or of the first page of the drawing file that is selected, made once per file and kept until
// another file is selected. No window code: the dialog paints the bitmap.
#pragma once

#include <memory>
#include <string>

class CDibBitmap;

// The dialog kinds that show a preview; any other kind shows none.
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
    // here. True when the preview changed and must be painted again.
    bool SetPath(const std::string& path);
    const std::string& GetPath() const { return m_strPath; }
    // The room the thumbnail is fitted into; a new size drops the thumbnail made for the old.
    void SetThumbnailSize(int width, int height);
    // The thumbnail, made on the first call after a change: the file fitted on a white
    // canvas of the thumbnail size. Null when the file is no picture or drawing, or unreadable.
    CDibBitmap* GetThumbnail();

private:
    std::unique_ptr<CDibBitmap> MakePictureThumbnail() const;
    std::unique_ptr<CDibBitmap> MakeDrawingThumbnail() const;

    int m_nKind;
    std::string m_strPath;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bMade = false;
    std::unique_ptr<CDibBitmap> m_thumbnail;
};
