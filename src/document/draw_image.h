// The picture object: a picture (CImageBuffer: raster or vector, with its clip shape and its
// recorded operations) inside the object's frame, or no picture at all: an empty frame waiting
// to be filled.
#pragma once

#include "document/draw_obj.h"

#include <memory>
#include <string>
#include <vector>

class CDibBitmap;
class CImageBuffer;

class CDrawImage : public CDrawObj {
    DECLARE_SERIAL(CDrawImage)

public:
    // For reading.
    CDrawImage();
    explicit CDrawImage(const RECT& rect);
    explicit CDrawImage(const POINT frame[5]);
    ~CDrawImage() override;

    BOOL HasPicture() const { return m_pPicture != nullptr; }
    CImageBuffer* GetPicture() const { return m_pPicture.get(); }
    // The object takes the picture (replacing any it had).
    void SetPicture(std::unique_ptr<CImageBuffer> picture);

    // --- filling the frame (each FALSE when a picture is present or the load fails) -------------
    BOOL LoadFromFile(const std::string& path);
    // An item of the picture database (kind 1) or, with vector, of the clip-art database (kind 2).
    BOOL LoadFromDatabase(const std::string& name, BOOL vector, int databaseNumber = 1, const char* cdRoot = nullptr);
    BOOL PasteFromClipboard();
    BOOL CopyToClipboard();
    // Replace the picture by one made from a bitmap (the photo editor's result) or a packed DIB
    // (a scan). With fitLimit, the frame first fits the picture inside that size from TL (which
    // decides the position) and then takes the picture's own size.
    BOOL SetImageFromDib(const CDibBitmap& dib);
    BOOL SetImageFromPackedDib(const std::vector<BYTE>& packed, const SIZE* fitLimit);
    BOOL CopyImageFrom(const CDrawImage& other);
    BOOL SaveToTempFile(std::string& path);

    // --- what the picture is --------------------------------------------------------------------
    // TRUE for a raster picture; for an empty frame, the kind of picture it expects.
    BOOL IsRasterPicture() const;
    BOOL IsFromDatabase() const;
    // The database item's name, or the file a picture was loaded from.
    void GetSourceName(std::string& name) const;
    // The picture's size, turned by the object's angle into its bounding extents.
    void GetRotatedImageSize(SIZE* size) const;
    void FitToImage(const SIZE& limit);
    void ResetToImageSize();

    // --- operations -----------------------------------------------------------------------------
    // The picture commands: a crop with a selected area first moves the frame onto it.
    BOOL ApplyImageOperation(int op, IDrawObjView* view);
    BOOL EditImageOperations();
    void SetAreaSelection(BOOL on);
    void EndAreaSelection() { SetAreaSelection(FALSE); }
    void ClearAreaSelection();

    // --- CDrawObj -------------------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    BOOL IsEditingContent() const override;
    BOOL HasShape() const override { return TRUE; }
    void GetFlips(BOOL* upsideDown, BOOL* leftRight) const override;
    void SetFlips(BOOL upsideDown, BOOL leftRight) override;
    void GetFlipAbility(BOOL* canUpsideDown, BOOL* canLeftRight) const override;
    void BeginContentEdit(int x, int y) override;
    BOOL DragContentEdit(int x, int y) override;
    int GetHandleCount() const override;
    CPoint GetHandle(int n) const override;
    CursorId GetHandleCursor(int n) const override;
    void MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl) override;
    void Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
              BOOL mirrored) override;
    std::unique_ptr<CDrawObj> Clone(BOOL keepId) const override;
    BOOL IsImage() const override { return TRUE; }
    BOOL CanFillGradient() const override { return FALSE; }
    BOOL NeedsOffscreenPaint() const override;
    void ExecuteCommand(int id, const char* value) override;
    void GetStyle(CFlashStyle* style) const override;

    // The type of the picture's frame shape (3 without a picture), and a new one in 2 to 86.
    int GetFrameShapeType() const;
    void SetFrameShapeType(int type);

    BOOL m_bLinked = FALSE;      // the picture is not kept in the document
    BOOL m_bRasterFrame = TRUE;  // a photo frame (1) or a clip-art frame (0)

private:
    void InitKind();
    CForme* ClipShape() const;
    BOOL HasAdjustHandle() const;

    std::unique_ptr<CImageBuffer> m_pPicture;
};
