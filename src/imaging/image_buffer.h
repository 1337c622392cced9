// The picture of a picture object: a raster picture (CDibBitmap) or a vector picture
// (CMetaPicture), where it comes from (a file, a content-database name, or bytes kept in a
// private temporary file), its clip shape and the operations applied to it. The picture is
// never kept modified on its own: it is always its source with the enabled operations
// replayed. Model code: no window library here; databases, the operation dispatcher and the
// dialogs are reached through picture_services.h.
#pragma once

#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_op_list.h"
#include "imaging/metafile/meta_picture.h"
#include "platform/archive/object.h"

#include <memory>
#include <string>

class CDC;
class CDrawEffect;
class CForme;

// The folder code the content databases are opened with unless a database says otherwise.
constexpr int kDefaultPictureFolderCode = 25665;

class CImageBuffer : public CObject {
    DECLARE_SERIAL(CImageBuffer)

public:
    CImageBuffer();
    ~CImageBuffer() override;
    CImageBuffer(const CImageBuffer&) = delete;
    CImageBuffer& operator=(const CImageBuffer&) = delete;

    // --- copies ---------------------------------------------------------------------------------
    // Source, kinds, folder code, selection mode and both selections, clip shape and operations;
    // no pixels (the clone rebuilds on first use).
    std::unique_ptr<CImageBuffer> Clone() const;
    // A clone holding a copy of the bitmap, loaded. cropToSelection: the copy is cut to the image
    // selection, which it then has none of, and its render size scales with it.
    std::unique_ptr<CImageBuffer> CopyForPreview(BOOL cropToSelection) const;

    // --- loading (each FALSE and nothing changed on failure) -------------------------------------
    // A metafile, else a raster file at its own depth (8 bits or fewer at 24). The file's bytes
    // are kept in a private copy, so that the picture survives its file going away.
    BOOL LoadFromFile(const std::string& path);
    // An item of the picture (kind 1) or clip-art (kind 2) database of that number.
    BOOL LoadFromDatabase(int kind, const std::string& name, int databaseNumber, const char* cdRoot);
    // Bytes of a metafile or of a raster file, kept in a private temporary file that becomes the
    // source; the holder is left not loaded.
    BOOL LoadFromBytes(const CByteArray& bytes);
    BOOL SetFromPackedDib(const std::vector<BYTE>& packed);
    BOOL SetFromBitmap(const CDibBitmap& bitmap);
    BOOL PasteFromClipboard();
    BOOL CopyToClipboard();
    // A new private PNG of the bitmap (for the photo editor); the source is unchanged.
    BOOL SaveToTempFile(std::string& path);
    // The same PNG becomes the source.
    BOOL SaveTempSource();
    BOOL SaveTempMetafileSource();
    void FreePicture();
    // Reloads the source and replays every enabled operation; FALSE when the source cannot be
    // read any more.
    BOOL Rebuild();

    // --- the picture ------------------------------------------------------------------------------
    void GetSize(SIZE& size);
    BOOL HasAlpha() const;
    // A vector picture's mirror switch, or a raster picture mirrored with its clip shape.
    void ToggleMirror();
    // Writes the picture to a file (the dialog when path is empty; cancelled counts as TRUE).
    // The format comes from the file name's extension, in lower case.
    BOOL SaveAs(const std::string& path);
    // The dialog of the recorded operations; confirmed, the picture is rebuilt with those left on.
    BOOL EditOperations();
    // This picture becomes a copy of the other's bitmap at this picture's size, with this
    // holder's operations replayed on it.
    BOOL ReplaceWith(const CImageBuffer& other);
    // The operation dispatcher (installed with SetImageOperations).
    BOOL ApplyOperation(int op, BOOL interactive, const ImageOpParams* params, int count, const char* text);

    // --- drawing and selection ------------------------------------------------------------------
    // points: the frame's four corners and rotation handle in device units (TL, TR, BR, BL);
    // bounds: their bounding box; angle in tenths of a degree.
    void Draw(CDC* dc, const RECT& bounds, const POINT points[5], int angle, const SIZE& num, const SIZE& den,
              CDrawEffect* style);
    void DrawPreview(HDC dc, const RECT& r);
    void SetPictureSize(int width, int height, BOOL smooth);
    // Points relative to the frame's top-left corner, unzoomed; only in selection mode at angle 0.
    void BeginSelection(POINT p);
    void TrackSelection(POINT p);
    void UpdateImageSelection();
    BOOL HasSelection() const;
    void ClearSelections();
    // The frame position of a frame picture from the picture index; FALSE when it has none or
    // its values make no frame.
    BOOL LoadFramePosition(const std::string& name);
    void GetFrameGeometry(SIZE& frameSize, POINT& pictureOffset) const;

    // The record of the drawing document.
    void Serialize(CArchive& ar) override;

    // --- state the picture object and the dispatcher read and set ---------------------------------
    CDibBitmap& GetBitmap() { return m_bitmap; }
    const CDibBitmap& GetBitmap() const { return m_bitmap; }
    CMetaPicture& GetMetafile() { return m_metafile; }
    CImageOpList& GetOperations() { return m_operations; }
    const CImageOpList& GetOperations() const { return m_operations; }
    CForme* GetClipShape() const { return m_pClipShape.get(); }
    const RECT& GetImageSelection() const { return m_rcImageSelection; }
    void SetImageSelection(const RECT& r) { m_rcImageSelection = r; }
    const RECT& GetDisplaySelection() const { return m_rcDisplaySelection; }
    BOOL IsLoaded() const { return m_bLoaded; }
    BOOL IsVector() const { return m_bVector; }
    BOOL IsFromDatabase() const { return m_bFromDatabase; }
    const std::string& GetDatabaseName() const { return m_strDatabaseName; }
    const std::string& GetSourcePath() const { return m_strSourcePath; }
    int GetDatabaseKind() const { return m_nDatabaseKind; }
    int GetFolderCode() const { return m_nFolderCode; }
    SIZE GetRenderSize() const { return SIZE{m_nRenderWidth, m_nRenderHeight}; }
    void SetRenderSize(int width, int height)
    {
        m_nRenderWidth = width;
        m_nRenderHeight = height;
    }
    SIZE GetLastDrawnSize() const { return m_szLastDrawn; }
    int GetDrawnAngle() const { return m_nDrawnAngle; }
    BOOL IsRenderValid() const { return m_bRenderValid; }
    const CDibBitmap& GetRenderCache() const { return m_renderCache; }
    const int* GetFramePosition() const { return m_framePosition; }
    // The zoom of the last draw: numerator x, y, denominator x, y.
    const int* GetZoom() const { return m_zoom; }

    BOOL m_bSelectionMode = FALSE;
    BOOL m_bFramePositionLoaded = FALSE;
    BOOL m_bRenderDirty = FALSE;
    BOOL m_bReducePending = FALSE;
    BOOL m_bMirrorToggle = FALSE;
    BOOL m_bFlipToggle = FALSE;
    // 2; 1 while a picture read from an old record is rebuilt.
    int m_nCoordinateVersion = 2;

private:
    // A metafile, else a raster file, without touching the source fields.
    BOOL LoadPictureFile(const std::string& path);
    // Steps shared by a database load and a rebuild from the database.
    BOOL TakeDatabaseBytes(const std::vector<BYTE>& bytes, int number, const std::string& name);
    // The file a rebuild or a save reads: the private copy of the source when there is one.
    std::string ReadableSource() const;
    // A private file of the bytes becomes the source (database name emptied).
    BOOL TakeTempSource(const std::string& path);
    void MarkRasterLoaded();
    // A copy of the bitmap becomes the picture, kept in a private PNG that becomes the source.
    BOOL TakeBitmap(const CDibBitmap& bitmap);
    // The record's picture bytes from the source; FALSE when the source cannot be read.
    BOOL EncodeSourceBytes(CByteArray& bytes) const;
    // The replay's view of a record's area in the current bitmap; FALSE when it does not fit.
    BOOL FitRecordArea(int op, RECT& area) const;
    void DrawRaster(CDC* dc, const RECT& bounds, const POINT points[5], int angle, const SIZE& num, const SIZE& den,
                    CDrawEffect* style);
    void DrawVector(CDC* dc, const RECT& bounds, const POINT points[5], int angle, const SIZE& num, const SIZE& den,
                    CDrawEffect* style);

    RECT m_rcDisplaySelection{};
    RECT m_rcImageSelection{};
    CDibBitmap m_bitmap;
    int m_framePosition[6] = {};
    CMetaPicture m_metafile;
    std::unique_ptr<CForme> m_pClipShape;
    int m_nDrawnAngle = 0;
    BOOL m_bLoaded = FALSE;
    std::string m_strDatabaseName;
    std::string m_strSourcePath;
    // A private copy of a user's source file, taken when it was loaded.
    std::string m_strSourceCopy;
    BOOL m_bFromDatabase = FALSE;
    int m_nFolderCode = kDefaultPictureFolderCode;
    BOOL m_bRenderValid = FALSE;
    BOOL m_bBitmapValid = FALSE;
    CDibBitmap m_renderCache;
    int m_nDatabaseKind = 0;
    BOOL m_bVector = FALSE;
    int m_nRenderWidth = 0;
    int m_nRenderHeight = 0;
    CImageOpList m_operations;
    int m_zoom[4] = {1, 1, 1, 1}; // numerator x, y, denominator x, y
    SIZE m_szLastDrawn{};
};

// The frame size the picture's reader scales old operation areas by; the picture object sets
// it around the read (1 by 1 otherwise).
extern int g_nImageLoadWidth;
extern int g_nImageLoadHeight;
