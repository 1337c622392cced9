// The picture object: a picture inside an optional frame shape, or an empty frame waiting for
// a picture. Only empty frames are handled here; the picture holder fills them.
#pragma once

#include "document/draw_obj.h"

#include <memory>

class CDrawImage : public CDrawObj {
    DECLARE_SERIAL(CDrawImage)

public:
    // For reading.
    CDrawImage();
    explicit CDrawImage(const RECT& rect);
    explicit CDrawImage(const POINT frame[5]);
    ~CDrawImage() override;

    // No picture: an empty frame.
    BOOL HasPicture() const { return FALSE; }
    // TRUE for a raster picture; for an empty frame, the kind of picture it expects.
    BOOL IsRasterPicture() const { return m_bRasterFrame; }
    BOOL IsFromDatabase() const { return FALSE; }

    void Serialize(CArchive& ar) override;
    BOOL HasShape() const override { return TRUE; }
    void GetFlips(BOOL* upsideDown, BOOL* leftRight) const override;
    void Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
              BOOL mirrored) override;
    std::unique_ptr<CDrawObj> Clone(BOOL keepId) const override;
    BOOL IsImage() const override { return TRUE; }
    BOOL CanFillGradient() const override { return FALSE; }
    void ExecuteCommand(int id, const char* value) override;
    void GetStyle(CFlashStyle* style) const override;

    BOOL m_bLinked = FALSE;      // the picture is not kept in the document
    BOOL m_bRasterFrame = TRUE;  // a photo frame (1) or a clip-art frame (0)

private:
    void InitKind();
};

// The frame size that a picture's reader uses for old operation records while it is read;
// 1 by 1 outside a read.
extern int g_nImageLoadWidth;
extern int g_nImageLoadHeight;
