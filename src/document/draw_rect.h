// The shape object: a drawing object whose outline is a shape record (type 2 to 86, two flip
// flags and an adjust point) drawn into its frame.
#pragma once

#include "document/draw_obj.h"

#include <memory>

class CForme;

class CDrawRect : public CDrawObj {
    DECLARE_SERIAL(CDrawRect)

public:
    // For reading: the shape comes from the record.
    CDrawRect();
    explicit CDrawRect(const RECT& rect);
    explicit CDrawRect(const POINT frame[5]);
    ~CDrawRect() override;

    // A new shape of that type without flips becomes the object's shape.
    void CreateShape(int shapeType);
    CForme* GetShape() const { return m_pShape.get(); }

    void Serialize(CArchive& ar) override;
    BOOL HasShape() const override { return TRUE; }
    void GetFlips(BOOL* upsideDown, BOOL* leftRight) const override;
    void SetFlips(BOOL upsideDown, BOOL leftRight) override;
    void GetFlipAbility(BOOL* canUpsideDown, BOOL* canLeftRight) const override;
    int GetHandleCount() const override;
    CPoint GetHandle(int n) const override;
    CursorId GetHandleCursor(int n) const override;
    void Draw(CDC* dc, const SIZE* num, const SIZE* den, const POINT* offset, int opacityThirds,
              BOOL mirrored) override;
    void MoveHandleTo(int handle, int cursorHandle, int x, int y, IDrawObjView* view, BOOL ctrl) override;
    std::unique_ptr<CDrawObj> Clone(BOOL keepId) const override;
    BOOL IsRect() const override { return TRUE; }
    // Unfilled rectangles and rounded rectangles are grabbed by their edges only.
    BOOL IsHollowFrameShape() const override;
    void ExecuteCommand(int id, const char* value) override;
    void GetStyle(CFlashStyle* style) const override;

private:
    BOOL HasAdjustHandle() const;

    std::unique_ptr<CForme> m_pShape;
};
