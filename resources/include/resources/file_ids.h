// Ids of the program's open and save dialog, the page export and mail commands, the help view
// and scanning: strings, controls and commands.
#pragma once

enum : unsigned {
    // The open dialogs' default filters: pictures (kind 20), drawings (kind 22).
    IDS_FILTER_PICTURES = 50,
    IDS_FILTER_DRAWINGS = 91,
    // The preview pane of the file dialog.
    IDC_FILE_PREVIEW = 237,

    IDS_FILE_DIALOG_OPEN = 10600,
    IDS_FILE_DIALOG_SAVE = 10601,
    IDS_FILE_MISSING = 10602,        // "%s" the name typed
    IDS_FILE_REPLACE = 10603,        // "%s" the names that exist
    IDS_FOLDER_MISSING = 10604,
};

enum : unsigned {
    ID_FILE_EXPORT_JPEG = 32864,
    ID_FILE_SEND_MAIL = 57612,       // the framework's command: its menu item is named by it
    IDS_MAIL_FAILED = 10048,
    IDS_MAIL_NO_PROGRAM = 61840,
    IDS_EXPORT_FAILED = 10605,       // "%s" the files not written
    IDS_MAIL_FOLDER_FAILED = 10606,

    // Scanning.
    IDS_SCAN_TITLE = 10610,
    IDS_SCAN_DEVICE = 10611,
    IDS_SCAN_MODE = 10612,
    IDS_SCAN_RESOLUTION = 10613,
    IDS_SCAN_MODE_COLOUR = 10614,
    IDS_SCAN_MODE_GREY = 10615,
    IDS_SCAN_MODE_LINEART = 10616,
    IDS_SCAN_SOURCE_TITLE = 10617,
    IDS_SCAN_CHOOSE_SOURCE = 10618,
    IDS_SCAN_NO_DEVICE = 10619,
    IDS_SCAN_PROGRESS = 10620,       // "%d" the percentage read

    // The picture imports of the authoring commands.
    IDS_AUTHOR_TITLE = 10630,
    IDS_AUTHOR_EXTENSION = 10631,
    IDS_AUTHOR_NUMBER = 10632,
};
