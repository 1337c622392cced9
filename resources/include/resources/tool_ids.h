// Ids of the mouse tools and the view's history commands: the tool-kind commands, undo, redo,
// the history and the paper choice, and the messages of the picture tools.
#pragma once

enum ToolCommandId : int {
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_HISTORY = 33000,
    ID_CANCEL_COMMAND = 32768,
    ID_TOOL_SELECT = 32770,
    ID_TOOL_LINE = 32771,
    ID_TOOL_RECT = 32772,
    ID_TOOL_ROUNDRECT = 32773,
    ID_TOOL_ELLIPSE = 32774,
    ID_TOOL_POLYGON = 32782,
    ID_TOOL_TEXT = 32786,
    ID_TOOL_PICTURE = 32787,
    ID_TOOL_CLIPART_LIBRARY = 33560,
    ID_TOOL_QUOTATION = 33561,
    ID_TOOL_TEXT_DATABASE = 33562,
    ID_TOOL_PICTURE_LIBRARY = 33563,
};

enum ToolStringId : int {
    IDS_PICTURE_LOAD_FAILED = 10019,
    IDS_REPLACE_PICTURE = 61514,
    IDS_TOOLS_MENU = 12120,
    IDS_EDIT_MENU = 12121,
    IDS_HISTORY_COMMAND = 12122,
    IDS_CHOOSE_PAPER_COMMAND = 12123,
    IDS_HISTORY_TITLE = 12124,
    IDS_SHAPES_MENU = 12125,
};
