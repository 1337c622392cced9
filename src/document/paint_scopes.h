// Temporary style changes of one paint, put back when the paint ends: the transparency scaled
// for a faded page and the shadow turned for mirrored printing.
#pragma once

#include "document/style/draw_effect.h"

// opacityThirds n (1 to 3) paints with MulDiv(transparency, n, 3); 0 leaves it alone.
class TransparencyScope {
public:
    TransparencyScope(CDrawEffect* style, int opacityThirds) : m_style(style), m_saved(style->m_nTransparency)
    {
        if (opacityThirds != 0)
            style->m_nTransparency = MulDiv(m_saved, opacityThirds, 3);
    }
    ~TransparencyScope() { m_style->m_nTransparency = m_saved; }
    TransparencyScope(const TransparencyScope&) = delete;
    TransparencyScope& operator=(const TransparencyScope&) = delete;

private:
    CDrawEffect* m_style;
    int m_saved;
};

// While mirrored, the shadow falls at 180 - a.
class MirroredShadowScope {
public:
    MirroredShadowScope(CDrawEffect* style, BOOL mirrored) : m_style(style), m_saved(style->m_nShadowAngle)
    {
        if (mirrored)
            style->m_nShadowAngle = 180 - m_saved;
    }
    ~MirroredShadowScope() { m_style->m_nShadowAngle = m_saved; }
    MirroredShadowScope(const MirroredShadowScope&) = delete;
    MirroredShadowScope& operator=(const MirroredShadowScope&) = delete;

private:
    CDrawEffect* m_style;
    int m_saved;
};
