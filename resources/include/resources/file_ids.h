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
};
