// What the text drawing reads of its object's style: the shadow and the transparency. The
// drawing object fills it from its own style before each draw.
#pragma once

#include "platform/core/wintypes.h"

struct TextPaintStyle {
    int m_nShadowDistance = 0;  // document units; 0 or less: no shadow
    int m_nShadowAngle = 0;     // degrees, 0 pointing right, 90 up
    COLORREF m_crShadow = 0;
    int m_nTransparency = 255;  // 0 to 255, 255 opaque
};
