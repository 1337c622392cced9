// Command ids of the editing view (menus, accelerators and palette commands); windows carry
// them moved by WxCommand (command_ids.h).
#pragma once

enum ViewCommandId : int {
    ID_VIEW_GRID = 32769,
    ID_ZOOM_ACTUAL = 32858,
    ID_ZOOM_FIT = 32859,
    ID_ZOOM_IN = 32860,
    ID_ZOOM_OUT = 32861,
    ID_PAGE_1 = 32865,
    ID_PAGE_2 = 32866,
    ID_PAGE_3 = 32867,
    ID_PAGE_4 = 32868,
    ID_PAGE_5 = 33377,
    ID_PAGE_6 = 33379,
    ID_VIEW_GUIDE_LINES = 32893,
    ID_VIEW_SPREAD = 32905,
    ID_VIEW_FILL_DISC_HOLE = 33408,
};

// The page a page command goes to (0 to 5), -1 for another id.
constexpr int PageOfCommand(int id)
{
    switch (id) {
    case ID_PAGE_1: return 0;
    case ID_PAGE_2: return 1;
    case ID_PAGE_3: return 2;
    case ID_PAGE_4: return 3;
    case ID_PAGE_5: return 4;
    case ID_PAGE_6: return 5;
    default: return -1;
    }
}

// The document strip's list; its toggle and scroll buttons carry the main frame's commands
// ID_TOGGLE_STRIP, ID_STRIP_LEFT and ID_STRIP_RIGHT (app_ids.h).
enum DocStripId : int { IDC_DOC_STRIP_GALLERY = 485 };

// The recent-documents view's controls and texts.
enum RecentDocumentsId : int {
    IDC_RECENT_GALLERY = 244,
    IDC_RECENT_OPEN = 489,
    IDC_RECENT_OPEN_IN_PLACE = 490,
    IDC_RECENT_DELETE = 491,
    IDS_DELETE_RECENT_DOCUMENT = 12105, // "%s": the path of the file to delete
    IDS_RECENT_OPEN = 12106,
    IDS_RECENT_OPEN_IN_PLACE = 12107,
    IDS_RECENT_DELETE = 12108,
    IDS_RECENT_DOCUMENT_IS_OPEN = 12109, // "%s": the path of an open drawing whose file is kept
};
