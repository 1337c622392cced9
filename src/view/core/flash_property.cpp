#include "view/core/flash_property.h"

#include "document/colour_dialog.h"
#include "document/draw_doc.h"
#include "document/draw_obj.h"
#include "document/style/default_styles.h"
#include "document/undo_op.h"
#include "document/undo_redo.h"
#include "resources/property_ids.h"
#include "text/text_defaults.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kFirstPropertyId = 33262;
constexpr int kLastObjectPropertyId = 33299;
constexpr int kLastPropertyId = 33322;

enum DefaultOnlyId : int {
    ID_DEF_BOLD = 33314,
    ID_DEF_ITALIC = 33315,
    ID_DEF_UNDERLINE = 33316,
    ID_DEF_ALIGN_FIRST = 33317,
    ID_DEF_ALIGN_LAST = 33320,
    ID_DEF_FRAME_ON = 33321,
    ID_DEF_SHADOW_ON = 33322,
};

int ToInt(const char* value) { return value ? std::atoi(value) : 0; }

} // namespace

int FlashPropertyUndoCode(int id)
{
    switch (id) {
    case ID_PROP_FONT_FACE:
    case ID_PROP_FONT_SIZE:
    case ID_PROP_LINE_SPACING:
    case ID_PROP_TEXT_COLOUR: return UNDO_TEXT_FORMAT;
    case ID_PROP_FRAME_WIDTH:
    case ID_PROP_FRAME_COLOUR:
    case ID_PROP_FILL_COLOUR1:
    case ID_PROP_FILL_COLOUR2:
    case ID_PROP_SHADOW_DISTANCE:
    case ID_PROP_SHADOW_COLOUR:
    case ID_PROP_SHADOW_ANGLE:
    case ID_PROP_TRANSPARENCY:
    case ID_PROP_UPSIDE_DOWN:
    case ID_PROP_LEFT_RIGHT:
    case ID_PROP_FILL_COLOUR1_ALT:
    case ID_PROP_FILL_ON:
    case ID_PROP_GRADIENT_ON:
    case ID_PROP_SWAP_FRAME_SHADOW:
    case ID_PROP_SWAP_FILL_FRAME:
    case ID_PROP_PICTURE_SHAPE: return UNDO_PROPERTIES;
    default: return 0;
    }
}

void ApplyDefaultProperty(int id, const char* value)
{
    if (id < kFirstPropertyId || id > kLastPropertyId)
        return;
    const int n = ToInt(value);
    switch (id) {
    // Widths and distances below 0 would paint nothing sensible; wider frames than an object
    // takes would be cut at the next object anyway.
    case ID_PROP_FRAME_WIDTH: g_nDefFrameWidth = std::clamp(n, 0, CDrawObj::kMaxFrameWidth); break;
    case ID_PROP_FRAME_COLOUR: ChooseColour(&g_crDefFrame); break;
    case ID_PROP_FILL_COLOUR1:
    case ID_PROP_FILL_COLOUR1_ALT: ChooseColour(&g_crDefGradient1); break;
    case ID_PROP_FILL_COLOUR2: ChooseColour(&g_crDefGradient2); break;
    case ID_PROP_SHADOW_DISTANCE: g_nDefShadowDistance = std::max(n, 0); break;
    case ID_PROP_SHADOW_COLOUR: ChooseColour(&g_crDefShadow); break;
    case ID_PROP_SHADOW_ANGLE: g_nDefShadowDirection = n; break;
    // A percentage; outside 0 to 100 it would give an opacity the painting cannot blend.
    case ID_PROP_TRANSPARENCY: g_nDefTransparency = MulDiv(std::clamp(n, 0, 100), 255, 100); break;
    case ID_PROP_FONT_FACE: g_strDefTextFont = value ? value : ""; break;
    case ID_PROP_FONT_SIZE: g_nDefTextSize = n; break;
    case ID_PROP_LINE_SPACING: g_nDefLineSpacing = n; break;
    case ID_PROP_TEXT_COLOUR: ChooseColour(&g_crDefTextColor); break;
    case ID_PROP_FILL_ON:
        g_bDefShapeFill = g_bDefTextFill = n;
        if (n == 0)
            g_bDefShapeGradient = g_bDefTextGradient = 0;
        break;
    case ID_PROP_GRADIENT_ON:
        g_bDefShapeGradient = g_bDefTextGradient = n;
        if (n == 1)
            g_bDefShapeFill = g_bDefTextFill = 1;
        break;
    case ID_PROP_SWAP_FRAME_SHADOW: std::swap(g_crDefFrame, g_crDefShadow); break;
    case ID_DEF_BOLD: g_bDefTextBold = n; break;
    case ID_DEF_ITALIC: g_bDefTextItalic = n; break;
    case ID_DEF_UNDERLINE: g_bDefTextUnderline = n; break;
    case ID_DEF_FRAME_ON: g_bDefFrame = n; break;
    case ID_DEF_SHADOW_ON: g_bDefShadow = n; break;
    default:
        if (id >= ID_DEF_ALIGN_FIRST && id <= ID_DEF_ALIGN_LAST)
            g_nDefTextAlign = n;
        break;
    }
}

void ApplyFlashProperty(int id, const char* value, CDrawObj* object, CUndoRedo& undo, CDrawDoc* doc)
{
    if (object) {
        const int code = FlashPropertyUndoCode(id);
        if (!object->m_bLocked && id <= kLastObjectPropertyId && code != 0) {
            object->ExecuteCommand(id, value);
            undo.Record(code, object);
        }
    } else {
        ApplyDefaultProperty(id, value);
    }
    if (doc)
        doc->SetBarRefresh(FLASHBAR_PROPERTIES);
}
