// The style of one drawing object: shadow, transparency, outline and one- or two-colour fill.
// While an object paints, it also creates the pen and brush of that style and gives the device
// context's previous ones back afterwards. Depends only on the platform libraries, so that the
// shape painting can use it.
#pragma once

#include "platform/archive/object.h"
#include "platform/core/geometry.h"
#include "platform/core/wintypes.h"

#include <memory>

class CBrush;
class CDC;
class CDibBitmap;
class CGdiObject;
class CPen;

// Fill types.
enum : int { FILL_NONE = 0, FILL_SOLID = 1, FILL_GRADIENT = 2, FILL_GRADIENT_SWAPPED = 3 };
// Gradient directions.
enum : int { GRADIENT_HORIZONTAL = 0, GRADIENT_VERTICAL = 1 };

class CDrawEffect : public CObject {
    DECLARE_SERIAL(CDrawEffect)

public:
    // A style from the default styles as they are at this moment.
    CDrawEffect();
    CDrawEffect(const CDrawEffect&) = delete;
    CDrawEffect& operator=(const CDrawEffect&) = delete;
    ~CDrawEffect() override;

    // The 32-byte style record, version 1.
    void Serialize(CArchive& ar) override;

    // Copies the eleven style fields; the painting tools of other are left alone.
    void CopyTo(CDrawEffect* other) const;

    // Selects the fill brush (solid fill only, else the null brush) and the outline pen
    // (frame width scaled by num.cx / den.cx, at least 1 pixel; the null pen without frame)
    // for one paint, remembering what they replaced.
    void SelectTools(CDC* dc, const SIZE* num, const SIZE* den);
    // Selects back what SelectTools replaced and deletes what it created; stock objects it
    // selected stay selected.
    void ReleaseTools(CDC* dc);
    // Fills the path just built in dc (the object's outline, device corners given) with the
    // gradient, then strokes it with the current pen. reverse (mirrored printing) exchanges
    // the colours of a horizontal gradient.
    BOOL GradientFillPath(CDC* dc, const POINT corners[4], BOOL reverse);
    // Fills the whole bitmap with the gradient through its memory DC.
    BOOL GradientFillBitmap(BOOL reverse, CDibBitmap* dib);
    // The gradient over box blended at alpha through dc's clip. Only the part of the box the
    // clip lets through is made into a bitmap, so a huge box costs what is seen, not its size.
    BOOL BlendGradient(CDC* dc, const RECT& box, int alpha, BOOL reverse);

    int m_nShadowDistance;    // document units; 0 or less: no shadow
    int m_nShadowAngle;       // degrees, counter-clockwise from +x as seen on screen
    COLORREF m_crShadow;
    int m_nShadowSoftness;    // 1 to 20 from the shadow page, 0 in new styles; not painted
    int m_nTransparency;      // 0 invisible to 255 opaque
    int m_nFrameWidth;        // document units; below 1: no outline
    COLORREF m_crFrame;
    COLORREF m_crFill1;       // solid fill and first gradient colour
    COLORREF m_crFill2;       // second gradient colour
    int m_nFillType;          // FILL_*
    int m_nGradientDirection; // GRADIENT_*

private:
    // One gradient rectangle from vertex `from` (first colour) to `to` (second colour).
    BOOL FillGradient(CDC* dc, POINT from, POINT to, BOOL reverse) const;

    // Only between SelectTools and ReleaseTools; never copied or stored.
    std::unique_ptr<CBrush> m_pBrush;
    CGdiObject* m_pOldBrush = nullptr;
    std::unique_ptr<CPen> m_pPen;
    CGdiObject* m_pOldPen = nullptr;
};
