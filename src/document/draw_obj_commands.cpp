// The property-palette commands every kind answers and the part of the palette's style record
// that every kind fills; the kinds add their own ids and fields.
#include "document/draw_obj.h"

#include "document/colour_dialog.h"
#include "document/flash_style.h"
#include "resources/property_ids.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

int ToInt(const char* value) { return value ? std::atoi(value) : 0; }

} // namespace

BOOL CDrawObj::ExecuteBaseCommand(int id, const char* value)
{
    CDrawEffect& e = *m_pEffect;
    switch (id) {
    case ID_PROP_FRAME_WIDTH:
        e.m_nFrameWidth = std::clamp(ToInt(value), 0, kMaxFrameWidth);
        return TRUE;
    case ID_PROP_FRAME_COLOUR: ChooseColour(&e.m_crFrame); return TRUE;
    case ID_PROP_SHADOW_DISTANCE: e.m_nShadowDistance = ToInt(value); return TRUE;
    case ID_PROP_SHADOW_COLOUR: ChooseColour(&e.m_crShadow); return TRUE;
    case ID_PROP_SHADOW_ANGLE: e.m_nShadowAngle = ToInt(value); return TRUE;
    case ID_PROP_TRANSPARENCY:
        // The palette sends a percentage; a value outside 0 to 100 must not give an opacity
        // the painting cannot blend.
        e.m_nTransparency = std::clamp(MulDiv(ToInt(value), 255, 100), 0, 255);
        return TRUE;
    case ID_PROP_SWAP_FRAME_SHADOW: std::swap(e.m_crFrame, e.m_crShadow); return TRUE;
    default: return FALSE;
    }
}

BOOL CDrawObj::ExecuteFillCommand(int id, const char* value)
{
    CDrawEffect& e = *m_pEffect;
    switch (id) {
    case ID_PROP_FILL_COLOUR1:
    case ID_PROP_FILL_COLOUR1_ALT: ChooseColour(&e.m_crFill1); return TRUE;
    case ID_PROP_FILL_COLOUR2: ChooseColour(&e.m_crFill2); return TRUE;
    case ID_PROP_FILL_ON: e.m_nFillType = ToInt(value) != 0 ? FILL_SOLID : FILL_NONE; return TRUE;
    case ID_PROP_GRADIENT_ON: e.m_nFillType = ToInt(value) != 0 ? FILL_GRADIENT : FILL_SOLID; return TRUE;
    case ID_PROP_SWAP_FILL_FRAME: std::swap(e.m_crFill1, e.m_crFrame); return TRUE;
    default: return FALSE;
    }
}

void CDrawObj::ExecuteCommand(int id, const char* value)
{
    ExecuteBaseCommand(id, value);
}

void CDrawObj::GetStyle(CFlashStyle* s) const
{
    const CDrawEffect& e = *m_pEffect;
    // Older documents may hold wider frames than the palette offers; it is shown at its
    // largest value without touching the object.
    const int width = std::min(e.m_nFrameWidth, kMaxFrameWidth);
    s->m_bLocked = m_bLocked;
    s->m_bFrame = width >= 1;
    s->m_nFrameWidth = width;
    s->m_crFrame = e.m_crFrame;
    s->m_bShadow = e.m_nShadowDistance > 0;
    s->m_nShadowDistance = e.m_nShadowDistance;
    s->m_crShadow = e.m_crShadow;
    s->m_nShadowDirection = e.m_nShadowAngle;
    s->m_nTransparency = e.m_nTransparency;
}
