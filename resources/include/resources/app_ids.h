// Resource and command ids of the application shell: start-up, settings, the main frame, the
// child frames, the splash and the progress bar.
#pragma once

enum : unsigned {
    // Menus (XRC menu bars named by these ids) and document templates.
    IDR_MAINFRAME = 1,
    IDR_DRAWTYPE = 3,
    IDR_LISTTYPE = 4,
    IDR_INTERNETTYPE = 5,
    IDR_TOOLBAR_CLASSIC = 3, // classic tool bar (the left bar without palettes)
    IDR_TOOLBAR_FORMAT = 7,
    IDR_MENU_ICONS = 282,

    // Strings.
    IDS_DOC_STRINGS = 21,        // drawing template: "\nname\ntype\nfilter\n.ext\nfile type id\nfile type"
    IDS_TEXT_CLIPBOARD = 23,     // rich-text clipboard format name
    IDS_REGISTRY_KEY = 24,       // key of the settings
    IDS_DOCLIST_TITLE = 70,
    IDS_TEMPLATES_TITLE = 71,
    IDS_INTERNET_TITLE = 72,
    IDS_DEFAULT_SKIN = 103,
    IDS_PROGRESS_TEXT = 1007,
    IDS_SAVE_OR_SEND_EXPORT = 3746,
    IDS_SAVE_OR_SEND_SEND = 3747,
    IDS_TOO_MANY_DRAWINGS = 5002,
    IDS_PRINTER_PAPER_MISMATCH = 10054,
    IDS_NO_PRINTER = 10055,
    IDS_TWAIN_NO_PICTURE = 10098,
    IDS_TWAIN_NOT_SELECTED = 10099,
    IDS_TWAIN_CANNOT_START = 10104,
    IDS_TWAIN_IDENTITY_FIRST = 12000, // 12000-12003 numbers, 12004-12007 texts
    IDS_IDLE_MESSAGE = 57345,         // "Prêt", the status bar's idle text
    IDS_SAMPLE_CONTACT_FIRST = 7000,  // 7000 + i: sample value of contact field 3400 + i
    // Messages of the shell's own, beyond the original set.
    IDS_CANNOT_OPEN_FILE = 10120,     // "%s": a file named on the command line that cannot be opened
    IDS_PICTURE_NOT_INSERTED = 10121, // "%s": a picture file that cannot be made into a drawing
    IDS_UNSAFE_ADDRESS = 10122,       // "%s": a web address or help page refused
    IDS_CANNOT_START_VIEWER = 10123,  // "%s": the desktop could not open an address
    IDS_PICTURE_FILTER = 10124,       // the picture files of the open-picture dialog
    IDS_RETRY_BUTTON = 10125,
    IDS_CANCEL_BUTTON = 10126,

    // Bitmaps, icons, cursors.
    IDB_SPLASH = 538,
    IDI_CD_PRESENT_2 = 403,
    IDI_CD_PRESENT_3 = 404,
    IDI_CD_ABSENT_2 = 405,
    IDI_CD_ABSENT_3 = 406,
    IDC_CURSOR_PICTURE = 541,
    IDC_CURSOR_TEXT = 542,
    IDC_CURSOR_SHAPE = 543,
    IDC_CURSOR_POLY = 544,
    IDI_APPLICATION_ICON = 128,

    // Dialog layouts.
    IDD_ABOUT = 100,
    IDD_SPLIT_FRAME_BAR = 151,
    IDC_SPLIT_BAR_PAGE = 1510,      // the bar's label of the current page
    IDD_SAVE_OR_SEND = 258,
    IDC_CHOICE_SEND = 508,
    IDC_CHOICE_SAVE = 509,

    // Status-bar panes and bars.
    ID_SEPARATOR = 0,
    ID_INDICATOR_VIEW = 59142,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
    AFX_IDW_STATUS_BAR = 59393,
    AFX_IDW_TOOLBAR = 59392,
    ID_DOC_TOOLBAR = 59397,

    // Commands of the application.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FIRST = 57616,
    ID_APP_EXIT = 57665,
    ID_APP_ABOUT = 57664,
    ID_HELP_INDEX = 57667,
    ID_HELP = 57670,
    ID_CONTEXT_HELP = 57669,
    ID_OPEN_PICTURE = 33432,
    ID_SHOW_RECENT_DOCUMENTS = 33113,
    ID_SHOW_TEMPLATES = 32892,
    ID_SAVE_ALL = 33157,
    ID_CLOSE_ALL = 33156,
    ID_OPTIONS = 32869,
    ID_ADDRESS_BOOK = 32871,
    ID_SENDER_CARD = 33091,
    ID_REMINDERS = 33152,
    ID_WEB_SITE = 33155,
    ID_PAPER_WEB_SITE = 33154,
    ID_HELP_TOUR = 33300,
    ID_HELP_PLUS = 33328,
    ID_CHOOSE_PAPER = 32862,
    ID_TOGGLE_RULERS = 32848,
    ID_TOGGLE_STRIP = 33150,
    ID_STRIP_LEFT = 33307,
    ID_STRIP_RIGHT = 33308,
    ID_SELECT_TWAIN_SOURCE = 33088,
    ID_TWAIN_ACQUIRE = 33420,
    ID_TWAIN_ACQUIRE_INTO = 33089,

    // Contexts of the view-mode message.
    VIEWMODE_DRAWING = 2506,
    VIEWMODE_RECENT = 2507,
    VIEWMODE_TEMPLATES = 2508,
    VIEWMODE_2509 = 2509,
    VIEWMODE_2510 = 2510,
    VIEWMODE_HTML = 2511,
    VIEWMODE_2512 = 2512,
    VIEWMODE_2513 = 2513,

    // Timers.
    ID_TIMER_AFTER_PRINT = 2506,
};
