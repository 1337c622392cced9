// Command ids of the property palette's changes; the value text that comes with each is
// described beside it.
#pragma once

enum : int {
    ID_PROP_FRAME_WIDTH = 33262,      // decimal
    ID_PROP_FRAME_COLOUR = 33263,     // colour dialog
    ID_PROP_FILL_COLOUR1 = 33264,     // colour dialog
    ID_PROP_FILL_COLOUR2 = 33266,     // colour dialog
    ID_PROP_SHADOW_DISTANCE = 33267,  // decimal
    ID_PROP_SHADOW_COLOUR = 33268,    // colour dialog
    ID_PROP_SHADOW_ANGLE = 33269,     // degrees
    ID_PROP_TRANSPARENCY = 33270,     // percent
    ID_PROP_UPSIDE_DOWN = 33271,      // 0 or 1
    ID_PROP_LEFT_RIGHT = 33272,       // 0 or 1
    ID_PROP_FONT_FACE = 33273,        // face name
    ID_PROP_FONT_SIZE = 33274,        // points
    ID_PROP_LINE_SPACING = 33275,     // percent
    ID_PROP_FILL_COLOUR1_ALT = 33276, // colour dialog, as 33264
    ID_PROP_TEXT_COLOUR = 33278,      // colour dialog
    ID_PROP_FILL_ON = 33279,          // 0 or 1
    ID_PROP_GRADIENT_ON = 33280,      // 0 or 1
    ID_PROP_SWAP_FRAME_SHADOW = 33282,
    ID_PROP_SWAP_FILL_FRAME = 33283,
    ID_PROP_PICTURE_SHAPE = 33299,    // shape type
};
