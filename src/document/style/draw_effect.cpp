/*
 * Builds a style from the current defaults and copies styles field by field; each style keeps its
 * own values, so later changes to the defaults do not reach it.
 */
#include "document/style/draw_effect.h"

#include "document/style/default_styles.h"
#include "platform/gdi/gdi_objects.h"

namespace {

int DefaultFillType()
{
    if (!g_bDefShapeFill && !g_bDefTextFill)
        return FILL_NONE;
    // One flag of either pair is enough: shape fill off, text fill on and shape gradient on still
    // gives FILL_GRADIENT.
    return (g_bDefShapeGradient || g_bDefTextGradient) ? FILL_GRADIENT : FILL_SOLID;
}

} // namespace

CDrawEffect::CDrawEffect()
    : m_nShadowDistance(g_nDefShadowDistance),
      m_nShadowAngle(g_nDefShadowDirection),
      m_crShadow(g_crDefShadow),
      m_nShadowSoftness(0),
      m_nTransparency(g_nDefTransparency),
      m_nFrameWidth(g_nDefFrameWidth),
      m_crFrame(g_crDefFrame),
      m_crFill1(g_crDefGradient1),
      m_crFill2(g_crDefGradient2),
      m_nFillType(DefaultFillType()),
      m_nGradientDirection(GRADIENT_HORIZONTAL)
{
}

// Defined here because the unique_ptr members need the complete CBrush and CPen, which the header
// only forward-declares.
CDrawEffect::~CDrawEffect() = default;

// A new style field must be added here too, or the target keeps its old value.
void CDrawEffect::CopyTo(CDrawEffect* other) const
{
    other->m_nShadowDistance = m_nShadowDistance;
    other->m_nShadowAngle = m_nShadowAngle;
    other->m_crShadow = m_crShadow;
    other->m_nShadowSoftness = m_nShadowSoftness;
    other->m_nTransparency = m_nTransparency;
    other->m_nFrameWidth = m_nFrameWidth;
    other->m_crFrame = m_crFrame;
    other->m_crFill1 = m_crFill1;
    other->m_crFill2 = m_crFill2;
    other->m_nFillType = m_nFillType;
    other->m_nGradientDirection = m_nGradientDirection;
}
