// Command, string and menu ids of the drawing's edit, object and text commands: the clipboard,
// the selection, the order of objects, turns, alignment, lock, the text-object commands, the
// context menus and the two dialogs they open. Windows carry the commands moved by WxCommand
// (command_ids.h); the framework's own commands (57600 and up) take wx's ids for them.
#pragma once

enum EditCommandId : int {
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_SELECT_ALL = 57642,
    ID_SELECT_NEXT = 33158,
    ID_SELECT_PREVIOUS = 33159,
    ID_SELECT_NONE = 33160,
    ID_BRING_TO_FRONT = 32777,
    ID_SEND_TO_BACK = 32778,
    ID_BRING_FORWARD = 32779,
    ID_SEND_BACKWARD = 32780,
    ID_ROTATE_DIALOG = 32963,
    ID_ROTATE_270 = 32964,
    ID_ROTATE_180 = 32965,
    ID_ROTATE_90 = 32966,
    ID_FIT_SELECTION_TO_PAGE = 33002,
    ID_TOGGLE_LOCK = 33076,
    ID_ALIGN_LEFT = 33077,
    ID_ALIGN_TOP = 33078,
    ID_ALIGN_CENTRE_H = 33096,
    ID_ALIGN_RIGHT = 33097,
    ID_ALIGN_CENTRE_V = 33098,
    ID_ALIGN_BOTTOM = 33100,
    ID_EDIT_CONTENT = 33105,
    ID_TOGGLE_FIELD_VALUES = 33151,
};

enum TextCommandId : int {
    ID_TEXT_MERGE_FIELD = 32872,
    ID_TEXT_BOLD = 32873,
    ID_TEXT_ITALIC = 32874,
    ID_TEXT_UNDERLINE = 32875,
    ID_TEXT_COLOUR = 32876,
    ID_TEXT_ALIGN_LEFT = 32877,
    ID_TEXT_ALIGN_CENTRE = 32878,
    ID_TEXT_ALIGN_RIGHT = 32879,
    ID_TEXT_LINE_SPACING = 33001,
    ID_TEXT_PARAGRAPH_SPACING = 33007,
    ID_TEXT_PARAGRAPH_BREAK = 33039,
    ID_TEXT_ALIGN_JUSTIFY = 33095,
    ID_TEXT_ART_WIZARD = 33364,
};

enum EditMenuId : int {
    // Context menus of the drawing window, by what was clicked.
    IDR_CONTEXT_SHAPE = 183,
    IDR_CONTEXT_TEXT = 184,
    IDR_CONTEXT_PICTURE = 185,
    IDR_CONTEXT_VECTOR = 186,
    IDR_CONTEXT_LINE = 256,
    IDR_CONTEXT_MULTIPLE = 434,
    IDR_CONTEXT_PAGE = 539,
};

enum EditStringId : int {
    // Titles of the context menus.
    IDS_CONTEXT_SHAPE_TITLE = 30,
    IDS_CONTEXT_LINE_TITLE = 31,
    IDS_CONTEXT_TEXT_TITLE = 32,
    IDS_CONTEXT_PICTURE_TITLE = 33,
    IDS_CONTEXT_VECTOR_TITLE = 34,
    IDS_CONTEXT_MULTIPLE_TITLE = 35,
    IDS_PASTE_PICTURE_FAILED = 102,
    // The lock command's text: the undo names of unlocking and locking.
    IDS_LOCK_COMMAND_UNLOCK = 4022,
    IDS_LOCK_COMMAND_LOCK = 4023,
    // Menus and dialogs of the drawing window's commands.
    IDS_FORMAT_MENU = 12130,
    IDS_PAGE_MENU = 12131,
    IDS_PAGE_N = 12132,             // "%d": a page's number
    IDS_ALIGN_MENU = 12133,
    IDS_ORDER_MENU = 12134,
    IDS_TEXT_MENU = 12135,
    IDS_ROTATION_TITLE = 12136,
    IDS_PERCENT_LINE_TITLE = 12137,
    IDS_PERCENT_PARAGRAPH_TITLE = 12138,
    IDS_PERCENT_FREE = 12139,
    IDS_PERCENT_RANGE = 12140,      // the free value lies outside 20 to 500
    IDS_PASTE_OBJECTS_FAILED = 12141, // the clipboard's objects cannot be read
    IDS_PAGE_BAR = 12142,
    // A command's menu text is the string of the command's own id.
};

// The dialogs' layouts and controls.
enum EditDialogId : int {
    IDD_PERCENT = 215,
    IDD_ROTATION = 305,
    IDC_ROTATION_SLIDER = 131,
    IDC_ROTATION_PREVIEW = 237,
    IDC_PERCENT_100 = 132,
    IDC_PERCENT_150 = 133,
    IDC_PERCENT_200 = 134,
    IDC_PERCENT_FREE = 135,
    IDC_PERCENT_VALUE = 474,
    IDC_PERCENT_SPIN = 475,
    IDC_PERCENT_LINE_LABEL = 395,
    IDC_PERCENT_PARAGRAPH_LABEL = 396,
};
