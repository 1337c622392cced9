// The style record exchanged with the property palette: what the selected drawing object (or,
// with nothing selected, the default styles) shows in the palette's fields. Built for one
// exchange and never stored.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class CFlashStyle {
public:
    // Every field from the default styles as they are at this moment.
    CFlashStyle();
    CFlashStyle(const CFlashStyle&) = default;
    CFlashStyle& operator=(const CFlashStyle&) = default;
    ~CFlashStyle() = default;

    void Copy(const CFlashStyle& other) { *this = other; }

    BOOL m_bLocked;
    BOOL m_bExport;
    BOOL m_bFrame;
    int m_nFrameWidth;
    COLORREF m_crFrame;
    COLORREF m_crFill1;
    COLORREF m_crFill2;
    BOOL m_bShadow;
    int m_nShadowDistance;
    COLORREF m_crShadow;
    int m_nShadowDirection;   // degrees
    int m_nTransparency;      // 0 clear to 255 opaque
    BOOL m_bUpsideDown;
    BOOL m_bLeftRight;
    std::string m_strFont;
    int m_nTextSize;          // points
    int m_nLineSpacing;       // percent
    BOOL m_bShapeFill;
    BOOL m_bShapeGradient;
    BOOL m_bBold;
    BOOL m_bUnderline;
    BOOL m_bItalic;
    int m_nParagraph;         // alignment, 3 justified
    COLORREF m_crText;
    std::string m_strExtra;   // stays empty
    int m_nPaperCode;         // 0 to 13
    BOOL m_bTextFill;
    BOOL m_bTextGradient;
};
